// The flight scene as shipped and the built-in pilot that flies it.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "autoplay/FlightAutoplay.h"
#include "autoplay/UiClicker.h"
#include "common/SimFixture.h"
#include "engine/io/Assets.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/GameSettings.h"
#include "heli/CrashDetector.h"
#include "heli/CrashPanel.h"
#include "heli/EngineController.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/HeliModule.h"
#include "heli/RotorRotator.h"
#include "heli/StabilityAssist.h"

namespace {

namespace sim = Kestrel::HelicopterSimulation;

// Each test loads the flight, steps frames at 1/60 s and then reads components, the log or the
// exit code. The constructor does not load a scene, so heli() has nothing to find until
// loadFlight() or a pilot's scene is in.
class FlightTest : public testing_support::SimFixture {
protected:
    FlightTest() {
        registerHeliTypes();
        registerGameTypes();  // the pause panel
        const auto attached = attachShippedGame(rt());
        EXPECT_TRUE(attached.ok()) << attached.text();
        // Physics steps are longer than the 1/60 s frames used here: 60 frames cover one second,
        // but only about 50 fixed steps, so some frames pass without one.
        engine::Time::setFixedDeltaTime(0.02f);
    }
    engine::DataResult loadFlight() { return rt().scenes().loadNow("flight"); }
    // Looks the helicopter up by name on every call, so after a restart it gives the object of the
    // new scene; a pointer kept from before would not.
    engine::SceneObject& heli() {
        engine::SceneObject* o = world().find("Helicopter");
        EXPECT_TRUE(o);
        return *o;
    }
    // Parsed anew on every call, so a test can cut parts out of its copy without touching the next
    // case.
    static nlohmann::json sceneDocument() {
        std::ifstream in(engine::Assets::findRoot() / "scenes/flight.json");
        return nlohmann::json::parse(in);
    }
    void flyTheCircuit(FlightAutoplay::Controls controls, bool assistOn);
    // Matches the beginning of a line only: rfind from position 0 cannot look further along. Lines
    // that end in measured values can thus be checked by their fixed part, as "100 s: height " is.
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
    // The streamed front() is evaluated only when the check fails, which is when there is a line
    // to show.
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
    // O was down for a single frame, so one press is enough and the key need not be held.
    EXPECT_FALSE(engine->isEngineRunning());
    input().keyDown(engine::KeyCode::I);
    step(1, 1.0 / 60);
    // Running and starting hold together right after the key: isEngineRunning() tells that the
    // engine is on, not that it is up to speed.
    EXPECT_TRUE(engine->isEngineRunning());
    EXPECT_TRUE(engine->engineIsStarting);
}

// A person at the keyboard: W raises the collective (and it stays up), the helicopter
// leaves the pad; the right arrow held banks it to the right, and let go the assist
// brings it back level.
TEST_F(FlightTest, TheKeyboardLiftsItOffAndBanksIt) {
    ASSERT_TRUE(loadFlight().ok());
    step(480, 1.0 / 60);  // rotor up to speed
    // Measured after 8 s on the pad, so that settling onto the wheels or skids is not counted in
    // the climb.
    const float pad = heli().transform().position().y;
    input().keyDown(engine::KeyCode::W);
    step(150, 1.0 / 60);  // 2.5 s: the lever a good way up
    input().keyUp(engine::KeyCode::W);
    step(300, 1.0 / 60);
    EXPECT_GT(heli().transform().position().y, pad + 2) << "climbing off the pad";
    input().keyDown(engine::KeyCode::RightArrow);
    step(60, 1.0 / 60);
    input().keyUp(engine::KeyCode::RightArrow);
    // The height of the right-hand unit vector is the sine of the bank: -0.05 is about 3 degrees
    // right side down, and the 0.03 allowed below is under 2 degrees.
    EXPECT_LT(heli().transform().right().y, -0.05f) << "right side down";
    step(300, 1.0 / 60);
    EXPECT_NEAR(heli().transform().right().y, 0, 0.03f) << "level again";
}

// Each case takes one part out of a copy of the shipped scene; the load itself must then fail,
// with a message that names both the object and the part.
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
            // The index steps back after an erase because the next component moves into the freed
            // place. At i = 0 the unsigned index wraps round and the loop's ++i brings it to 0
            // again.
            for (std::size_t i = 0; i < comps.size(); ++i) {
                // The tank position is a field, not a component, so it is taken out of the
                // FuelController. It goes from the second tank, which a check of the first tank
                // alone would miss.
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

// The whole circuit, within every tolerance, flown as asked; the assist stays as the
// pilot set it with its key in its first frames.
void FlightTest::flyTheCircuit(FlightAutoplay::Controls controls, bool assistOn) {
    // A failed ASSERT leaves only this function, not the calling test; the callers therefore do
    // nothing after it.
    ASSERT_TRUE(loadFlight().ok());
    autoplay::attachAutoplay(rt(), "flight");
    auto* pilot = rt().service<FlightAutoplay>();
    ASSERT_TRUE(pilot);
    // Set before the first step, so the pilot has its controls from its first frame on.
    pilot->controls = controls;
    auto* assist = heli().getComponent<sim::StabilityAssist>();
    int framesAsAsked = 0, frames = 0;
    // Ends when the pilot asks to quit; the limit of 36000 frames is 600 s of simulated time.
    for (; frames < 60 * 600 && !rt().quitRequested(); ++frames) {
        step(1, 1.0 / 60);
        if (assist->isOn() == assistOn) ++framesAsAsked;
    }
    ASSERT_TRUE(rt().quitRequested()) << "still flying after 600 s";
    EXPECT_EQ(rt().platform().exitCode(), 0);
    EXPECT_TRUE(pilot->allMet());
    // Two frames of grace for the pilot to press the assist's key: of 6000 frames at least 5998
    // must have the assist as asked, so it may not be switched over for part of the flight.
    EXPECT_GE(framesAsAsked, frames - 2);
    // Each line is looked for on its own, so this shows that every phase was reached, not in which
    // order.
    for (const char* line : {"Phase lift-off", "Phase hover", "Met: hover", "Phase climb",
                             "Phase cruise", "Met: cruise", "Phase turn", "Phase return",
                             "Phase landing", "Met: touchdown", "Flight complete: every phase met"})
        EXPECT_TRUE(logged(line)) << line;
    EXPECT_FALSE(logged("Missed"));
    // A line a second as it goes.
    EXPECT_TRUE(logged("100 s: height "));
}

TEST_F(FlightTest, TheAutopilotFliesThePatternAndLandsOnThePad) {
    flyTheCircuit(FlightAutoplay::Controls::Gamepad, false);
}

// The built-in person: only the flight keys, pressed and let go, with the assist on.
TEST_F(FlightTest, AtTheKeyboardWithTheAssistItFliesTheSamePattern) {
    flyTheCircuit(FlightAutoplay::Controls::Keyboard, true);
}

// Dropped onto the pad from 20 m: the flight ends under the crash panel, time stands
// still, Escape no longer resumes it, and R or the Restart button flies the scene again
// from the pad.
TEST_F(FlightTest, ACrashStopsTheFlightUnderAPanelThatRestartsIt) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "the Restart button" : "the R key");
        ASSERT_TRUE(loadFlight().ok());
        const engine::Vec3 pad = heli().transform().position();
        // A free fall of 20 m takes about 2 s and ends near 20 m/s, well inside the 600 frames
        // allowed below.
        heli().transform().setPosition(pad + engine::Vec3{0, 20, 0});
        for (int frame = 0; frame < 600 && engine::Time::timeScale() > 0; ++frame)
            step(1, 1.0 / 60);
        // One more frame, so that the panel has had its turn after the crash stopped time.
        step(1, 1.0 / 60);
        // This pointer belongs to the crashed scene; after the restart the detector is fetched
        // again through heli().
        const auto* crash = heli().getComponent<sim::CrashDetector>();
        ASSERT_TRUE(crash->crashed());
        EXPECT_EQ(crash->cause().rfind("Crashed: ", 0), 0u) << crash->cause();
        EXPECT_NE(crash->cause().find(" m/s down on touching the ground"), std::string::npos);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        engine::SceneObject* message = world().find("CrashPanel/CrashCard/CrashMessage");
        ASSERT_TRUE(message) << "the panel is up";
        EXPECT_EQ(message->getComponent<engine::ui::Text>()->text, crash->cause());
        EXPECT_FALSE(world().find("Keys"));

