// Named axes computed from keys, mouse, gamepad and sticks, frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "InputTestUtil.h"

namespace {

using engine::KeyCode;
using inputtest::InputTest;
using inputtest::oneAxis;

// Values build up over several frames of float sums such as 0.1 + 0.1, so they are compared with a
// small allowance.
constexpr float kTol = 1e-5f;

// One frame of a key axis: which keys are held during it, its length, and the axis after it.
struct KeyFrame {
    float dt;
    bool positive, negative;
    // The value is the smoothed one, which ramps over time. The raw one jumps straight to 1, 0 or
    // -1, and is 0 when both directions are held.
    float value, raw;
};

// Plays a table of frames against axis "A". A test must first load an axis of that name with D as
// its positive and A as its negative key.
class KeyAxisTest : public InputTest {
protected:
    // Rows build on one another: each starts from the value the previous row left, so one wrong
    // step tends to show up in the rows after it as well.
    void run(const std::vector<KeyFrame>& frames) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const KeyFrame& f = frames[i];
            // Keys are fed before the frame runs, since the frame computes the axis from what is
            // held by then.
            hold(KeyCode::D, f.positive);
            hold(KeyCode::A, f.negative);
            frame(f.dt);
            EXPECT_NEAR(state.getAxis("A"), f.value, kTol) << "frame " << i;
            EXPECT_EQ(state.getAxisRaw("A"), f.raw) << "frame " << i;
        }
    }

private:
    // Feeds the state in every frame, changed or not, so a repeated press of a held key must not
    // disturb the ramp.
    void hold(KeyCode k, bool down) {
        if (down)
            feed.keyDown(k);
        else
            feed.keyUp(k);
    }
};

TEST_F(KeyAxisTest, RampsAtSensitivityAndReturnsAtGravity) {
    load(oneAxis(R"({"kind": "keys", "positive": ["d"], "negative": ["a"],
                     "sensitivity": 3, "gravity": 2})"));
    run({
        {0.1f, true, false, 0.3f, 1},
        {0.1f, true, false, 0.6f, 1},
        {0.05f, true, false, 0.75f, 1},
        {0.2f, true, false, 1.0f, 1},   // clamped, not 1.35
        {0.1f, false, false, 0.8f, 0},  // gravity 2, not sensitivity 3
        {0.25f, false, false, 0.3f, 0},
        {0.2f, false, false, 0.0f, 0},  // stops at 0, not -0.1
        {0.1f, false, true, -0.3f, -1},
        {0.1f, false, true, -0.6f, -1},
        {0.1f, true, true, -0.3f, 0},  // both held: towards 0 at sensitivity
        {0.0f, true, true, -0.3f, 0},
    });
}

// Both runs reach 0.6 and then press the other key for 0.1 s, a step of 0.3. With snap the 0.6 is
// dropped first, giving -0.3. Without it the axis is still on its way back, at 0.3.
TEST_F(KeyAxisTest, SnapJumpsToZeroWhenTheOtherWayIsPressed) {
    struct Case {
        const char* snap;
        float after;
    };
    for (const Case& c : {Case{"true", -0.3f}, Case{"false", 0.3f}}) {
        SCOPED_TRACE(c.snap);
        // Loading again in each pass also sets the axis back to 0, so the second case does not
        // start from where the first ended.
        load(oneAxis(std::string(R"({"kind": "keys", "positive": ["d"], "negative": ["a"],
                                      "sensitivity": 3, "snap": )") +
                     c.snap + "}"));
        run({{0.2f, true, false, 0.6f, 1}, {0.1f, false, true, c.after, -1}});
    }
}

