// The flight scene as shipped and the built-in pilot that flies it.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "autoplay/FlightAutoplay.h"
#include "common/SimFixture.h"
#include "engine/io/Assets.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/GameModule.h"
#include "game/GameSettings.h"
#include "heli/EngineController.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/HeliModule.h"
#include "heli/RotorRotator.h"

namespace {

namespace sim = Kestrel::HelicopterSimulation;

class FlightTest : public testing_support::SimFixture {
protected:
    FlightTest() {
        registerHeliTypes();
        registerGameTypes();  // the pause panel
        const auto attached = attachShippedGame(rt());
        EXPECT_TRUE(attached.ok()) << attached.text();
        engine::Time::setFixedDeltaTime(0.02f);
    }
    engine::DataResult loadFlight() { return rt().scenes().loadNow("flight"); }
    engine::SceneObject& heli() {
        engine::SceneObject* o = world().find("Helicopter");
        EXPECT_TRUE(o);
        return *o;
    }
    static nlohmann::json sceneDocument() {
        std::ifstream in(engine::Assets::findRoot() / "scenes/flight.json");
        return nlohmann::json::parse(in);
    }
    bool logged(const std::string& start) const {
        for (const std::string& l : log().lines())
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }
};

TEST_F(FlightTest, TheHelicopterSpoolsUpAndSitsOnThePadUntilFlown) {
    ASSERT_TRUE(loadFlight().ok());
    const engine::Vec3 start = heli().transform().position();
    step(600, 1.0 / 60);  // 10 s, collective where a new pilot finds it
    EXPECT_TRUE(log().lines().empty()) << log().lines().front();
    auto* engine = heli().getComponent<sim::EngineController>();
    auto* rotor = heli().getComponent<sim::RotorRotator>();
    EXPECT_GT(engine->getEngineSpeed(), 99);
    EXPECT_GT(rotor->getRotorSpeed(), 98);
    // Centred collective is a little less than the helicopter weighs, ground effect and all.
    const engine::Vec3 now = heli().transform().position();
    EXPECT_NEAR(now.y, start.y, 0.2);
    EXPECT_NEAR(now.x, start.x, 0.2);
    EXPECT_NEAR(now.z, start.z, 0.2);
    // Its model takes its frame from the hubs, not from the spinning blades.
    auto* model = heli().getComponent<sim::FlightControlsPhysicsController>();
    ASSERT_TRUE(model->mainRotorTransform && model->tailRotorTransform);
    EXPECT_EQ(model->mainRotorTransform->name(), "MainRotorHub");
    EXPECT_FALSE(model->terrainLayers == engine::LayerMask::none());
}

TEST_F(FlightTest, TheEngineKeysStopAndStartTheEngine) {
    ASSERT_TRUE(loadFlight().ok());
    step(60, 1.0 / 60);
    auto* engine = heli().getComponent<sim::EngineController>();
    ASSERT_TRUE(engine->isEngineRunning());
    input().keyDown(engine::KeyCode::O);
    step(1, 1.0 / 60);
    input().keyUp(engine::KeyCode::O);
    EXPECT_FALSE(engine->isEngineRunning());
    input().keyDown(engine::KeyCode::I);
    step(1, 1.0 / 60);
    EXPECT_TRUE(engine->isEngineRunning());
    EXPECT_TRUE(engine->engineIsStarting);
}

// A person at the keyboard: W raises the collective (and it stays up), the helicopter
// leaves the pad; a tap on the right arrow banks it to the right.
TEST_F(FlightTest, TheKeyboardLiftsItOffAndBanksIt) {
    ASSERT_TRUE(loadFlight().ok());
    step(480, 1.0 / 60);  // rotor up to speed
    const float pad = heli().transform().position().y;
    input().keyDown(engine::KeyCode::W);
    step(72, 1.0 / 60);  // 1.2 s: the lever a good way up
    input().keyUp(engine::KeyCode::W);
    step(300, 1.0 / 60);
    EXPECT_GT(heli().transform().position().y, pad + 2) << "climbing off the pad";
    input().keyDown(engine::KeyCode::RightArrow);
    step(15, 1.0 / 60);
    input().keyUp(engine::KeyCode::RightArrow);
    step(20, 1.0 / 60);
    EXPECT_LT(heli().transform().right().y, -0.02f) << "right side down";
}

TEST_F(FlightTest, AHelicopterWithoutARequiredPartIsASceneError) {
    struct Case {
        const char* removed;  // component type, or "tank position"
        const char* message;
    };
    const std::vector<Case> cases = {
        {"RigidBody", "needs a RigidBody on the same object"},
        {"EngineController", "needs an EngineController on the same object"},
        {"FlightControlsPositionController",
         "needs a FlightControlsPositionController on the same object"},
        {"FuelController", "needs a FuelController on the same object"},
        {"tank position", "'fuelTankPosition' must be set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        nlohmann::json doc = sceneDocument();
        for (auto& o : doc["objects"]) {
            if (o["id"] != "Helicopter") continue;
            auto& comps = o["components"];
            for (std::size_t i = 0; i < comps.size(); ++i) {
                if (std::string(c.removed) == "tank position" &&
                    comps[i]["type"] == "FuelController")
                    comps[i]["fields"]["fuelTanks"][1].erase("fuelTankPosition");
                else if (comps[i]["type"] == c.removed)
                    comps.erase(i--);
            }
        }
        const engine::DataResult error = loadSceneText(doc.dump(), "flight.json");
        ASSERT_FALSE(error.ok());
        EXPECT_NE(error.error().message.find("object 'Helicopter'"), std::string::npos)
            << error.text();
        EXPECT_NE(error.error().message.find(c.message), std::string::npos) << error.text();
    }
}

TEST_F(FlightTest, TheAutopilotFliesThePatternAndLandsOnThePad) {
    ASSERT_TRUE(loadFlight().ok());
    autoplay::attachAutoplay(rt(), "flight");
    auto* pilot = rt().service<FlightAutoplay>();
    ASSERT_TRUE(pilot);
    for (int frame = 0; frame < 60 * 600 && !rt().quitRequested(); ++frame) step(1, 1.0 / 60);
    ASSERT_TRUE(rt().quitRequested()) << "still flying after 600 s";
    EXPECT_EQ(rt().platform().exitCode(), 0);
    EXPECT_TRUE(pilot->allMet());
    for (const char* line : {"Phase lift-off", "Phase hover", "Met: hover", "Phase climb",
                             "Phase cruise", "Met: cruise", "Phase turn", "Phase return",
                             "Phase landing", "Met: touchdown", "Flight complete: every phase met"})
        EXPECT_TRUE(logged(line)) << line;
    EXPECT_FALSE(logged("Missed"));
    // A line a second as it goes.
    EXPECT_TRUE(logged("100 s: height "));
}

TEST_F(FlightTest, TheAutopilotGivesUpOnASceneWithoutAHelicopter) {
    ASSERT_TRUE(loadSceneText(R"({"name": "empty", "objects": [{"name": "Nothing"}]})").ok());
    autoplay::attachAutoplay(rt(), "flight");
    for (int frame = 0; frame < 600 && !rt().quitRequested(); ++frame) step(1, 1.0 / 60);
    ASSERT_TRUE(rt().quitRequested());
    EXPECT_EQ(rt().platform().exitCode(), 1);
    EXPECT_TRUE(logged("Autopilot: no helicopter (HelicopterSetup) in scene"));
}

}  // namespace
