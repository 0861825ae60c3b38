// What a control shows: which state wins, which tint that is, how the pointer makes a
// control hovered, and how the tint blends on real time. Screen pixels, origin bottom-left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace engine::ui;
using testing_support::Layout;

namespace {

// Corner at (100, 100), 200x50.
const Layout kButton{{0, 0}, {0, 0}, {0, 0}, {200, 50}, {100, 100}};

// Compares channel by channel with a small tolerance, since a blend added up from float frame
// times need not land exactly on the expected colour.
void expectColorNear(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4);
    EXPECT_NEAR(got.g, want.g, 1e-4);
    EXPECT_NEAR(got.b, want.b, 1e-4);
    EXPECT_NEAR(got.a, want.a, 1e-4);
}

// Tests on this fixture drive real buttons with a pointer and stepped frames. The ControlStateRule
// tests call selectionState and tintFor directly and need no canvas.
class ControlStateTest : public testing_support::UiTest {
protected:
    // Buttons made in one test share a canvas, created on the first call, so they can overlap and
    // compete for the pointer. A later call adds a later sibling, which lies on top.
    Button& button(const std::string& name, const Layout& l = kButton) {
        if (!canvas_) canvas_ = &canvas();
        RectTransform& e = element(name, canvas_->transform(), l);
        e.sceneObject().addComponent<Image>();
        return e.sceneObject().addComponent<Button>();
    }
    // Stays null in tests that load their own canvas from scene text.
    Canvas* canvas_ = nullptr;
};

// The cases fix the order Disabled, Pressed, Selected, Highlighted, Normal. With all four flags
// true the answer is Pressed; taking acceptsPointer away turns it into Disabled.
TEST(ControlStateRule, TheStrongestStateWins) {
    struct Case {
        const char* what;
        bool acceptsPointer, pressed, selected, hovered;
        SelectionState want;
    };
    const Case cases[] = {
        {"nothing going on", true, false, false, false, SelectionState::Normal},
        {"pointer over it", true, false, false, true, SelectionState::Highlighted},
        {"focused", true, false, true, false, SelectionState::Selected},
        {"focused with the pointer over it", true, false, true, true, SelectionState::Selected},
        {"held down while focused and hovered", true, true, true, true, SelectionState::Pressed},
        {"held down after the pointer slid off", true, true, false, false, SelectionState::Pressed},
        {"greyed out, whatever else", false, true, true, true, SelectionState::Disabled},
        {"greyed out", false, false, false, false, SelectionState::Disabled},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(selectionState(k.acceptsPointer, k.pressed, k.selected, k.hovered), k.want);
    }
}

TEST(ControlStateRule, EachStateShowsItsOwnTint) {
    // Five different colours, so a state wired to the wrong field cannot pass by chance.
    ColorBlock colors;
    colors.normalColor = {1, 0, 0, 1};
    colors.highlightedColor = {0, 1, 0, 1};
    colors.pressedColor = {0, 0, 1, 1};
    colors.selectedColor = {1, 1, 0, 1};
    colors.disabledColor = {0, 1, 1, 0.5f};
    struct Case {
        SelectionState state;
        Color want;
    };
    const Case cases[] = {
        {SelectionState::Normal, colors.normalColor},
        {SelectionState::Highlighted, colors.highlightedColor},
        {SelectionState::Pressed, colors.pressedColor},
        {SelectionState::Selected, colors.selectedColor},
        {SelectionState::Disabled, colors.disabledColor},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.state));
        // An exact comparison is right here: the tint is picked from the block, not blended.
        EXPECT_EQ(tintFor(colors, k.state), k.want);
    }
}

