#include "heli/GroundProbe.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "heli/FlightControlsPhysicsController.h"

namespace Kestrel::HelicopterSimulation {

namespace {

// The up component of the steepest ground normal allowed for: 45 degrees.
constexpr float kSteepest = 0.7071f;

GroundBelow found(float distance, engine::Vec3 normal) {
    const float up = std::max(normal.y, kSteepest);
    return {true, distance, std::sqrt(std::max(0.0f, 1 - up * up)) / up};
}

}  // namespace

engine::Vec3 groundProbeOrigin(const FlightControlsPhysicsController* model,
                               const engine::Transform& helicopter) {
    const engine::Transform* hub = model ? model->mainRotorTransform.get() : nullptr;
    return hub ? hub->position() : helicopter.position();
}

GroundBelow groundBelow(const FlightControlsPhysicsController* model,
                        const engine::Transform& helicopter, float range,
                        engine::LayerMask ground) {
    // The model's look counts when it is this step's or the last, starts at the hub (where
    // the callers measure from), goes as far, and sees every layer asked for.
    const bool modelLooked =
        model && model->mainRotorTransform && 2 * model->mainRotorDiameter >= range &&
        (ground & ~model->terrainLayers) == engine::LayerMask::none() &&
        model->groundLookTime >= 0 &&
        engine::Time::fixedTime() - model->groundLookTime <= 1.5f * engine::Time::fixedDeltaTime();
    if (modelLooked) {
        if (!(model->groundDistance <= range)) return {};
        return found(model->groundDistance, model->groundNormal);
    }
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(groundProbeOrigin(model, helicopter), {0, -1, 0}, hit, range,
                                  ground))
        return {};
    return found(hit.distance, hit.normal);
}

}  // namespace Kestrel::HelicopterSimulation
