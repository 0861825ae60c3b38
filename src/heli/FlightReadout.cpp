/*
 * Turns the helicopter's current state into a few lines of text on a timer. When the timer runs
 * out, the update looks up the parts of the flight model on the referenced object, measures height
 * with a ray and attitude from the transform, and replaces the whole text at once. Nothing is
 * written back to the flight model, and a part that is absent reads as zero or drops out of the
 * text.
 */
#include "heli/FlightReadout.h"

#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Units.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCodec.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "heli/EngineController.h"
#include "heli/FlightControlsPositionController.h"
#include "heli/FuelController.h"
#include "heli/RotorRotator.h"
#include "heli/StabilityAssist.h"

namespace sim = Kestrel::HelicopterSimulation;
using engine::formatFixed;
using engine::formatInt;

namespace {

// Below this the direction of travel is noise: a helicopter standing still has none.
constexpr float kTrackKnots = 1;

// "3 UP", "12 LEFT", or "0": whole degrees and the way they go.
std::string degreesAnd(float degrees, const char* positive, const char* negative) {
    // Rounding comes before the sign test, so -0.4 gives "0" with no direction, while -12.6 gives
    // "13" and the negative word.
    const long whole = std::lround(degrees);
    if (whole == 0) return "0";
    return formatInt(static_cast<int>(std::labs(whole))) + " " + (whole > 0 ? positive : negative);
}

}  // namespace

void FlightReadout::update() {
    untilRefresh_ -= engine::Time::deltaTime();
    if (untilRefresh_ > 0) return;
    // The timer restarts before the references are checked, so an empty one is tried again only
    // after the next interval. It starts at 0, which makes the first frame write at once.
    untilRefresh_ = refreshSeconds;
    engine::SceneObject* heli = helicopter.get();
    engine::ui::Text* out = text.get();
    if (!heli || !out) return;
    const engine::Transform& t = heli->transform();
    const auto* body = heli->getComponent<engine::RigidBody>();
    const auto* engine = heli->getComponent<sim::EngineController>();
    const auto* rotor = heli->getComponent<sim::RotorRotator>();
    const auto* fuel = heli->getComponent<sim::FuelController>();
    const auto* controls = heli->getComponent<sim::FlightControlsPositionController>();
    const auto* assist = heli->getComponent<sim::StabilityAssist>();
    const engine::Vec3 v = body ? body->velocity() : engine::Vec3{};
    engine::RaycastHit hit;
    // A miss within 3000 m shows dashes, as hit.distance then means nothing.
    const bool overGround =
        engine::Physics::raycast(t.position(), {0, -1, 0}, hit, 3000, groundLayers);
    const engine::Vec3 f = t.forward();
    const float heading = engine::math::headingOf(f.x, f.z);
    // Climb is left out: this is speed over the ground.
    const float knots = engine::units::knotsFromMetresPerSecond(std::sqrt(v.x * v.x + v.z * v.z));
    // The remainder after rounding turns a heading of 359.7 into 0 and not 360.
    std::string s = "HEIGHT " + (overGround ? formatInt(std::lround(hit.distance)) + " m" : "---") +
                    "   CLIMB " + formatFixed(v.y, 1) + " m/s   SPEED " +
                    formatInt(std::lround(knots)) + " kt   HEADING " +
                    formatInt(std::lround(heading) % 360);
    const engine::Vec3 r = t.right(), u = t.up();
    // Rounding can push a unit vector's component just past 1, where asin would give NaN.
    const float pitchUp = std::asin(engine::math::clamp(f.y, -1.0f, 1.0f)) * engine::math::kRad2Deg;
    // Pitch shrinks both arguments alike, so it does not disturb the angle. Banked 30 degrees
    // right in level flight, r.y is -0.5 and u.y 0.866, which gives +30.
    const float bankRight = std::atan2(-r.y, u.y) * engine::math::kRad2Deg;
    s += "\nPITCH " + degreesAnd(pitchUp, "UP", "DOWN") + "   BANK " +
         degreesAnd(bankRight, "RIGHT", "LEFT") + "   TRACK " +
         (knots >= kTrackKnots ? formatInt(std::lround(engine::math::headingOf(v.x, v.z)) % 360)
                               : std::string("---"));
    if (controls) {
        // The assist's share is included, so the sum can leave -1 to 1 and needs the clamp. A sum
        // of 0.5 shows 75 %, and 1.2 shows 100 %.
        const float lever = engine::math::clamp((controls->collectivePos() + 1) / 2, 0.0f, 1.0f);
        s += "   COLLECTIVE " + formatInt(std::lround(lever * 100)) + " %";
    }
    s += "\nENGINE " + formatInt(std::lround(engine ? engine->getEngineSpeed() : 0)) +
         " %   ROTOR " + formatInt(std::lround(rotor ? rotor->getRotorSpeed() : 0)) + " %   FUEL " +
         formatInt(std::lround(fuel ? fuel->totalFuelRemaining() : 0)) + " lb" +
         (engine && !engine->isEngineRunning() ? "   ENGINE OFF (I starts it)" : "");
    if (assist) s += std::string("\n") + (assist->isOn() ? "ASSIST ON" : "ASSIST OFF");
    out->text = s;
}

void FlightReadout::reflect(engine::Reflector<FlightReadout>& r) {
    r.field("helicopter", &FlightReadout::helicopter)
        .field("text", &FlightReadout::text)
        .field("groundLayers", &FlightReadout::groundLayers)
        .field("refreshSeconds", &FlightReadout::refreshSeconds, engine::valid::notNegative)
        .required("helicopter")
        .required("text");
}