TEST(ControlStateRule, EveryButtonShowsHoverPressAndDisabledUntold) {
    // The dark green plate of the game's panel buttons, drawn as the window clamps it.
    const Color plate{0.16f, 0.3f, 0.16f, 0.9f};
    // Clamps to 1 because a tint above 1 brightens only as far as the screen can show. Without it,
    // a change lost to clamping would count as visible.
    auto drawn = [&](SelectionState s) {
        const Color c = multiply(plate, tintFor(ColorBlock{}, s));
        return Color{std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f),
                     std::min(c.a, 1.0f)};
    };
    // Holds only if the default normal tint leaves each channel as it is.
    EXPECT_EQ(drawn(SelectionState::Normal), plate) << "a plain button keeps its own colour";
    for (SelectionState s : {SelectionState::Highlighted, SelectionState::Pressed,
                             SelectionState::Selected, SelectionState::Disabled}) {
        SCOPED_TRACE(static_cast<int>(s));
        const Color c = drawn(s);
        // Takes the largest change of the four channels, so one clearly changed channel is enough.
        // Green 0.3 under a tint of 1.2 becomes 0.36, a change of 0.06, which passes; a tint of
        // 1.1 gives 0.03 and would not.
        const float change = std::max({std::fabs(c.r - plate.r), std::fabs(c.g - plate.g),
                                       std::fabs(c.b - plate.b), std::fabs(c.a - plate.a)});
        EXPECT_GT(change, 0.05f) << "too close to the plate's own colour to see";
    }
    EXPECT_NE(drawn(SelectionState::Pressed), drawn(SelectionState::Highlighted))
        << "a press must show under the pointer that hovers";
}

TEST_F(ControlStateTest, OnlyTheTopmostControlUnderThePointerIsHovered) {
    Button& bottom = button("bottom");
    Layout shifted = kButton;
    shifted.position = {200, 100};  // overlaps the bottom one on x 200..300
    // The bottom button covers x 100 to 300 and this one 200 to 400, both at y 100 to 150. So x
    // 150, 250 and 350 hit the bottom one, both, and the top one.
    Button& top = button("top", shifted);
    struct Case {
        const char* what;
        Vec2 at;
        bool wantBottom, wantTop;
    };
    const std::vector<Case> cases = {
        {"over the bottom one only", {150, 120}, true, false},
        {"where they overlap", {250, 120}, false, true},
        {"over the top one only", {350, 120}, false, true},
        {"over nothing", {600, 500}, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        moveTo(k.at);
        EXPECT_EQ(bottom.hovered(), k.wantBottom);
        EXPECT_EQ(top.hovered(), k.wantTop);
    }
    // The loop left the pointer over nothing, so it goes back into the overlap before the top
    // button is hidden.
    moveTo({250, 120});
    top.sceneObject().setActive(false);
    // The pointer stays still here: hover must follow a change in the scene, not just pointer
    // movement.
    step();
    EXPECT_TRUE(bottom.hovered()) << "hidden, the top one uncovers the bottom one";
    EXPECT_FALSE(top.hovered());
}

TEST_F(ControlStateTest, TintBlendsOverTheFadeOnRealTimeEvenWhenTimeIsFrozen) {
    Button& b = button("Play");
    b.colors.fadeDuration = 0.1f;
    // Lets the button settle on its normal tint first, so the fade measured below has a known
    // start.
    step();
    expectColorNear(b.tint(), b.colors.normalColor);

    // With the scale at 0, a fade that ran on game time would stay at the normal colour and fail
    // both checks below.
    Time::setTimeScale(0);  // a menu over a paused game
    input().pointerPosition({150, 120});
    // Four frames of 0.0125 s make 0.05 s, half of the 0.1 s fade, hence the 0.5 in the blend
    // below.
    step(4, 0.0125);  // 0.05 s, counting the frame the pointer arrived in
    EXPECT_EQ(b.state(), SelectionState::Highlighted);
    expectColorNear(b.tint(), Color::lerp(b.colors.normalColor, b.colors.highlightedColor, 0.5f));
    // Brings the total to 0.1125 s, just past the end of the fade, so rounding can't leave it
    // short. The tint must stop at the highlight and not overshoot.
    step(5, 0.0125);
    expectColorNear(b.tint(), b.colors.highlightedColor);
}

TEST_F(ControlStateTest, NoFadeShowsTheStateAtOnceAndAShownControlDoesNotFadeIn) {
    Button& b = button("Play");
    // With no fade length there is nothing to blend over, so the full highlight has to show in the
    // frame the pointer arrives.
    b.colors.fadeDuration = 0;
    moveTo({150, 120});
    expectColorNear(b.tint(), b.colors.highlightedColor);

    // A long fade makes an unwanted blend easy to catch: the last tint shown was the highlight,
    // and one frame after reappearing the button must already have the full disabled tint.
    b.colors.fadeDuration = 1;
    b.sceneObject().setActive(false);
    // Changed while the button is hidden, so the new state is first shown when it comes back.
    b.interactable = false;
    step();
    b.sceneObject().setActive(true);
    step();
    expectColorNear(b.tint(), b.colors.disabledColor);
}

TEST_F(ControlStateTest, SceneFileSetsTintsAndNavigation) {
    // The highlight is given as three numbers to check that alpha defaults to 1, and its values
    // above 1 must load without being clamped.
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [
      {"name": "HUD", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
       "children": [{"name": "Fire", "transform": {"type": "RectTransform"},
         "components": [{"type": "Image"}, {"type": "Button", "fields": {
           "navigation": "None",
           "colors": {"highlightedColor": [1.2, 1.2, 1.2], "fadeDuration": 0}}}]}]}]})")
                    .ok());
    const auto* b = world().find("HUD/Fire")->getComponent<Button>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->navigation, NavigationMode::None);
    EXPECT_EQ(b->colors.highlightedColor, Color(1.2f, 1.2f, 1.2f, 1));
    EXPECT_EQ(b->colors.fadeDuration, 0);
    // Naming some tints under "colors" must not reset the others, so pressedColor still equals
    // that of a fresh ColorBlock.
    EXPECT_EQ(b->colors.pressedColor, ColorBlock{}.pressedColor) << "unset tints keep defaults";
}

