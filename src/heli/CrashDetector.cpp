/*
 * Ends the flight when the helicopter meets the ground or water too hard, too steeply banked or
 * with its rotor. Each physics step first asks one cheap question, whether the ground below is
 * near enough for any part to touch, and returns if not. Only then does it probe under the contact
 * points and, if they give no cause, along the blades. The first cause found goes to crash, which
 * keeps it, logs it and stops time.
 */
#include "heli/CrashDetector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCodec.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/GroundProbe.h"

namespace Kestrel::HelicopterSimulation {

namespace {

using engine::Vec3;

// Each point's probe starts this far above it, so that a point already a little in the
// ground still finds it (a ray does not see a collider it starts inside).
constexpr float kProbeAbove = 0.5f;  // m

}  // namespace

// Measures the farthest contact point from the probe origin once, so the points are taken to keep
// their distance from it during flight. Null entries are skipped, and with no points the reach is
// 0.
void CrashDetector::start() {
    rb_ = getComponent<engine::RigidBody>();
    model_ = getComponent<FlightControlsPhysicsController>();
    const Vec3 origin = groundProbeOrigin(model_.get(), transform());
    reach_ = 0;
    for (const auto& p : contactPoints)
        if (p) reach_ = std::max(reach_, Vec3::distance(p->position(), origin));
}

// The first cause wins: later calls return before they can overwrite it or log again.
void CrashDetector::crash(const std::string& cause) {
    if (crashed_) return;
    crashed_ = true;
    cause_ = cause;
    engine::Log::write(cause);
    engine::Time::setTimeScale(0);
}

// Anything not on a water layer, including a hit without a collider, is called ground.
std::string CrashDetector::surface(const engine::RaycastHit& hit) const {
    const bool water = hit.collider && waterLayers.contains(hit.collider->sceneObject().layer());
    return water ? "the water" : "the ground";
}

// Returns the cause for the first point in list order that touches beyond a limit, or an empty
// string. A touch within both limits is a landing, and the loop goes on to the next point.
std::string CrashDetector::touchdownCause(const engine::RigidBody& body, const GroundBelow& below,
                                          float margin) const {
    const Vec3 origin = groundProbeOrigin(model_.get(), transform());
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Transform& t = transform();
    // Rolled 30 degrees, right.y is -0.5 and up.y 0.87, which gives 30; upside down, up.y is -1
    // and gives 180. fabs makes left and right count alike.
    const Vec3 right = t.right(), up = t.up();
    // atan2 rather than asin, so that a helicopter on its back reads as banked past 90.
    const float bank = std::fabs(std::atan2(-right.y, up.y) * engine::math::kRad2Deg);
    for (const auto& ref : contactPoints) {
        const engine::Transform* point = ref.get();
        if (!point) continue;
        const Vec3 p = point->position();
        const Vec3 off = p - origin;
        if (!below.mayReach(-off.y, std::sqrt(off.x * off.x + off.z * off.z), margin)) continue;
        // Positive means downwards. Taken at the point rather than the body's centre, it includes
        // rotation, so a tail swinging down counts even in a hover.
        const float sink = -body.pointVelocity(p).y;
        engine::RaycastHit hit;
        // The ray also covers this step's fall: 10 m/s over 0.02 s adds 0.2 m, so a fast contact
        // is seen before the point goes through. A rising point adds nothing rather than
        // shortening the ray.
        if (!engine::Physics::raycast(p + Vec3{0, kProbeAbove, 0}, {0, -1, 0}, hit,
                                      kProbeAbove + contactDistance + std::max(0.0f, sink) * dt,
                                      groundLayers))
            continue;
        if (sink > maximumSinkRate)
            return "Crashed: " + engine::formatFixed(sink, 1) + " m/s down on touching " +
                   surface(hit);
        if (bank > maximumBank)
            return "Crashed: " + engine::formatInt(static_cast<int>(std::lround(bank))) +
                   " degrees of bank on touching " + surface(hit);
    }
    return {};
}

// Tests evenly spaced spokes of the rotor disc, not the blades' momentary angles. Setting
// bladeChecks to 0 turns the test off.
std::string CrashDetector::bladeStrikeCause(const GroundBelow& below, float margin) const {
    const FlightControlsPhysicsController* m = model_.get();
    const engine::Transform* hub = m ? m->mainRotorTransform.get() : nullptr;
    if (!hub || bladeChecks <= 0) return {};
    const float radius = m->mainRotorDiameter / 2;
    // The hub stays put while the blades under it turn, so its axes give the tip circle.
    const Vec3 centre = hub->position(), right = hub->right(), forward = hub->forward();
    for (int i = 0; i < bladeChecks; ++i) {
        // With 8 checks the spokes are 45 degrees apart: i = 0 points along right, i = 2 along
        // forward.
        const float a = 2 * engine::math::kPi * static_cast<float>(i) / bladeChecks;
        const Vec3 out = (right * std::cos(a) + forward * std::sin(a)) * radius;
        // A blade is lowest at its tip: over ground that is nowhere near it, no look.
        if (!below.mayReach(-out.y, std::sqrt(out.x * out.x + out.z * out.z), margin)) continue;
        const Vec3 tip = centre + out;
        engine::RaycastHit hit;
        if (engine::Physics::linecast(centre, tip, hit, groundLayers))
            return "Crashed: a main rotor blade struck " + surface(hit);
    }
    return {};
}

void CrashDetector::fixedUpdate() {
    const engine::RigidBody* body = rb_.get();
    if (crashed_ || !body) return;
    // A step's travel, twice: the flight model's look down may be a step old.
    const float margin = contactDistance + kProbeAbove +
                         2 * body->velocity().magnitude() * engine::Time::fixedDeltaTime();
    const float bladeReach = model_ ? model_->mainRotorDiameter / 2 : 0;
    const GroundBelow below = groundBelow(model_.get(), transform(),
                                          2 * std::max(reach_, bladeReach) + margin, groundLayers);
    // Every point lies within its reach of the hub, every tip within the blades' reach.
    if (!below.mayReach(reach_, reach_, margin) && !below.mayReach(bladeReach, bladeReach, margin))
        return;
    // Touchdown is asked first, so when both happen in one step its cause is the one reported.
    std::string cause = touchdownCause(*body, below, margin);
    if (cause.empty()) cause = bladeStrikeCause(below, margin);
    if (!cause.empty()) crash(cause);
}

void CrashDetector::reflect(engine::Reflector<CrashDetector>& r) {
    r.field("contactPoints", &CrashDetector::contactPoints)
        .field("groundLayers", &CrashDetector::groundLayers)
        .field("waterLayers", &CrashDetector::waterLayers)
        .field("maximumSinkRate", &CrashDetector::maximumSinkRate,
               [](float v) -> std::string {
                   // Stating the accepted range also refuses NaN, for which both comparisons are
                   // false.
                   return v > 0 && v <= 100 ? "" : "must be more than 0 and at most 100 (m/s)";
               })
        .field("maximumBank", &CrashDetector::maximumBank,
               [](float v) -> std::string {
                   // Bank never reads above 180, so that limit leaves touchdown to the sink rate.
                   return v > 0 && v <= 180 ? "" : "must be more than 0 and at most 180 (degrees)";
               })
        .field("contactDistance", &CrashDetector::contactDistance,
               [](float v) -> std::string {
                   return v >= 0 && v <= 1 ? "" : "must be from 0 to 1 (metres)";
               })
        .field("bladeChecks", &CrashDetector::bladeChecks,
               [](int v) -> std::string { return v >= 0 && v <= 64 ? "" : "must be from 0 to 64"; })
        .needs<engine::RigidBody>();
}

}  // namespace Kestrel::HelicopterSimulation
