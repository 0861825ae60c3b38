// The stability assist on the shipped helicopter, hovering high over nothing with the
// lever where the hover needs it, flown through the shipped keys.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ShippedHelicopterFixture.h"
#include "heli/EngineController.h"
#include "heli/FlightSettings.h"

namespace heli_test {
namespace {

using engine::KeyCode;

class StabilityAssistTest : public ShippedHelicopterFixture {
protected:
    // The lever on an on-screen stick of its own, so that the hover's value is exact.
    StabilityAssistTest() {
        std::vector<engine::AxisDef> axes = rt().input().axes();
        axes.push_back({"Test Collective",
                        {engine::AxisSource::stick("collective", engine::AxisComponent::X)}});
        rt().input().setAxes(axes);
        component("FlightControlsPositionController")["fields"]["collectiveAxis"] =
            "Test Collective";
    }

    // In a settled hover 300 m up, turned to `euler`, the assist on or off.
    void hover(engine::Vec3 euler, bool assistOn) {
        component("StabilityAssist")["fields"]["onAtStart"] = assistOn;
        const engine::DataResult error = load(false);
        ASSERT_TRUE(error.ok()) << error.text();
        step(1, 0.02);  // started: mass and centre of mass from the fuel and crew
        auto* engine = heli->getComponent<Kestrel::HelicopterSimulation::EngineController>();
        engine->actualEngineSpeed = engine->calculatedEngineSpeed = 100;
        const float weight = body->mass * 9.81f;
        model->actualLift = weight;
        const float lever =
            2 * (weight - model->minimumLift) / (model->maximumLift - model->minimumLift) - 1;
        input().stick("collective", {lever, 0});
        controls->collectivePosition = lever;
        place(euler, 300);
    }