TEST_F(ControlStateTest, BadStateFieldsInAFileAreRefusedWithTheirPath) {
    struct Case {
        const char* what;
        const char* fields;
        // Relative to the Button's fields; the shared front part is added when comparing.
        const char* wantPath;
        const char* wantMessage;
    };
    // Follows the scene text built below: object 0 is HUD, its child 0 is B, and component 1 is
    // the Button, after the Image. Moving any of these in the text means changing this path too.
    const std::string at = "/objects/0/children/0/components/1/fields/";
    const std::vector<Case> cases = {
        {"unknown navigation", R"({"navigation": "Explicit"})", "navigation",
         R"(expected one of "Automatic", "None")"},
        {"negative fade", R"({"colors": {"fadeDuration": -1}})", "colors/fadeDuration",
         "must not be negative"},
        {"misspelt tint", R"({"colors": {"hoverColor": [1, 1, 1]}})", "colors/hoverColor",
         "hoverColor"},
        {"short tint", R"({"colors": {"pressedColor": [1, 1]}})", "colors/pressedColor",
         "expected [r, g, b] or [r, g, b, a]"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string scene =
            std::string(R"({"name": "t", "objects": [{"name": "HUD", "transform": {"type": )"
                        R"("RectTransform"}, "components": [{"type": "Canvas"}], "children": [)"
                        R"({"name": "B", "transform": {"type": "RectTransform"}, "components": )"
                        R"([{"type": "Image"}, {"type": "Button", "fields": )") +
            k.fields + "}]}]}]}";
        DataResult error = loadSceneText(scene);
        // Must be fatal, because error() is read next and makes sense only for a failed load.
        ASSERT_FALSE(error.ok());
        EXPECT_EQ(error.error().jsonPath, at + k.wantPath);
        // The path must match exactly, but the message only has to contain the fragment; for the
        // misspelt tint that is the unknown name itself.
        EXPECT_NE(error.error().message.find(k.wantMessage), std::string::npos)
            << error.error().message;
    }
}

}  // namespace
