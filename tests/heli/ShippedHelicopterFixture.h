#pragma once
// The helicopter of the flight scene as shipped (every part, tuning and contact point),
// taken out of assets/scenes/flight.json and set down in a small test world: a slab of
// ground on the terrain layer that a test may tilt, and the sea from the same scene. The
// input axes are the shipped ones, so a test presses the keys a person presses.

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "HeliFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Quat.h"
#include "engine/input/InputState.h"
#include "engine/io/Assets.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"
#include "heli/CrashDetector.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/FlightControlsPositionController.h"
#include "heli/Skids.h"
#include "heli/StabilityAssist.h"

namespace heli_test {

using Kestrel::HelicopterSimulation::CrashDetector;
using Kestrel::HelicopterSimulation::FlightControlsPhysicsController;
using Kestrel::HelicopterSimulation::FlightControlsPositionController;
using Kestrel::HelicopterSimulation::Skids;
using Kestrel::HelicopterSimulation::StabilityAssist;

class ShippedHelicopterFixture : public HeliFixture {
protected:
    using Json = nlohmann::json;

    ShippedHelicopterFixture() {
        const auto root = engine::Assets::findRoot();
        const engine::DataResult axes =
            rt().input().loadAxesFile(root / "input.json", "input.json");
        EXPECT_TRUE(axes.ok()) << axes.text();
        std::ifstream in(root / "scenes/flight.json");
        const Json scene = Json::parse(in);
        for (const Json& o : scene["objects"]) {
            if (o.value("id", "") == "Helicopter") helicopter = o;
            if (o.value("id", "") == "Sea") sea = o;
        }
        EXPECT_TRUE(helicopter.is_object() && sea.is_object());
        engine::Time::setFixedDeltaTime(0.02f);
    }

    // The type's entry among the helicopter's components, to change before loading.
    Json& component(const std::string& type) {
        for (Json& c : helicopter["components"])
            if (c["type"] == type) return c;
        ADD_FAILURE() << "no " << type << " on the shipped helicopter";
        static Json none;
        return none;
    }

    // Sets `field` of the helicopter's `type` to `value` for one load, which must be refused
    // with one line naming the field and saying `complaint`.
    void expectRefusedAtLoad(const std::string& type, const std::string& field, const Json& value,
                             const std::string& complaint, bool ground = true) {
        const Json saved = helicopter;
        component(type)["fields"][field] = value;
        const engine::DataResult error = load(ground);
        helicopter = saved;
        ASSERT_FALSE(error.ok());
        EXPECT_EQ(error.text().find('\n'), std::string::npos) << "one line";
        EXPECT_NE(error.text().find("/fields/" + field), std::string::npos) << error.text();
        EXPECT_NE(error.text().find(complaint), std::string::npos) << error.text();
    }

    // Loads the test world: the ground slab (its top through (0, groundTop, 0), tilted by
    // `groundEuler`) unless `ground` is false, the sea at y = 0 below it all, and `extra`.
    engine::DataResult load(bool ground = true, engine::Vec3 groundEuler = {}, float groundTop = 10,
                            const Json& extra = Json::array()) {
        Json objects = Json::array({sea, helicopter});
        for (const Json& o : extra) objects.push_back(o);
        if (ground) {
            const engine::Vec3 centre =
                engine::Quat::euler(groundEuler) * engine::Vec3{0, -0.5f, 0};
            objects.push_back(
                {{"id", "Ground"},
                 {"name", "Ground"},
                 {"layer", 8},
                 {"transform",
                  {{"position", {centre.x, centre.y + groundTop, centre.z}},
                   {"rotation", {groundEuler.x, groundEuler.y, groundEuler.z}}}},
                 {"components",
                  Json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {60, 1, 60}}}}}})}});
        }
        const Json doc = {{"name", "test"}, {"objects", objects}};
        const engine::DataResult error = loadSceneText(doc.dump(), "flight test");
        if (!error.ok()) return error;
        heli = world().find("Helicopter");
        body = heli->getComponent<engine::RigidBody>();
        model = heli->getComponent<FlightControlsPhysicsController>();
        controls = heli->getComponent<FlightControlsPositionController>();
        assist = heli->getComponent<StabilityAssist>();
        skids = heli->getComponent<Skids>();
        crash = heli->getComponent<CrashDetector>();
        return std::nullopt;
    }

    // Turns the helicopter to `euler` and puts it where its lowest contact point is
    // `clearance` above the world's y = `groundY`, over (x, z).
    void place(engine::Vec3 euler, float clearance, float groundY = 10, float x = 0, float z = 0) {
        engine::Transform& t = heli->transform();
        t.setPosition({x, 0, z});
        t.setRotation(engine::Quat::euler(euler));
        float lowest = 1e9f;
        for (const auto& p : crash->contactPoints) lowest = std::min(lowest, p->position().y);
        t.setPosition({x, groundY + clearance - lowest, z});
        body->setVelocity({});
        body->setAngularVelocity({});
    }

    // Keys held for `seconds`, then let go.
    void press(engine::KeyCode k, double seconds) {
        input().keyDown(k, engine::InputSource::Test);
        run(seconds, 0.02);
        input().keyUp(k, engine::InputSource::Test);
    }

    float bankRight() const {
        const engine::Vec3 r = heli->transform().right(), u = heli->transform().up();
        return std::atan2(-r.y, u.y) * engine::math::kRad2Deg;
    }
    float pitchDown() const {
        return std::asin(-heli->transform().forward().y) * engine::math::kRad2Deg;
    }
    float heading() const {
        const engine::Vec3 f = heli->transform().forward();
        return engine::math::headingOf(f.x, f.z);
    }

    Json helicopter, sea;
    engine::SceneObject* heli = nullptr;
    engine::RigidBody* body = nullptr;
    FlightControlsPhysicsController* model = nullptr;
    FlightControlsPositionController* controls = nullptr;
    StabilityAssist* assist = nullptr;
    Skids* skids = nullptr;
    CrashDetector* crash = nullptr;
};

}  // namespace heli_test
