// Keys, pointer, gamepad buttons and sticks as fed by backends and read by game code.

#include <gtest/gtest.h>

#include <cmath>

#include "InputTestUtil.h"

namespace {

using engine::InputSource;
using engine::KeyCode;
using engine::Vec2;
using inputtest::InputTest;

using KeyEdgeTest = InputTest;

// Edges last for one frame while the held state lasts until the release. The press fed before the
// first beginFrame gives keyDown and key together. endFrame drops the edge, so the second frame
// has key alone. In the release frame keyUp is true and key is already false, and the fourth frame
// reads nothing at all.
TEST_F(KeyEdgeTest, DownHeldUpAcrossFrames) {
    feed.keyDown(KeyCode::Space);
    state.beginFrame(0.1f);
    EXPECT_TRUE(state.keyDown(KeyCode::Space));
    EXPECT_TRUE(state.key(KeyCode::Space));
    EXPECT_FALSE(state.keyUp(KeyCode::Space));
    state.endFrame();

    state.beginFrame(0.1f);
    EXPECT_FALSE(state.keyDown(KeyCode::Space));
    EXPECT_TRUE(state.key(KeyCode::Space));
    state.endFrame();

    feed.keyUp(KeyCode::Space);
    state.beginFrame(0.1f);
    EXPECT_TRUE(state.keyUp(KeyCode::Space));
    EXPECT_FALSE(state.key(KeyCode::Space));
    state.endFrame();

    state.beginFrame(0.1f);
    EXPECT_FALSE(state.keyUp(KeyCode::Space));
    EXPECT_FALSE(state.anyKey());
}

// frame() runs a whole frame, which uses up the edge of the first press. An edge seen after it
// could only come from the repeat, and the repeat must not make one while the same source still
// holds the key.
TEST_F(KeyEdgeTest, RepeatsFromTheSameSourceAreNoNewPress) {
    feed.keyDown(KeyCode::A);
    frame(0.1f);
    feed.keyDown(KeyCode::A);  // key repeat
    state.beginFrame(0.1f);
    EXPECT_FALSE(state.keyDown(KeyCode::A));
    EXPECT_TRUE(state.key(KeyCode::A));
}

// Both edges are kept until the frame that reads them, while key gives only what is left after the
// last event. A tap shorter than a frame is therefore still seen, as down and up together with
// nothing held.
TEST_F(KeyEdgeTest, TapBetweenFramesShowsBothEdges) {
    feed.keyDown(KeyCode::E);
    feed.keyUp(KeyCode::E);
    state.beginFrame(0.1f);
    EXPECT_TRUE(state.keyDown(KeyCode::E));
    EXPECT_TRUE(state.keyUp(KeyCode::E));
    EXPECT_FALSE(state.key(KeyCode::E));
}

// Holds are kept per source. Letting go with one of two holders gives no keyUp, because the key as
// a whole is still down; the edge comes with the last holder's release.
TEST_F(KeyEdgeTest, KeyHeldByTwoSourcesStaysHeldUntilBothLetGo) {
    feed.keyDown(KeyCode::W, InputSource::Keyboard);
    feed.keyDown(KeyCode::W, InputSource::Touch);
    frame(0.1f);

    feed.keyUp(KeyCode::W, InputSource::Keyboard);
    state.beginFrame(0.1f);
    EXPECT_TRUE(state.key(KeyCode::W));
    EXPECT_FALSE(state.keyUp(KeyCode::W));
    state.endFrame();

    feed.keyUp(KeyCode::W, InputSource::Touch);
    state.beginFrame(0.1f);
    EXPECT_FALSE(state.key(KeyCode::W));
    EXPECT_TRUE(state.keyUp(KeyCode::W));
}

// The down edge marks the step from no holder to one. A second holder joining in a later frame
// adds its hold but no edge, so game code acts on the press once.
TEST_F(KeyEdgeTest, SecondSourcePressingAHeldKeyIsNoNewPress) {
    feed.keyDown(KeyCode::J, InputSource::Keyboard);
    frame(0.1f);
    feed.keyDown(KeyCode::J, InputSource::Autoplay);
    state.beginFrame(0.1f);
    EXPECT_FALSE(state.keyDown(KeyCode::J));
}

// A release counts only for the source it names. Test never pressed C, so the keyboard's hold
// stays, and a key nobody held gets no keyUp edge either.
TEST_F(KeyEdgeTest, ReleaseFromASourceThatDidNotHoldChangesNothing) {
    feed.keyDown(KeyCode::C, InputSource::Keyboard);
    frame(0.1f);
    feed.keyUp(KeyCode::C, InputSource::Test);
    feed.keyUp(KeyCode::X);  // never held by anyone
    state.beginFrame(0.1f);
    EXPECT_TRUE(state.key(KeyCode::C));
    EXPECT_FALSE(state.keyUp(KeyCode::C));
    EXPECT_FALSE(state.keyUp(KeyCode::X));
}

// After the call A has no holder left and goes up with an edge, as from a normal release. B is
// still held by Touch, so it stays down without one. Pointer buttons are held per source too, so
// button 0 goes up in the same call.
TEST_F(KeyEdgeTest, ReleaseAllLetsGoOfOneSourceOnly) {
    feed.keyDown(KeyCode::A, InputSource::Keyboard);
    feed.keyDown(KeyCode::B, InputSource::Keyboard);
    feed.keyDown(KeyCode::B, InputSource::Touch);
    feed.pointerDown(0, InputSource::Keyboard);
    frame(0.1f);

    feed.releaseAll(InputSource::Keyboard);
    state.beginFrame(0.1f);
    EXPECT_FALSE(state.key(KeyCode::A));
    EXPECT_TRUE(state.keyUp(KeyCode::A));
    EXPECT_TRUE(state.key(KeyCode::B));
    EXPECT_FALSE(state.keyUp(KeyCode::B));
    EXPECT_FALSE(state.pointer(0));
    EXPECT_TRUE(state.pointerUp(0));
}

// A press fed after beginFrame reads at once. endFrame then clears its edge but not its hold, so
// the next frame finds the key held with no new keyDown.
TEST_F(KeyEdgeTest, EndFrameClearsEdgesFedDuringTheFrame) {
    state.beginFrame(0.1f);
    feed.keyDown(KeyCode::Q);  // e.g. an autoplay service pressing during update
    EXPECT_TRUE(state.keyDown(KeyCode::Q));
    state.endFrame();
    EXPECT_FALSE(state.keyDown(KeyCode::Q));
    EXPECT_FALSE(state.anyKeyDown());
    EXPECT_TRUE(state.key(KeyCode::Q));
}

// kMaxKeyCode is 512 and is itself the first code too high, while None is 0 and is refused as
// well. The log is limited per code: the three calls leave two lines. Reading key(bad) before the
// count shows that a read gives false and adds no line.
TEST_F(KeyEdgeTest, OutOfRangeKeyIsDroppedAndLoggedOnce) {
    const auto bad = static_cast<KeyCode>(engine::kMaxKeyCode);
    feed.keyDown(bad);
    feed.keyDown(bad);
    feed.keyDown(KeyCode::None);
    state.beginFrame(0.1f);
    EXPECT_FALSE(state.anyKey());
    EXPECT_FALSE(state.key(bad));
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_EQ(logLines()[0], "Input: key code 512 is out of range; ignored");
    EXPECT_EQ(logLines()[1], "Input: key code 0 is out of range; ignored");
}

// Sources are numbered 0 to 7, so 8 is the first one refused. The press is dropped as a whole and
// is not put down to some other source.
TEST_F(KeyEdgeTest, SourceOutsideTheEightIsDroppedAndLogged) {
    feed.keyDown(KeyCode::A, static_cast<InputSource>(8));
    state.beginFrame(0.1f);
    EXPECT_FALSE(state.key(KeyCode::A));
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLines()[0], "Input: input source 8 is out of range (0 to 7); ignored");
}

