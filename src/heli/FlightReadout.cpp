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
#include "heli/FuelController.h"
#include "heli/RotorRotator.h"

namespace sim = Kestrel::HelicopterSimulation;
using engine::formatFixed;
using engine::formatInt;

void FlightReadout::update() {
    untilRefresh_ -= engine::Time::deltaTime();
    if (untilRefresh_ > 0) return;
    untilRefresh_ = refreshSeconds;
    engine::SceneObject* heli = helicopter.get();
    engine::ui::Text* out = text.get();
    if (!heli || !out) return;
    const engine::Transform& t = heli->transform();
    const auto* body = heli->getComponent<engine::RigidBody>();
    const auto* engine = heli->getComponent<sim::EngineController>();
    const auto* rotor = heli->getComponent<sim::RotorRotator>();
    const auto* fuel = heli->getComponent<sim::FuelController>();
    const engine::Vec3 v = body ? body->velocity() : engine::Vec3{};
    engine::RaycastHit hit;
    const bool overGround =
        engine::Physics::raycast(t.position(), {0, -1, 0}, hit, 3000, groundLayers);
    const engine::Vec3 f = t.forward();
    const float heading = engine::math::headingOf(f.x, f.z);
    const float knots = engine::units::knotsFromMetresPerSecond(std::sqrt(v.x * v.x + v.z * v.z));
    std::string s = "HEIGHT " + (overGround ? formatInt(std::lround(hit.distance)) + " m" : "---") +
                    "   CLIMB " + formatFixed(v.y, 1) + " m/s   SPEED " +
                    formatInt(std::lround(knots)) + " kt   HEADING " +
                    formatInt(std::lround(heading) % 360);
    s += "\nENGINE " + formatInt(std::lround(engine ? engine->getEngineSpeed() : 0)) +
         " %   ROTOR " + formatInt(std::lround(rotor ? rotor->getRotorSpeed() : 0)) + " %   FUEL " +
         formatInt(std::lround(fuel ? fuel->totalFuelRemaining() : 0)) + " lb" +
         (engine && !engine->isEngineRunning() ? "   ENGINE OFF (I starts it)" : "");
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