// With centring off, a key moves the value by 0.5 per second and letting go leaves it there. Five
// seconds of the negative key would take 0.75 to -1.75, so it stops at -1. Holding both keys also
// keeps the value, where a centring axis would head for 0.
TEST_F(KeyAxisTest, NonCentringStaysWhereLeftAndClamps) {
    load(oneAxis(R"({"kind": "keys", "positive": ["d"], "negative": ["a"],
                     "sensitivity": 0.5, "centring": false})"));
    run({
        {0.5f, true, false, 0.25f, 1},
        {0.5f, true, false, 0.5f, 1},
        {2.0f, false, false, 0.5f, 0},
        {0.5f, false, false, 0.5f, 0},
        {0.5f, true, false, 0.75f, 1},
        {1.0f, true, false, 1.0f, 1},
        {0.5f, false, true, 0.75f, -1},
        {5.0f, false, true, -1.0f, -1},
        {1.0f, true, true, -1.0f, 0},
    });
}

// At sensitivity 10 one frame of 0.1 s covers the full way from 0 to 1, so a single frame shows
// whether the key counts.
TEST_F(KeyAxisTest, AnyOfSeveralBoundKeysDrivesIt) {
    load(oneAxis(R"({"kind": "keys", "positive": ["d", "right"], "negative": ["a", "left"],
                     "sensitivity": 10})"));
    feed.keyDown(KeyCode::RightArrow);
    frame(0.1f);
    EXPECT_NEAR(state.getAxis("A"), 1.0f, kTol);
    feed.keyUp(KeyCode::RightArrow);
    // A key fed from touch must drive the axis just as one from the default source does.
    feed.keyDown(KeyCode::LeftArrow, engine::InputSource::Touch);
    frame(0.1f);
    // The raw value is read because it turns at once. The smoothed one has moved by 10 * 0.1 = 1
    // from 1 and is only about 0.
    EXPECT_EQ(state.getAxisRaw("A"), -1.0f);
}

struct DeadZoneCase {
    const char* axis;
    float deadZone;
    bool invert;
    // The input is what is fed, before the dead zone, clamping and inversion. The expected value
    // is what the axis gives after them.
    float input, expected;
};

using GamepadAxisTest = InputTest;

// What lies beyond the dead zone is stretched back over the full range: (0.6 - 0.2) / (1 - 0.2) =
// 0.5. The axis thus leaves the dead zone at 0 without a jump and still reaches 1. Negative input
// is treated alike and keeps its sign.
TEST_F(GamepadAxisTest, DeadZoneRescalesAndInverts) {
    const DeadZoneCase cases[] = {
        {"leftx", 0.2f, false, 0.1f, 0},
        {"leftx", 0.2f, false, 0.2f, 0},
        {"leftx", 0.2f, false, 0.6f, 0.5f},
        {"leftx", 0.2f, false, 1.0f, 1.0f},
        {"leftx", 0.2f, false, -0.6f, -0.5f},
        {"leftx", 0.2f, true, 0.6f, -0.5f},
        {"leftx", 0.0f, false, 0.3f, 0.3f},
        {"lefty", 0.2f, false, 1.5f, 1.0f},  // fed out of range: clamped
        {"lefttrigger", 0.2f, false, 0.6f, 0.5f},
        {"righttrigger", 0.0f, false, -0.5f, 0},  // triggers do not go below 0
    };
    for (const DeadZoneCase& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " dead zone " + std::to_string(c.deadZone) + " input " +
                     std::to_string(c.input) + (c.invert ? " inverted" : ""));
        // A new state for each row keeps the value fed for one row from reaching the next.
        engine::InputState s;
        ASSERT_TRUE(s.loadAxes(oneAxis(std::string(R"({"kind": "gamepad", "axis": ")") + c.axis +
                                       R"(", "deadZone": )" + std::to_string(c.deadZone) +
                                       R"(, "invert": )" + (c.invert ? "true" : "false") + "}"),
                               "test.json")
                        .ok());
        s.feed().gamepadAxis(c.axis, c.input);
        s.beginFrame(0.1f);
        EXPECT_NEAR(s.getAxis("A"), c.expected, kTol);
        // Gamepad input is not smoothed, so the raw value is the same and has the dead zone and
        // inversion applied too.
        EXPECT_NEAR(s.getAxisRaw("A"), c.expected, kTol);
    }
}