using PointerTest = InputTest;

// Button 1 is used so that a mix-up with its neighbours 0 and 2 would show. anyKeyDown counts
// pointer buttons as well as keys.
TEST_F(PointerTest, ButtonsHaveEdgesPerButton) {
    feed.pointerDown(1);
    state.beginFrame(0.1f);
    EXPECT_TRUE(state.pointerDown(1));
    EXPECT_TRUE(state.pointer(1));
    EXPECT_FALSE(state.pointer(0));
    EXPECT_FALSE(state.pointer(2));
    EXPECT_TRUE(state.anyKeyDown());
    state.endFrame();

    feed.pointerUp(1);
    state.beginFrame(0.1f);
    EXPECT_FALSE(state.pointer(1));
    EXPECT_TRUE(state.pointerUp(1));
    EXPECT_FALSE(state.pointerDown(1));
}

// The mouse holds its buttons under InputSource::Keyboard here. Touch presses and lets go before
// the frame begins, but the other hold remains, so the button reads as held and has no up edge.
TEST_F(PointerTest, ButtonHeldByMouseAndTouchStaysHeldUntilBothLetGo) {
    feed.pointerDown(0, InputSource::Keyboard);
    feed.pointerDown(0, InputSource::Touch);
    feed.pointerUp(0, InputSource::Touch);
    state.beginFrame(0.1f);
    EXPECT_TRUE(state.pointer(0));
    EXPECT_FALSE(state.pointerUp(0));
}

