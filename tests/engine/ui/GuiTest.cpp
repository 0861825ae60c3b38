// The immediate-mode GUI driven from a component's onGUI(). GUI rects have the
// origin top-left and y down; the pointer is fed bottom-left, y up, on an 800x600 screen.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Gui.h"

using namespace engine;
using namespace engine::ui;

namespace {

// GUI x 100..300, y 100..150 down from the top.
const Rect kFire{100, 100, 200, 50};
// GUI x 100..300, y 300..320.
const Rect kThrottle{100, 300, 200, 20};

class DebugPanel : public Component {
public:
    int clicks = 0;
    float throttle = 0;
    void onGUI() override {
        if (Gui::button(kFire, "Fire")) ++clicks;
        throttle = Gui::horizontalSlider(kThrottle, throttle, 0, 10);
        Gui::label({10, 10, 100, 20}, "ammo 3");
    }
};

class GuiTest : public testing_support::UiTest {
protected:
    GuiTest() : panel(world().createObject("Panel").addComponent<DebugPanel>()) {}

    // Feeds a GUI point as the pointer position it is on screen.
    static Vec2 screen(Vec2 gui) { return {gui.x, kScreen.y - gui.y}; }

    DebugPanel& panel;
};

TEST_F(GuiTest, ButtonIsTrueOnceWhenPressedAndReleasedInside) {
    struct Case {
        const char* what;
        Vec2 pressAt, releaseAt;  // GUI pixels
        bool oneFrame;
        int wantClicks;
    };
    const std::vector<Case> cases = {
        {"inside, then inside", {150, 120}, {280, 140}, false, 1},
        {"released outside", {150, 120}, {150, 200}, false, 0},
        {"pressed outside", {150, 90}, {150, 120}, false, 0},
        {"tapped within one frame", {150, 120}, {150, 120}, true, 1},
        // The rect measured from the bottom instead of the top.
        {"at the unflipped place", {150, 480}, {150, 480}, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        panel.clicks = 0;
        if (k.oneFrame) {
            input().pointerPosition(screen(k.pressAt));
            input().pointerDown(0);
            input().pointerUp(0);
            step();
        } else {
            press(screen(k.pressAt));
            release(screen(k.releaseAt));
        }
        step(2);  // true in the release frame only
        EXPECT_EQ(panel.clicks, k.wantClicks);
    }
}

TEST_F(GuiTest, ButtonIsDrawnHeldWhileItsPressLasts) {
    press(screen({150, 120}));
    ASSERT_FALSE(Gui::commands().empty());
    EXPECT_TRUE(Gui::commands()[0].held);
    release(screen({150, 120}));
    step();
    EXPECT_FALSE(Gui::commands()[0].held);
}

TEST_F(GuiTest, CommandsHoldOneFrameOfCallsInOrder) {
    step(3);
    const auto& commands = Gui::commands();
    ASSERT_EQ(commands.size(), 3u) << "cleared before each GUI pass";
    EXPECT_EQ(commands[0].kind, GuiCommand::Kind::Button);
    EXPECT_EQ(commands[0].text, "Fire");
    EXPECT_EQ(commands[0].rect, kFire);
    EXPECT_EQ(commands[1].kind, GuiCommand::Kind::HorizontalSlider);
    EXPECT_EQ(commands[2].kind, GuiCommand::Kind::Label);
    EXPECT_EQ(commands[2].text, "ammo 3");
}

TEST_F(GuiTest, HorizontalSliderFollowsADragThatStartedOnIt) {
    press(screen({150, 310}));
    EXPECT_FLOAT_EQ(panel.throttle, 2.5f);
    moveTo(screen({250, 500}));
    EXPECT_FLOAT_EQ(panel.throttle, 7.5f) << "only x counts once the drag is on";
    moveTo(screen({900, 500}));
    EXPECT_FLOAT_EQ(panel.throttle, 10);
    release(screen({200, 310}));
    EXPECT_FLOAT_EQ(panel.throttle, 5);
    moveTo(screen({120, 310}));
    EXPECT_FLOAT_EQ(panel.throttle, 5) << "no press, no change";
    press(screen({120, 200}));
    moveTo(screen({120, 310}));
    EXPECT_FLOAT_EQ(panel.throttle, 5) << "a press that began elsewhere does not drag it";
}

}  // namespace
