// Pointer input through the event system: which control a press lands on, when a
// button clicks, and how a slider follows a drag. Screen pixels, origin bottom-left.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;
using testing_support::kStretch;
using testing_support::Layout;
using testing_support::UiProbe;

namespace {

// Corner at (100, 100), 200x50: covers x 100..300, y 100..150.
const Layout kFireButton{{0, 0}, {0, 0}, {0, 0}, {200, 50}, {100, 100}};

// Builds named buttons and counts their clicks, so a test can ask which of several stacked
// controls got a press. Loops that build controls for each case call freshWorld() first, because
// leftover controls could still catch the pointer and old counts would add to the new ones.
class EventSystemTest : public testing_support::UiTest {
protected:
    // A button with an image to be hit, counting its clicks under its name.
    Button& button(const std::string& name, Transform& parent, const Layout& l) {
        RectTransform& e = element(name, parent, l);
        e.sceneObject().addComponent<Image>();
        Button& b = e.sceneObject().addComponent<Button>();
        // The name is captured by value: callers pass string literals, so the std::string behind
        // the reference is a temporary that is gone before a click comes.
        b.onClick.addListener([this, name] { ++clicks[name]; });
        return b;
    }
    // Every object of the last case gone, so that none of it catches the next case's pointer.
    void freshWorld() {
        world().clearScene();
        clicks.clear();
        step();
    }
    std::map<std::string, int> clicks;
};

// Loads a button whose onClick is bound in the scene's JSON to poke on a UiProbe, then counts the
// probe's calls. The world is not cleared between cases, so wantPokes, counted from zero each
// time, relies on the load bringing a new probe.
TEST_F(EventSystemTest, ButtonClickCallsTheMethodTheSceneBindsIt) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // pressed at the first point, released at the last
        bool oneFrame;           // press and release fed before the same frame
        int wantPokes;
    };
    // The button covers x 100..300, so 350 is outside and 290 back inside. On a screen 600 pixels
    // high, y 475 from the bottom is 125 from the top, which would fall in 100..150 if y were read
    // the wrong way round.
    const std::vector<Case> cases = {
        {"pressed and released inside", {{150, 120}, {150, 120}}, false, 1},
        {"released outside", {{150, 120}, {350, 120}}, false, 0},
        {"pressed outside, released inside", {{50, 120}, {150, 120}}, false, 0},
        {"dragged off and back before release", {{150, 120}, {350, 120}, {290, 140}}, false, 1},
        {"tapped within one frame", {{150, 120}}, true, 1},
        // Where the button would be if y ran down from the top.
        {"the button's place mirrored top to bottom", {{150, 475}, {150, 475}}, false, 0},
    };
    const char* scene = R"({"name": "t", "objects": [
      {"id": "p", "components": [{"type": "UiProbe"}]},
      {"name": "HUD", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
       "children": [{"name": "Fire", "transform": {"type": "RectTransform", "fields": {
           "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 50],
           "anchoredPosition": [100, 100]}},
         "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
           {"target": {"ref": "p", "component": "UiProbe"}, "method": "poke"}]}}]}]}]})";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(loadSceneText(scene).ok());
        step();
        if (k.oneFrame) {
            // Position, press and release all arrive before one step, so the pointer is already up
            // again when the frame runs. A click worked out from the held state alone would miss
            // it.
            input().pointerPosition(k.path.front());
            input().pointerDown(0);
            input().pointerUp(0);
            step();
        } else {
            press(k.path.front());
            // Feeds the points strictly between press and release. Two points give none, as 1 + 1
            // < 2 fails; the three-point path gives just {350, 120}.
            for (std::size_t i = 1; i + 1 < k.path.size(); ++i) moveTo(k.path[i]);
            release(k.path.back());
        }
        step();
        const auto& calls = world().findObjectOfType<UiProbe>()->calls;
        EXPECT_EQ(static_cast<int>(calls.size()), k.wantPokes);
    }
}

