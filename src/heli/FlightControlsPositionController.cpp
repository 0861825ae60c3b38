/*
 * Each frame eases four control positions towards their input axes, turns them into angles and
 * poses the cockpit models with them. The positions carry over from frame to frame and are the
 * state the flight model reads; the angles are derived from them afresh and serve the models.
 * Missing axes or models are reported once at the start and otherwise tolerated.
 */
#include "heli/FlightControlsPositionController.h"

#include <cmath>
#include <utility>

#include "engine/core/MathUtil.h"
#include "engine/input/InputState.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Kestrel::HelicopterSimulation {

namespace {

float follow(float position, const std::string& axis, float dt) {
    using FC = FlightControlsPositionController;
    // Closes a fraction of the gap on each call, so it must run once per axis and frame. With a
    // fraction of 0.1 and the axis held at 1, a centred control goes to 0.1, then 0.19.
    return engine::math::lerp(position, engine::Input::getAxis(axis), dt * FC::cControlsDamping);
}

// The bounds use |maximum| so that a bad value from code can never invert the clamp.
float deflection(float position, float maximum) {
    // A position of 0.5 with a maximum of 20 gives 10 degrees. With -20 it gives -10, still inside
    // limits of -20 to 20, and positions beyond 1 either way are held at full deflection.
    const float limit = std::fabs(maximum);
    return engine::math::clamp(engine::math::clamp(position, -1.0f, 1.0f) * maximum, -limit, limit);
}

}  // namespace

void FlightControlsPositionController::start() {
    // An axis the input set-up lacks reads 0 for ever: the control would sit centred and
    // the helicopter would not answer it, so say which one.
    if (const engine::InputState* in = engine::InputState::current()) {
        // Only reports: a control with an unknown axis stays in use. With no current input state
        // the check is skipped, since there is nothing to compare the names with.
        for (const std::string* axis : {&collectiveAxis, &cyclicXAxis, &cyclicYAxis, &pedalsAxis})
            if (!in->hasAxis(*axis))
                engine::Log::write("FlightControlsPositionController on '" + name() +
                                   "': no input axis named '" + *axis +
                                   "'; that control stays centred");
    }
    // Pairs each list with its field name, so the log can point at the exact entry, such as
    // cyclicSticks[1].
    const std::pair<const char*, const std::vector<engine::Ref<engine::Transform>>*> lists[] = {
        {"leftPedals", &leftPedals},
        {"rightPedals", &rightPedals},
        {"cyclicSticks", &cyclicSticks},
        {"collectiveLevers", &collectiveLevers},
    };
    for (const auto& [field, list] : lists)
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i])
                engine::Log::write("FlightControlsPositionController on '" + name() +
                                   "': " + field + "[" + std::to_string(i) +
                                   "] is not set; that model will not move");
}

void FlightControlsPositionController::update() {
    const float dt = engine::Time::deltaTime();
    pedalsPosition = follow(pedalsPosition, pedalsAxis, dt);
    collectivePosition = follow(collectivePosition, collectiveAxis, dt);
    cyclicXPosition = follow(cyclicXPosition, cyclicXAxis, dt);
    cyclicYPosition = follow(cyclicYPosition, cyclicYAxis, dt);

    // Derived after all four positions have moved, so the models show this frame's controls and
    // not the last one's.
    pedalsRotation = deflection(pedalsPosition, maximumPedalsRotation);
    cyclicXRotation = deflection(cyclicXPosition, maximumCyclicXRotation);
    cyclicYRotation = deflection(cyclicYPosition, maximumCyclicYRotation);
    collectiveRotation = deflection(collectivePosition, maximumCollectiveRotation);

    for (const auto& t : leftPedals)
        if (t) {
            // The current angles are read back so that only x changes and the model keeps the y
            // and z it was placed with.
            const engine::Vec3 e = t->localEulerAngles();
            // Left and right pedals take opposite signs, so one swings forward as the other swings
            // back.
            t->setLocalEulerAngles({-pedalsRotation, e.y, e.z});
        }
    for (const auto& t : rightPedals)
        if (t) {
            const engine::Vec3 e = t->localEulerAngles();
            t->setLocalEulerAngles({pedalsRotation, e.y, e.z});
        }
    for (const auto& t : cyclicSticks)
        if (t) {
            const engine::Vec3 e = t->localEulerAngles();
            // Both cyclic axes share one stick, so x and z are written together and only y is
            // kept. The sideways angle is negated for the turn about z.
            t->setLocalEulerAngles({cyclicYRotation, e.y, -cyclicXRotation});
        }
    for (const auto& t : collectiveLevers)
        if (t) {
            const engine::Vec3 e = t->localEulerAngles();
            t->setLocalEulerAngles({collectiveRotation, e.y, e.z});
        }
}

void FlightControlsPositionController::reflect(
    engine::Reflector<FlightControlsPositionController>& r) {
    using FC = FlightControlsPositionController;
    // Rejects only an empty name; one that matches no axis passes here and is reported by start().
    auto named = [](const std::string& s) -> std::string {
        return s.empty() ? "must name an input axis" : "";
    };
    r.field("leftPedals", &FC::leftPedals)
        .field("rightPedals", &FC::rightPedals)
        .field("cyclicSticks", &FC::cyclicSticks)
        .field("collectiveLevers", &FC::collectiveLevers)
        .field("maximumCyclicXRotation", &FC::maximumCyclicXRotation, engine::valid::notNegative)
        .field("maximumCyclicYRotation", &FC::maximumCyclicYRotation, engine::valid::notNegative)
        .field("maximumCollectiveRotation", &FC::maximumCollectiveRotation,
               engine::valid::notNegative)
        .field("maximumPedalsRotation", &FC::maximumPedalsRotation, engine::valid::notNegative)
        .field("collectiveAxis", &FC::collectiveAxis, named)
        .field("cyclicXAxis", &FC::cyclicXAxis, named)
        .field("cyclicYAxis", &FC::cyclicYAxis, named)
        .field("pedalsAxis", &FC::pedalsAxis, named);
}

}  // namespace Kestrel::HelicopterSimulation