// Each frame adds deflection * rate * time: 0.5 * 0.8 * 0.5 = 0.2. At rest nothing is added, so
// 0.4 lasts through three idle seconds. After the clamp at 1 the way back starts from 1 and not
// from 1.2: 1 - 0.8 * 0.5 = 0.6.
TEST_F(GamepadAxisTest, NonCentringIntegratesDeflectionTimesRate) {
    load(oneAxis(R"({"kind": "gamepad", "axis": "righty", "deadZone": 0,
                     "centring": false, "rate": 0.8})"));
    struct Step {
        float deflection, dt, value;
    };
    const Step steps[] = {
        {0.5f, 0.5f, 0.2f},  {0.5f, 0.5f, 0.4f},
        {0, 3.0f, 0.4f},     {1.0f, 1.0f, 1.0f},  // clamped, not 1.2
        {-1.0f, 0.5f, 0.6f}, {-1.0f, 5.0f, -1.0f},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        feed.gamepadAxis("righty", steps[i].deflection);
        frame(steps[i].dt);
        EXPECT_NEAR(state.getAxis("A"), steps[i].value, kTol) << "step " << i;
        // The raw value is the present deflection, not the position it has built up.
        EXPECT_NEAR(state.getAxisRaw("A"), steps[i].deflection, kTol) << "step " << i;
    }
}

TEST_F(GamepadAxisTest, NonFiniteOrUnknownAxisIsDroppedAndLogged) {
    load(oneAxis(R"({"kind": "gamepad", "axis": "leftx", "deadZone": 0})"));
    // A good value comes first, so the test can tell a dropped feed, which leaves 0.5, from one
    // that resets the axis to 0.
    feed.gamepadAxis("leftx", 0.5f);
    feed.gamepadAxis("leftx", std::nanf(""));
    feed.gamepadAxis("leftz", 1.0f);
    frame(0.1f);
    EXPECT_NEAR(state.getAxis("A"), 0.5f, kTol);
    // One line for the NaN and one for the unknown axis name.
    EXPECT_EQ(logLines().size(), 2u);
}

// Keys (listed first), a gamepad and a stick on one axis.
struct MixCase {
    // Only the sign of the keys value is used: above 0 holds D, below 0 holds A, and 0 holds
    // neither.
    float keys, gamepad, stick, expected;
};

// Sources compete by size without regard to sign, and the winner keeps its sign, so -0.7 beats
// 0.2. They are not added together. On a tie the order in the document decides, so the gamepad's
// 0.5 beats the stick's -0.5.
TEST(AxisMix, LargestMagnitudeSourceWins) {
    const MixCase cases[] = {
        {0, -0.7f, 0.2f, -0.7f},
        {1, -0.7f, 0, 1},
        {0, 0.3f, -0.5f, -0.5f},
        {-1, 0.3f, 0.5f, -1},
        {0, 0.5f, -0.5f, 0.5f},  // equal: the first listed
        {0, 0, 0, 0},
    };
    // At this sensitivity the keys reach their limit within the single 0.1 s frame, so the ramp
    // does not blur the comparison.
    const std::string doc = oneAxis(R"(
        {"kind": "keys", "positive": ["d"], "negative": ["a"], "sensitivity": 1000},
        {"kind": "gamepad", "axis": "leftx", "deadZone": 0},
        {"kind": "stick", "stick": "move", "component": "x"})");
    for (const MixCase& c : cases) {
        SCOPED_TRACE("keys " + std::to_string(c.keys) + " gamepad " + std::to_string(c.gamepad) +
                     " stick " + std::to_string(c.stick));
        engine::InputState s;
        ASSERT_TRUE(s.loadAxes(doc, "test.json").ok());
        engine::InputFeed f = s.feed();
        if (c.keys > 0) f.keyDown(KeyCode::D);
        if (c.keys < 0) f.keyDown(KeyCode::A);
        f.gamepadAxis("leftx", c.gamepad);
        f.stick("move", {c.stick, 0});
        s.beginFrame(0.1f);
        EXPECT_NEAR(s.getAxis("A"), c.expected, kTol);
        EXPECT_NEAR(s.getAxisRaw("A"), c.expected, kTol);
    }
}