// The position is read without beginFrame: a fed position replaces the one before at once.
TEST_F(PointerTest, PositionIsTheLastOneFed) {
    feed.pointerPosition({10, 20});
    feed.pointerPosition({640, 360});
    EXPECT_EQ(state.pointerPosition(), Vec2(640, 360));
}

// Each bad button is logged once, so 5, -1 and 5 again leave two lines. Reading button 5 gives
// false and logs nothing more.
TEST_F(PointerTest, OutOfRangeButtonIsDroppedAndLoggedOnce) {
    feed.pointerDown(5);
    feed.pointerDown(-1);
    feed.pointerDown(5);
    state.beginFrame(0.1f);
    EXPECT_FALSE(state.anyKey());
    EXPECT_FALSE(state.pointer(5));
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_EQ(logLines()[0], "Input: pointer button 5 is out of range (0 to 4); ignored");
}

// One bad component refuses the whole pair. With x not a number, the y of 1 is not taken either,
// so the result is (5, 6) and not (5, 1).
TEST_F(PointerTest, NonFinitePositionKeepsTheLastGoodOne) {
    feed.pointerPosition({5, 6});
    feed.pointerPosition({std::nanf(""), 1});
    EXPECT_EQ(state.pointerPosition(), Vec2(5, 6));
    EXPECT_EQ(logLines().size(), 1u);
}

using GamepadButtonTest = InputTest;

// Gamepad buttons are fed as a state, so a backend may send true again in each frame. The down
// edge comes only when the state changes from false to true, which is why the second true gives
// none.
TEST_F(GamepadButtonTest, DownEdgeOnceThenHeld) {
    feed.gamepadButton("a", true);
    state.beginFrame(0.1f);
    EXPECT_TRUE(state.gamepadButtonDown("a"));
    EXPECT_TRUE(state.gamepadButton("a"));
    EXPECT_FALSE(state.gamepadButton("b"));
    EXPECT_TRUE(state.anyKey());
    state.endFrame();

    feed.gamepadButton("a", true);
    state.beginFrame(0.1f);
    EXPECT_FALSE(state.gamepadButtonDown("a"));
    state.endFrame();

    feed.gamepadButton("a", false);
    state.beginFrame(0.1f);
    EXPECT_FALSE(state.gamepadButton("a"));
}

// Feeding and reading log an unknown name with different texts, each once. One feed and two reads
// therefore leave two lines, the feed's first.
TEST_F(GamepadButtonTest, UnknownNamesAreLoggedOnceEach) {
    feed.gamepadButton("turbo", true);
    EXPECT_FALSE(state.gamepadButton("turbo"));
    EXPECT_FALSE(state.gamepadButton("turbo"));
    EXPECT_FALSE(state.anyKey());
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_EQ(logLines()[0], "Input: unknown gamepad button 'turbo' ignored");
    EXPECT_EQ(logLines()[1], "Input: unknown gamepad button 'turbo'");
}

using StickTest = InputTest;

// Each component is clamped to the range -1 to 1 on its own, so (3, -2) becomes (1, -1) and its
// direction is not kept. The sticks are read without beginFrame, as fed values show at once.
TEST_F(StickTest, ReadsBackClampedAndZeroWhenNeverFed) {
    feed.stick("move", {0.25f, -0.5f});
    feed.stick("look", {3, -2});
    EXPECT_EQ(state.stick("move"), Vec2(0.25f, -0.5f));
    EXPECT_EQ(state.stick("look"), Vec2(1, -1));
    EXPECT_EQ(state.stick("cyclic"), Vec2::zero());
}

// The window acts on the pointer lock between frames, on what the frame before asked.
using PointerLockTest = InputTest;