        input().keyDown(engine::KeyCode::Escape);
        step(1, 1.0 / 60);
        input().keyUp(engine::KeyCode::Escape);
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the pause menu does not start time again";

        if (byButton) {
            autoplay::UiClicker clicker;
            engine::ui::Button* restart = autoplay::findButton(rt(), "Restart");
            ASSERT_TRUE(restart);
            // A click takes several frames, so the clicker is called once after each step until it
            // reports the release. Frames still run here although the time scale is 0.
            for (int frame = 0; frame < 10; ++frame) {
                step(1, 1.0 / 60);
                if (clicker.click(rt(), restart) == autoplay::UiClicker::Step::Released) break;
            }
        } else {
            input().keyDown(engine::KeyCode::R);
            step(1, 1.0 / 60);
            input().keyUp(engine::KeyCode::R);
        }
        step(1, 1.0 / 60);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(heli().getComponent<sim::CrashDetector>()->crashed());
        EXPECT_FALSE(world().find("CrashPanel")) << "hidden (find sees active objects only)";
        // The object that holds the CrashPanel component stays active while the panel is hidden,
        // so it can still be found.
        EXPECT_FALSE(world().find("Crash")->getComponent<CrashPanel>()->shown());
        EXPECT_NEAR(heli().transform().position().y, pad.y, 0.1f) << "back on the pad";
    }
}

// A pilot that crashes has failed, whatever it met before.
TEST_F(FlightTest, TheAutopilotFailsOnACrash) {
    ASSERT_TRUE(loadFlight().ok());
    autoplay::attachAutoplay(rt(), "flight");
    // Lifted before the pilot's first frame, so the crash comes while it is still in its spool-up
    // phase, which the log line must name.
    heli().transform().setPosition(heli().transform().position() + engine::Vec3{0, 20, 0});
    for (int frame = 0; frame < 600 && !rt().quitRequested(); ++frame) step(1, 1.0 / 60);
    ASSERT_TRUE(rt().quitRequested());
    EXPECT_EQ(rt().platform().exitCode(), 1);
    // The line is checked up to the cause only, since the cause goes on with a measured speed.
    EXPECT_TRUE(logged("Missed: the flight ended in phase spool-up: Crashed: "));
}

TEST_F(FlightTest, TheAutopilotGivesUpOnASceneWithoutAHelicopter) {
    ASSERT_TRUE(loadSceneText(R"({"name": "empty", "objects": [{"name": "Nothing"}]})").ok());
    autoplay::attachAutoplay(rt(), "flight");
    // The pilot must quit by itself within 10 s; running out of frames fails the next check.
    for (int frame = 0; frame < 600 && !rt().quitRequested(); ++frame) step(1, 1.0 / 60);
    ASSERT_TRUE(rt().quitRequested());
    EXPECT_EQ(rt().platform().exitCode(), 1);
    EXPECT_TRUE(logged("Autopilot: no helicopter (HelicopterSetup) in scene"));
}

}  // namespace