// Each source builds up its own position, and the axis shows the larger of the two. The gamepad
// goes to -0.4 and then -0.8, where it overtakes the keys' 0.5. Meanwhile the keys continue from
// 0.5 to 0.7 unseen, and come back into view at 0.9. Sharing one position between them would give
// other values from the second step on.
TEST_F(InputTest, NonCentringSourcesKeepTheirOwnState) {
    load(oneAxis(R"(
        {"kind": "keys", "positive": ["w"], "negative": ["s"], "sensitivity": 0.5,
         "centring": false},
        {"kind": "gamepad", "axis": "righty", "deadZone": 0, "centring": false, "rate": 0.8})"));
    struct Step {
        bool w;
        float stick, dt, value;
    };
    const Step steps[] = {
        {true, 0, 1.0f, 0.5f},                                // keys 0.5
        {false, -0.5f, 1.0f, 0.5f},                           // gamepad -0.4, keys still larger
        {false, -0.5f, 1.0f, -0.8f}, {true, 0, 0.4f, -0.8f},  // keys 0.7
        {true, 0, 0.4f, 0.9f},  // keys go on from their own 0.7, not from -0.8
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].w)
            feed.keyDown(KeyCode::W);
        else
            feed.keyUp(KeyCode::W);
        // Feeding 0 stops the gamepad's position from moving but does not clear it, so the -0.8
        // still counts in the later steps.
        feed.gamepadAxis("righty", steps[i].stick);
        frame(steps[i].dt);
        EXPECT_NEAR(state.getAxis("A"), steps[i].value, kTol) << "step " << i;
    }
}

using MouseAxisTest = InputTest;

TEST_F(MouseAxisTest, IsTheFramesMovementTimesSensitivity) {
    load(R"({"axes": [
        {"name": "Mouse X", "sources": [{"kind": "mouse", "component": "x", "sensitivity": 0.1}]},
        {"name": "Mouse Y", "sources": [{"kind": "mouse", "component": "y", "sensitivity": 0.5,
                                          "invert": true}]}]})");
    feed.mouseDelta({3, -2});
    feed.mouseDelta({1, 0});
    frame(0.1f);
    EXPECT_NEAR(state.getAxis("Mouse X"), 0.4f, kTol);
    EXPECT_NEAR(state.getAxis("Mouse Y"), 1.0f, kTol);
    EXPECT_NEAR(state.getAxisRaw("Mouse X"), 0.4f, kTol);

    // A frame uses up the movement, so one without new movement reads 0 and the view would not
    // keep turning.
    frame(0.1f);
    EXPECT_EQ(state.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(state.getAxis("Mouse Y"), 0.0f);
}

TEST_F(MouseAxisTest, MovementFedDuringAFrameCountsInTheNext) {
    load(oneAxis(R"({"kind": "mouse", "component": "x"})"));
    // The frame is opened and closed by hand here, because the movement has to arrive between the
    // two calls.
    state.beginFrame(0.1f);
    feed.mouseDelta({7, 0});
    // Axis values are fixed when the frame begins, so readers within one frame agree with each
    // other.
    EXPECT_EQ(state.getAxis("A"), 0.0f);
    state.endFrame();
    frame(0.1f);
    // The movement outlives endFrame and is not lost. It also reads as 7, as mouse values are not
    // limited to the range from -1 to 1.
    EXPECT_NEAR(state.getAxis("A"), 7.0f, kTol);
}