// Requests are gathered during a frame and become the answer at endFrame, replacing the previous
// one. The answer holds steady through the whole next frame, and game code has to ask again in
// each frame to keep the lock.
TEST_F(PointerLockTest, ARequestLastsFromTheEndOfItsFrameToTheEndOfTheNext) {
    state.beginFrame(0.1f);
    state.requestPointerLock();
    EXPECT_FALSE(state.pointerLockRequested()) << "the frame asking is not over yet";
    state.endFrame();
    EXPECT_TRUE(state.pointerLockRequested()) << "between frames: asked during the last one";

    state.beginFrame(0.1f);
    EXPECT_TRUE(state.pointerLockRequested()) << "still the last frame's answer";
    state.endFrame();
    EXPECT_FALSE(state.pointerLockRequested()) << "a frame without the request gives it up";

    engine::Input::requestPointerLock();  // no current state: nothing to ask
    // The fixture does not make its state current by itself, so facade tests do it here. Its
    // destructor sets the pointer back to null, so it does not outlive the state.
    engine::InputState::setCurrent(&state);
    state.beginFrame(0.1f);
    engine::Input::requestPointerLock();
    state.endFrame();
    EXPECT_TRUE(state.pointerLockRequested()) << "the facade asks the current state";
}

// The facade reads whichever state is current, and nothing when none is.
using InputFacadeTest = InputTest;

// The same fed input is read twice, first with no current state and then with one. The false and
// zero answers of the first half thus come from the missing state and not from missing input.
TEST_F(InputFacadeTest, ReadsTheCurrentState) {
    load(inputtest::oneAxis(R"({"kind": "stick", "stick": "move", "component": "x"})"));
    feed.keyDown(KeyCode::F1);
    feed.pointerDown(2);
    feed.pointerPosition({3, 4});
    feed.stick("move", {0.5f, 0});
    state.beginFrame(0.1f);

    engine::InputState::setCurrent(nullptr);
    EXPECT_FALSE(engine::Input::key(KeyCode::F1));
    EXPECT_FALSE(engine::Input::anyKey());
    EXPECT_EQ(engine::Input::getAxis("A"), 0.0f);
    EXPECT_EQ(engine::Input::mousePosition(), Vec2::zero());

    // No endFrame has run since beginFrame, so the down edges of F1 and button 2 are still there
    // to read.
    engine::InputState::setCurrent(&state);
    EXPECT_TRUE(engine::Input::key(KeyCode::F1));
    EXPECT_TRUE(engine::Input::keyDown(KeyCode::F1));
    EXPECT_FALSE(engine::Input::keyUp(KeyCode::F1));
    EXPECT_TRUE(engine::Input::anyKeyDown());
    EXPECT_TRUE(engine::Input::mouseButton(2));
    EXPECT_TRUE(engine::Input::mouseButtonDown(2));
    EXPECT_FALSE(engine::Input::mouseButtonUp(2));
    EXPECT_EQ(engine::Input::mousePosition(), Vec2(3, 4));
    EXPECT_FLOAT_EQ(engine::Input::getAxis("A"), 0.5f);
    EXPECT_FLOAT_EQ(engine::Input::getAxisRaw("A"), 0.5f);
}

}  // namespace

namespace {

// The on-screen controls come up on a touch screen only: by the settings' mode, and in
// Auto from the first finger on, for the rest of the run.
TEST(TouchControlsModeTest, ShownByTheModeAndInAutoFromTheFirstTouchOn) {
    using engine::TouchControlsMode;
    struct Case {
        const char* what;
        TouchControlsMode mode;
        bool touched;
        bool shown;
    };
    const Case cases[] = {
        {"a desktop, untouched", TouchControlsMode::Auto, false, false},
        {"a touch screen once touched", TouchControlsMode::Auto, true, true},
        {"always, before any touch", TouchControlsMode::Always, false, true},
        {"never, even after a touch", TouchControlsMode::Never, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each row gets a fresh state, because a touch counts for the rest of a state's run and
        // would carry over into the rows after it.
        engine::InputState s;
        s.setTouchControlsMode(k.mode);
        engine::InputFeed f = s.feed();
        // A mouse click and keys are no touch; neither is an on-screen button holding its key.
        f.pointerDown(0);
        f.keyDown(KeyCode::J, InputSource::Touch);
        if (k.touched) f.touchScreenTouched();
        // One whole frame passes before the check is made in a second one. A touch that counted
        // only in its own frame would fail the second row.
        s.beginFrame(0.1f);
        s.endFrame();
        s.beginFrame(0.1f);
        EXPECT_EQ(s.touchControlsShown(), k.shown);
    }
}

}  // namespace
