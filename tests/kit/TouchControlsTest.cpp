// The on-screen controls, pressed with the pointer through the real UI event system:
// a button holds its key next to the keyboard's, a stick deflects the game's axes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/io/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "kit/KitFixture.h"
#include "kit/TouchStick.h"

namespace {

// Game code reading the use key in its update, as the lever does.
class KeyProbe : public engine::Component {
public:
    // Frame numbers are kept instead of flags, so a test can tell both the exact frame of an edge
    // and that it was reported once.
    std::vector<std::uint64_t> downFrames, upFrames;
    void update() override {
        if (engine::Input::keyDown(engine::KeyCode::E))
            downFrames.push_back(engine::Time::frameCount());
        if (engine::Input::keyUp(engine::KeyCode::E))
            upFrames.push_back(engine::Time::frameCount());
    }
};

// Gives the button tests one shared screen position, so that a button and the presses aimed at it
// cannot drift apart.
class TouchControlsTest : public testing_support::KitFixture {
protected:
    static constexpr engine::Vec2 kButtonAt{100, 100};
};

// Plays each case as a list of actions and checks the key after every one, so a key let go too
// early is caught at the step where it happens. The key must read as held while either source
// holds it.
TEST_F(TouchControlsTest, AKeyHeldByTheScreenAndTheKeyboardStaysHeldUntilBothLetGo) {
    enum Act { TouchDown, TouchUp, KeyDown, KeyUp, GreyOut, SwitchOff };
    struct Step {
        Act act;
        bool held;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"the screen lets go first",
         {{TouchDown, true}, {KeyDown, true}, {TouchUp, true}, {KeyUp, false}}},
        {"the keyboard lets go first",
         {{KeyDown, true}, {TouchDown, true}, {KeyUp, true}, {TouchUp, false}}},
        {"the screen alone", {{TouchDown, true}, {TouchUp, false}}},
        {"greyed out while pressed", {{TouchDown, true}, {GreyOut, false}, {TouchUp, false}}},
        {"switched off while pressed", {{TouchDown, true}, {SwitchOff, false}, {TouchUp, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh button per case, because the last two cases leave theirs greyed out or disabled.
        TouchButton& b = touchButton("Switch", kButtonAt, engine::KeyCode::J);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            switch (c.steps[i].act) {
                case TouchDown:
                    // pressAt and releaseAt run a frame themselves, which is why the keyboard and
                    // flag actions below call step and these two do not.
                    pressAt(kButtonAt);
                    break;
                case TouchUp:
                    releaseAt(kButtonAt);
                    break;
                case KeyDown:
                    input().keyDown(engine::KeyCode::J);
                    step();
                    break;
                case KeyUp:
                    input().keyUp(engine::KeyCode::J);
                    step();
                    break;
                case GreyOut:
                    // The finger is still down here, so the button has to give up its hold by
                    // itself. The TouchUp that follows must then change nothing.
                    b.interactable = false;
                    step();
                    break;
                case SwitchOff:
                    b.setEnabled(false);
                    step();
                    break;
            }
            EXPECT_EQ(engine::Input::key(engine::KeyCode::J), c.steps[i].held);
        }
        // Removed before the next case puts another button at the same spot; the step lets the
        // removal take effect.
        world().destroy(b.sceneObject());
        step();
    }
}

TEST_F(TouchControlsTest, AButtonPressIsAKeyPressInTheFrameOfThePress) {
    touchButton("Use", kButtonAt, engine::KeyCode::E);
    auto& probe = world().createObject("Lever").addComponent<KeyProbe>();
    // Read before the press, so it is the number of the frame that pressAt is about to run.
    const std::uint64_t pressFrame = engine::Time::frameCount();
    pressAt(kButtonAt);
    step(3);
    releaseAt(kButtonAt);
    EXPECT_EQ(probe.downFrames, (std::vector<std::uint64_t>{pressFrame}));
    // The press takes frame n, the three steps take n + 1 to n + 3, and the release falls in n +
    // 4.
    EXPECT_EQ(probe.upFrames, (std::vector<std::uint64_t>{pressFrame + 4}));
}

TEST_F(TouchControlsTest, TheZoomButtonHoldsTheRightPointerButton) {
    // No key, but pointer button 1: the touch goes down on button 0 and the control holds a
    // different button on its behalf.
    touchButton("Zoom", kButtonAt, engine::KeyCode::None, 1);
    pressAt(kButtonAt);
    EXPECT_TRUE(engine::Input::mouseButton(1));
    releaseAt(kButtonAt);
    EXPECT_FALSE(engine::Input::mouseButton(1));
    // The press itself is on button 0, which the release lets go of as always.
    EXPECT_FALSE(engine::Input::mouseButton(0));
}

TEST_F(TouchControlsTest, TheFireButtonLetsThePressThroughAndLetsGoOnRelease) {
    TouchButton& fire = touchButton("Fire", kButtonAt, engine::KeyCode::None, 0);
    pressAt(kButtonAt);
    EXPECT_TRUE(fire.holding());
    EXPECT_TRUE(engine::Input::mouseButton(0));
    // A press on a control would normally belong to the screen; one that stands for button 0 has
    // to be passed on, or the gun would ignore its own fire button.
    EXPECT_TRUE(TouchButton::pointerPressIsForGame());
    releaseAt(kButtonAt);
    EXPECT_FALSE(fire.holding());
    EXPECT_FALSE(engine::Input::mouseButton(0));
}

TEST_F(TouchControlsTest, TheArrowsWalkThePlayerWithoutFocusingTheOnScreenControls) {
    touchButton("Use", kButtonAt, engine::KeyCode::E);
    engine::SceneObject& s = uiElement("Stick", {300, 200}, 200).sceneObject();
    s.addComponent<engine::ui::Image>();
    s.addComponent<TouchStick>();
    // The up arrow walks the player but is also a usual key for moving focus in a UI, so it would
    // select a control if any could take focus.
    input().keyDown(engine::KeyCode::UpArrow);
    step();
    input().keyUp(engine::KeyCode::UpArrow);
    step();
    const auto* events = rt().service<engine::ui::EventSystem>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->selected(), nullptr);
    // A null selection shows that nothing was focused this time; the empty list shows that nothing
    // could be.
    EXPECT_TRUE(events->navigableSelectables().empty());
}

TEST_F(TouchControlsTest, TheMoveStickDeflectsTheWalkingAxes) {
    engine::SceneObject& s = uiElement("Stick", {200, 200}, 200).sceneObject();
    s.addComponent<engine::ui::Image>();
    auto& stick = s.addComponent<TouchStick>();
    stick.stick = "move";
    // Its knob follows the thumb out to the rim, in the stick's own units.
    const engine::ComponentType& rectType = engine::componentType<engine::ui::RectTransform>();
    // The cast holds because the object is created with rectType as its transform's type.
    auto& knob = static_cast<engine::ui::RectTransform&>(
        world().createObject("Knob", &s.transform(), &rectType).transform());
    stick.knob = &knob;
    struct Case {
        const char* what;
        engine::Vec2 offset;  // from the stick's centre, pixels; the rim is 100 away
        float horizontal, vertical;
    };
    // The offset (90, 90) is about 127 pixels long, beyond the rim at 100, so it is cut to length
    // 1: sqrt(0.5), about 0.707, on each axis. The point is still inside the stick's 200 pixel
    // square, so the press lands on it.
    const float d = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {"most of the way right", {80, 0}, 0.8f, 0},
        {"halfway left", {-50, 0}, -0.5f, 0},
        {"a quarter forward", {0, 25}, 0, 0.25f},
        {"past the corner: full deflection towards it", {90, 90}, d, d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressAt(engine::Vec2{200, 200} + c.offset);
        step();  // the axes read the stick at the start of a frame
        EXPECT_NEAR(engine::Input::getAxis("Horizontal"), c.horizontal, 1e-4f);
        EXPECT_NEAR(engine::Input::getAxis("Vertical"), c.vertical, 1e-4f);
        // The stick is 200 wide, so full deflection is 100 units from the middle: an axis of 0.8
        // puts the knob at 80.
        EXPECT_NEAR(knob.anchoredPosition().x, c.horizontal * 100, 1e-3f);
        EXPECT_NEAR(knob.anchoredPosition().y, c.vertical * 100, 1e-3f);
        releaseAt(engine::Vec2{200, 200} + c.offset);
        step();
        // Compared exactly, since a released stick must leave no small remainder that would keep
        // the player creeping.
        EXPECT_EQ(engine::Input::getAxis("Horizontal"), 0);
        EXPECT_EQ(engine::Input::getAxis("Vertical"), 0);
        EXPECT_EQ(knob.anchoredPosition(), engine::Vec2{}) << "back in the middle";
    }
    // A drag that began on the stick keeps steering from anywhere.
    pressAt({200, 200});
    // The press at the centre gives no deflection; moving 50 pixels left of it is half the way to
    // the rim, hence -0.5.
    input().pointerPosition({150, 200});
    step(2);
    EXPECT_NEAR(engine::Input::getAxis("Horizontal"), -0.5f, 1e-4f);
    releaseAt({150, 200});
}

TEST_F(TouchControlsTest, SceneFilesNameTheKeyByNameOrCode) {
    struct Case {
        const char* key;
        engine::KeyCode want;
    };
    const std::vector<Case> cases = {
        {R"("j")", engine::KeyCode::J},
        {"101", engine::KeyCode::E},
        {R"("escape")", engine::KeyCode::Escape},
        {R"("")", engine::KeyCode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The key is pasted in as raw JSON, so a case can supply a quoted name or a bare number;
        // the empty name is accepted and means no key.
        ASSERT_TRUE(loadSceneText(std::string(R"({"name": "t", "objects": [{"name": "B",
            "transform": {"type": "RectTransform"},
            "components": [{"type": "TouchButton", "fields": {"key": )") +
                                  c.key + "}}]}]}")
                        .ok());
        EXPECT_EQ(world().find("B")->getComponent<TouchButton>()->key, c.want);
    }
    // An unknown name, two numbers refused as key codes, and a value of the wrong type.
    const std::vector<std::string> bad = {R"("jay")", "600", "-3", "true"};
    for (const std::string& k : bad) {
        SCOPED_TRACE(k);
        const auto error = loadSceneText(R"({"name": "t", "objects": [{"name": "B",
            "components": [{"type": "TouchButton", "fields": {"key": )" +
                                         k + "}}]}]}");
        ASSERT_FALSE(error.ok());
        // The error has to mention the field, so that whoever wrote the scene can find the value
        // at fault.
        EXPECT_NE(error.text().find("key"), std::string::npos) << error.text();
    }
}

}  // namespace