// Two overlapping buttons on one canvas, clicked where both lie. Expecting 0 for both means the
// top one swallows the press without acting on it, which is different from letting it through to
// the bottom one.
TEST_F(EventSystemTest, OnlyTheTopmostControlUnderThePointerGetsThePress) {
    struct Case {
        const char* what;
        std::function<void(Button& top)> change;
        int wantBottom, wantTop;
    };
    const std::vector<Case> cases = {
        {"later sibling draws on top", [](Button&) {}, 0, 1},
        // Greyed out, but still drawn over the other.
        {"top not interactable blocks", [](Button& b) { b.interactable = false; }, 0, 0},
        {"top image lets the pointer through",
         [](Button& b) { b.getComponent<Image>()->raycastTarget = false; }, 1, 0},
        // Its image still covers the other button.
        {"top button switched off blocks", [](Button& b) { b.setEnabled(false); }, 0, 0},
        {"top object inactive is not there", [](Button& b) { b.sceneObject().setActive(false); }, 1,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        freshWorld();
        Canvas& c = canvas();
        button("bottom", c.transform(), kFireButton);
        // The top button covers x 200..400, so the click at x 250 lies within both rects, and
        // which one gets it depends on the change alone.
        Layout shifted = kFireButton;
        shifted.position = {200, 100};  // overlaps the bottom one on x 200..300
        k.change(button("top", c.transform(), shifted));
        click({250, 120});
        EXPECT_EQ(clicks["bottom"], k.wantBottom);
        EXPECT_EQ(clicks["top"], k.wantTop);
    }
}

// Both buttons fill the same rect, so nothing but the order of their canvases can decide the
// winner. The second is made later and wins a tie; 5 against 0, or 0 against -1, hands it to the
// first.
TEST_F(EventSystemTest, CanvasesStackBySortingOrderThenCreation) {
    struct Case {
        const char* what;
        int firstOrder, secondOrder;
        const char* wantWinner;
    };
    const std::vector<Case> cases = {
        {"equal orders: the later canvas is on top", 0, 0, "second"},
        {"a higher order wins though made first", 5, 0, "first"},
        {"a negative order sinks below", 0, -1, "first"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        freshWorld();
        Canvas& first = canvas("First");
        first.sortingOrder = k.firstOrder;
        button("first", first.transform(), kFireButton);
        Canvas& second = canvas("Second");
        second.sortingOrder = k.secondOrder;
        button("second", second.transform(), kFireButton);
        click({150, 120});
        EXPECT_EQ(clicks[k.wantWinner], 1);
        // The sum catches a click that reached the loser as well as the winner.
        EXPECT_EQ(clicks["first"] + clicks["second"], 1);
    }
}

// The top canvas covers the lower button with a stretched one. Where the change takes it out of
// play, the click must get through to the canvas below, not vanish.
TEST_F(EventSystemTest, AHiddenOrOffScreenCanvasIsNotHit) {
    struct Case {
        const char* what;
        std::function<void(Canvas& top)> change;
        int wantBelow, wantTop;
    };
    const std::vector<Case> cases = {
        {"shown", [](Canvas&) {}, 0, 1},
        {"object inactive", [](Canvas& c) { c.sceneObject().setActive(false); }, 1, 0},
        {"canvas switched off", [](Canvas& c) { c.setEnabled(false); }, 1, 0},
        // Drawn into a cockpit display, not onto the screen.
        {"camera texture", [](Canvas& c) { c.renderMode = RenderMode::CameraTexture; }, 1, 0},
        // Left open under another panel, it must not take that panel's clicks.
        {"a panel it hides under is shown",
         [this](Canvas& c) { c.hiddenWhileShown.push_back(&world().createObject("Panel")); }, 1, 0},
        {"the panel it hides under is hidden",
         [this](Canvas& c) {
             // Listed but inactive: what hides the canvas is the panel being shown, not its entry
             // in the list.
             SceneObject& panel = world().createObject("Panel");
             panel.setActive(false);
             c.hiddenWhileShown.push_back(&panel);
         },
         0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        freshWorld();
        Canvas& below = canvas("Below");
        button("below", below.transform(), kFireButton);
        Canvas& top = canvas("Top");
        top.sortingOrder = 1;
        button("top", top.transform(), kStretch);
        k.change(top);
        click({150, 120});
        EXPECT_EQ(clicks["below"], k.wantBelow);
        EXPECT_EQ(clicks["top"], k.wantTop);
    }
}

// With 0..10 across x 100..300, the value is (x - 100) / 200 * 10: x 150 gives 2.5, 250 gives 7.5,
// and 500 would give 20 but is held at 10.
TEST_F(EventSystemTest, SliderFollowsThePointerWhileHeld) {
    Canvas& c = canvas();
    // Covers x 100..300; the background image is what the pointer hits.
    RectTransform& e =
        element("Zoom", c.transform(), {{0, 0}, {0, 0}, {0, 0}, {200, 20}, {100, 100}});
    Slider& s = e.sceneObject().addComponent<Slider>();
    s.setMaxValue(10);
    // The image sits on a child, not on the slider's own object, so the press has to find its way
    // from the object hit up to the slider on the parent.
    element("Background", e, kStretch).sceneObject().addComponent<Image>();

    press({150, 110});
    EXPECT_FLOAT_EQ(s.value(), 2.5f) << "the press itself sets the value";
    moveTo({250, 300});
    EXPECT_FLOAT_EQ(s.value(), 7.5f) << "only the position along the slider counts";
    moveTo({500, 110});
    EXPECT_FLOAT_EQ(s.value(), 10) << "past the end holds the end";
    // The pointer is at x 500, well off the slider, so the answer comes from the press still being
    // held and not from what lies under it.
    EXPECT_TRUE(pointerOverUi()) << "a held slider keeps the pointer off the game";
    release({200, 110});
    EXPECT_FLOAT_EQ(s.value(), 5) << "where the pointer let go counts";
    moveTo({120, 110});
    EXPECT_FLOAT_EQ(s.value(), 5) << "no press, no change";
}

// The click falls at (150 - 100) / 200 = 0.25 across and (250 - 100) / 200 = 0.75 up. Directions
// that start at the right or the top read 1 minus that: 0.75 for right-to-left, 0.25 for
// top-to-bottom.
TEST_F(EventSystemTest, SliderDirectionDecidesWhichEndIsTheMinimum) {
    struct Case {
        SliderDirection direction;
        float want;  // pressed a quarter across and three quarters up
    };
    const std::vector<Case> cases = {
        {SliderDirection::LeftToRight, 0.25f},
        {SliderDirection::RightToLeft, 0.75f},
        {SliderDirection::BottomToTop, 0.75f},
        {SliderDirection::TopToBottom, 0.25f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.direction));
        freshWorld();
        Canvas& c = canvas();
        RectTransform& e =
            element("Slider", c.transform(), {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {100, 100}});
        e.sceneObject().addComponent<Image>();
        Slider& s = e.sceneObject().addComponent<Slider>();
        s.setDirection(k.direction);
        click({150, 250});
        EXPECT_FLOAT_EQ(s.value(), k.want);
    }
}

// A pause panel's Resume hides the panel and starts time in the frame of its click; the
// gun reading the press in that frame must still see the UI's press, not a trigger pull.
TEST_F(EventSystemTest, AClickThatTakesItsPanelAwayStaysTheUisForItsFrame) {
    for (const bool oneFrame : {true, false}) {
        SCOPED_TRACE(oneFrame ? "tapped within one frame" : "pressed, then released");
        freshWorld();
        Canvas& c = canvas();
        Button& resume = button("resume", c.transform(), kFireButton);
        resume.onClick.addListener([&resume] { resume.sceneObject().setActive(false); });
        if (oneFrame) {
            input().pointerPosition({150, 120});
            input().pointerDown(0);
            input().pointerUp(0);
            step();
        } else {
            press({150, 120});
            release({150, 120});
        }
        ASSERT_FALSE(resume.sceneObject().activeSelf()) << "clicked, the panel is gone";
        // The panel is inactive by now, so a fresh look under the pointer would find nothing; the
        // answer has to come from what the press landed on.
        EXPECT_TRUE(pointerOverUi()) << "the press of the click";
        step();
        EXPECT_FALSE(pointerOverUi()) << "the next frame, nothing is under the pointer";
        press({150, 120});
        EXPECT_FALSE(pointerOverUi()) << "a press where the panel was is the game's";
        // Lets go, so that no held press carries over into the next round.
        release({150, 120});
    }
}

// Moves the pointer with no button down: hovering is enough to count as over the UI. One scene
// serves all the cases, since none of them presses anything.
TEST_F(EventSystemTest, PointerOverUiOnlyOverGraphicsThatTakeThePointer) {
    Canvas& c = canvas();
    button("fire", c.transform(), kFireButton);
    // A crosshair the player shoots through.
    element("crosshair", c.transform()).sceneObject().addComponent<Image>().raycastTarget = false;
    struct Case {
        const char* what;
        Vec2 at;
        bool want;
    };
    const std::vector<Case> cases = {
        {"over the button", {150, 120}, true},
        {"over the crosshair", {400, 300}, false},
        {"over nothing", {600, 500}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        moveTo(k.at);
        EXPECT_EQ(pointerOverUi(), k.want);
    }
}

}  // namespace