    // The largest |value| over `seconds`, sampled every fixed step.
    template <class F>
    float worst(double seconds, F value) {
        float most = 0;
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            step(1, 0.02);
            most = std::max(most, std::fabs(value()));
        }
        return most;
    }
};

TEST_F(StabilityAssistTest, WithTheKeysLetGoItLevelsA20DegreeBankWithin5Seconds) {
    hover({0, 0, 20}, true);
    ASSERT_NEAR(std::fabs(bankRight()), 20, 0.5f);
    run(5, 0.02);
    EXPECT_LT(std::fabs(bankRight()), 2);
    // And holds it there, the nose level too.
    EXPECT_LT(worst(3, [&] { return bankRight(); }), 2);
    EXPECT_LT(worst(3, [&] { return pitchDown(); }), 2);
}

// The helicopter's centre of mass sits behind the mast: with nothing trimming it, centred
// keys let the nose rise, which is what the assist takes away.
TEST_F(StabilityAssistTest, WithoutItCentredKeysLetTheNoseRise) {
    hover({}, false);
    run(5, 0.02);
    EXPECT_LT(pitchDown(), -10);
}

TEST_F(StabilityAssistTest, WithThePedalsLetGoItHoldsTheHeading) {
    struct Case {
        const char* what;
        bool assistOn;
        float least, most;  // degrees turned right in 20 s
    };
    const std::vector<Case> cases = {
        {"assist on: the rotor's torque is made up for", true, -1, 1},
        {"assist off: the rotor's torque turns the nose right", false, 5, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hover({}, c.assistOn);
        const float start = heading();
        run(20, 0.02);
        const float turned = engine::math::deltaAngle(start, heading());
        EXPECT_GE(turned, c.least);
        EXPECT_LE(turned, c.most);
    }
}

TEST_F(StabilityAssistTest, AKeyHeldIsThePilotsAndATapIsASmallCorrection) {
    struct Case {
        const char* what;
        KeyCode key;
        double seconds;
        float least, most;  // degrees of bank or heading change it makes
        bool heading;
    };
    const std::vector<Case> cases = {
        {"a tap on the right arrow", KeyCode::RightArrow, 0.1, 0, 2, false},
        {"the right arrow held", KeyCode::RightArrow, 1.5, 8, 40, false},
        {"a tap on the right pedal", KeyCode::D, 0.1, 0, 1, true},
        {"the right pedal held", KeyCode::D, 1.5, 5, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hover({}, true);
        const float start = heading();
        press(c.key, c.seconds);
        // Over the next seconds, how far it went.
        const float most =
            c.heading ? worst(3, [&] { return engine::math::deltaAngle(start, heading()); })
                      : worst(3, [&] { return bankRight(); });
        EXPECT_GE(most, c.least);
        EXPECT_LE(most, c.most);
        if (c.heading) {
            // The heading it had when the pedal came back to centre is the one it keeps.
            ASSERT_TRUE(assist->holdingHeading());
            run(10, 0.02);
            EXPECT_NEAR(engine::math::deltaAngle(assist->heldHeading(), heading()), 0, 0.5f);
        } else {
            run(4, 0.02);
            EXPECT_LT(std::fabs(bankRight()), 2) << "level again once let go";
        }
    }
}

TEST_F(StabilityAssistTest, SwitchedOffItAddsNothing) {
    hover({0, 0, 10}, true);
    run(0.5, 0.02);
    ASSERT_NE(controls->cyclicYAssist, 0) << "it trims while on";
    input().keyDown(KeyCode::T, engine::InputSource::Test);
    step(1, 0.02);
    input().keyUp(KeyCode::T, engine::InputSource::Test);
    EXPECT_FALSE(assist->isOn());
    for (int i = 0; i < 100; ++i) {
        step(1, 0.02);
        ASSERT_EQ(controls->collectiveAssist, 0);
        ASSERT_EQ(controls->cyclicXAssist, 0);
        ASSERT_EQ(controls->cyclicYAssist, 0);
        ASSERT_EQ(controls->pedalsAssist, 0);
        ASSERT_EQ(controls->cyclicYPos(), controls->cyclicYPosition);
        ASSERT_EQ(controls->pedalsPos(), controls->pedalsPosition);
    }
    input().keyDown(KeyCode::T, engine::InputSource::Test);
    step(1, 0.02);
    EXPECT_TRUE(assist->isOn());
}

// The player's "flight" setting wins over the scene's choice, either way.
TEST_F(StabilityAssistTest, ThePlayersSettingDecidesWhetherItStartsOn) {
    auto& flight =
        rt().addService(std::make_unique<Kestrel::HelicopterSimulation::FlightSettings>());
    for (const bool setting : {false, true}) {
        SCOPED_TRACE(setting);
        flight.assist = setting;
        hover({0, 0, 0}, !setting);
        EXPECT_EQ(assist->isOn(), setting);
    }
}

TEST(FlightSettingsTest, TheSectionIsReadAndBadValuesNamed) {
    using Kestrel::HelicopterSimulation::FlightSettings;
    struct Case {
        const char* json;
        const char* error;  // empty: read
        bool assist;
    };
    const std::vector<Case> cases = {
        {R"({"assist": false})", "", false},
        {R"({})", "", true},
        {R"({"assist": 1})", "assets/config.json: /flight/assist: expected true or false", true},
        {R"({"asist": true})",
         "assets/config.json: /flight/asist: unknown setting 'asist' (known: assist)", true},
        {R"([true])", "assets/config.json: /flight: expected an object of settings", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        FlightSettings out;
        const engine::DataResult r =
            FlightSettings::parse({"assets/config.json", "/flight", c.json}, out);
        EXPECT_EQ(r.text(), c.error);
        EXPECT_EQ(out.assist, c.assist);
    }
}

TEST_F(StabilityAssistTest, OutOfRangeSettingsAreRefusedAtLoad) {
    struct Case {
        const char* field;
        Json value;
        const char* complaint;
    };
    const std::vector<Case> cases = {
        {"levelGain", 0.5, "must be from 0 to 0.1"},
        {"rateGain", -0.01, "must be from 0 to 0.05"},
        {"headingGain", 1, "must be from 0 to 0.1"},
        {"yawRateGain", 0.2, "must be from 0 to 0.05"},
        {"maximumOffset", 1.5, "must be from 0 to 1"},
        {"headingHoldKnots", -5, "must be from 0 to 200"},
        {"onAtStart", "yes", "expected"},
        {"toggleKey", "no such key", "no such key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        expectRefusedAtLoad("StabilityAssist", c.field, c.value, c.complaint, false);
    }
}

}  // namespace
}  // namespace heli_test