TEST_F(InputTest, StickAxisReadsOneComponent) {
    load(R"({"axes": [
        {"name": "Horizontal", "sources": [{"kind": "stick", "stick": "move", "component": "x"}]},
        {"name": "Vertical", "sources": [{"kind": "stick", "stick": "move", "component": "y",
                                           "invert": true}]}]})");
    // One fed vector serves two axes, each taking its own component, and only the second inverts
    // it.
    feed.stick("move", {0.4f, -0.9f});
    frame(0.1f);
    EXPECT_NEAR(state.getAxis("Horizontal"), 0.4f, kTol);
    EXPECT_NEAR(state.getAxis("Vertical"), 0.9f, kTol);
    // Letting go of a stick is fed as a zero vector.
    feed.stick("move", engine::Vec2::zero());
    frame(0.1f);
    EXPECT_EQ(state.getAxis("Horizontal"), 0.0f);
}

// Four reads of two unknown names leave two lines. getAxis and getAxisRaw share the record of
// names already reported, so a read repeated in each frame does not flood the log.
TEST_F(InputTest, UnknownAxisReadsZeroAndIsLoggedOncePerName) {
    load(oneAxis(R"({"kind": "mouse", "component": "x"})"));
    frame(0.1f);
    EXPECT_EQ(state.getAxis("Fire"), 0.0f);
    EXPECT_EQ(state.getAxisRaw("Fire"), 0.0f);
    EXPECT_EQ(state.getAxis("Fire"), 0.0f);
    EXPECT_EQ(state.getAxis("Jump"), 0.0f);
    // Asking whether an axis exists adds no line of its own, as the exact list below confirms.
    EXPECT_FALSE(state.hasAxis("Fire"));
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Input axis 'Fire' is not set up",
                                                    "Input axis 'Jump' is not set up"}));
}

// The key is still held during both bad frames, so any use of their time would move the axis away
// from 0.25. The two faults share a single log line.
TEST_F(InputTest, BadFrameTimeHoldsTheAxesAndIsLogged) {
    load(oneAxis(R"({"kind": "keys", "positive": ["d"], "sensitivity": 1})"));
    feed.keyDown(KeyCode::D);
    frame(0.25f);
    frame(-1.0f);
    frame(std::nanf(""));
    EXPECT_NEAR(state.getAxis("A"), 0.25f, kTol);
    EXPECT_EQ(logLines(), std::vector<std::string>{
                              "Input: negative or non-finite frame time ignored; axes held still"});
}

// Axes set from code go through the same checks as a document, with the same paths and messages.
// setAxes reports a fault through the log and keeps the axes it had.
TEST_F(InputTest, AxesMadeInCodeGetTheFileChecks) {
    using engine::AxisSource;
    // This set must work, because each bad set below is expected to leave it in place.
    state.setAxes({{"Pedals", {AxisSource::keys({KeyCode::E}, {KeyCode::Q})}}});
    ASSERT_TRUE(state.hasAxis("Pedals"));

    struct Case {
        std::vector<engine::AxisDef> axes;
        const char* line;
    };
    // Making the source accepts the -1. The fault is found when the axes are set.
    AxisSource negative = AxisSource::mouse(engine::AxisComponent::X, -1);
    const Case cases[] = {
        {{{"Mouse X", {negative}}},
         "Input axes not replaced: /axes/0/sources/0/sensitivity: must not be negative, found -1"},
        {{{"A", {AxisSource::stick("move", engine::AxisComponent::X)}},
          {"A", {AxisSource::gamepad(engine::GamepadAxis::LeftX)}}},
         "Input axes not replaced: /axes/1/name: duplicate axis name 'A' (first at /axes/0)"},
        {{{"A", {AxisSource::keys({KeyCode::None}, {})}}},
         "Input axes not replaced: /axes/0/sources/0/positive/0: not a key (code 0)"},
        {{{"A", {}}},
         "Input axes not replaced: /axes/0/sources: an axis needs at least one source"},
    };
    for (const Case& c : cases) {
        state.setAxes(c.axes);
        // Stops the test if nothing was logged, since back() on an empty list is undefined.
        ASSERT_FALSE(logLines().empty());
        // The log keeps growing from case to case, so the newest line is the one that belongs to
        // this case.
        EXPECT_EQ(logLines().back(), c.line);
        EXPECT_TRUE(state.hasAxis("Pedals"));
    }
}

}  // namespace
