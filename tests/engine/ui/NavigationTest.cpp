// Keyboard and gamepad focus: where the arrows, the d-pad and the stick take it, which
// controls it skips, how a modal canvas fences it in, what Enter and "a" do, and how a
// held direction repeats. Screen pixels, origin bottom-left, y up.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;
using testing_support::kStretch;
using testing_support::Layout;

namespace {

// ---- the rules on their own -----------------------------------------------------------

TEST(NavigationRule, PicksAheadPreferringTheCone) {
    struct Case {
        const char* what;
        MoveDirection direction;
        std::vector<Vec2> points;  // seen from the origin
        int want;
    };
    // The cone's edge lies somewhere between 27 degrees off the direction, where {100, 50} counts
    // as inside and wins by being nearer, and 50 degrees, where {100, 120} loses to a point more
    // than three times as far. A point exactly level, such as {0, 100} for Right, is not ahead; -1
    // means there is none.
    const std::vector<Case> cases = {
        {"straight ahead beats nearer but far off to the side",
         MoveDirection::Right,
         {{500, 0}, {100, 120}},
         0},
        {"the nearer of two in the cone", MoveDirection::Right, {{300, 0}, {100, 50}}, 1},
        {"off to the side when nothing lies in the cone",
         MoveDirection::Right,
         {{100, 150}, {50, 300}},
         0},
        {"level with it or behind is not ahead", MoveDirection::Right, {{-100, 0}, {0, 100}}, -1},
        {"up is y up", MoveDirection::Up, {{0, -100}, {0, 100}}, 1},
        {"no direction", MoveDirection::None, {{100, 0}}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(pickInDirection({0, 0}, k.direction, k.points), k.want);
    }
}

// step() takes the direction newly pressed this frame, the set now held, and the seconds passed. A
// new press moves at once; after that, half a second is enough for a repeat, and it follows the
// last press alone. Down's release therefore ends the repeat even with up still in the set.
TEST(NavigationRule, OnlyTheLastDirectionPressedRepeats) {
    MoveRepeater r;
    const DirectionSet up = directionBit(MoveDirection::Up);
    const DirectionSet down = directionBit(MoveDirection::Down);
    EXPECT_EQ(r.step(MoveDirection::Up, up, 0.01f), MoveDirection::Up);
    EXPECT_EQ(r.step(MoveDirection::Down, up | down, 0.01f), MoveDirection::Down)
        << "a second arrow pressed while the first is held moves at once";
    EXPECT_EQ(r.step(MoveDirection::None, up | down, 0.5f), MoveDirection::Down)
        << "and it is the one that repeats";
    EXPECT_EQ(r.step(MoveDirection::None, up, 0.5f), MoveDirection::None)
        << "letting go of it stops the repeat, though the first is still held";
}

// ---- through the event system ----------------------------------------------------------

class NavigationTest : public testing_support::UiTest {
protected:
    EventSystem& events() { return *rt().service<EventSystem>(); }

    // A 100x50 button with its corner at `corner`, counting its clicks under its name.
    Button& button(const std::string& name, Transform& parent, Vec2 corner) {
        RectTransform& e = element(name, parent, {{0, 0}, {0, 0}, {0, 0}, {100, 50}, corner});
        e.sceneObject().addComponent<Image>();
        Button& b = e.sceneObject().addComponent<Button>();
        b.onClick.addListener([this, name] { ++clicks[name]; });
        return b;
    }
    // Three rows of three: r0 is the top row, c0 the left column.
    void grid() {
        // Corners are at x 100, 250, 400 and y 400, 300, 200, so r1c1 covers 250..350 by 300..350
        // and its neighbours sit straight along the axes from it. A row's y falls as r grows
        // because the screen's y runs up.
        Canvas& c = canvas("Menu");
        menu = &c;
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                const std::string name = "r" + std::to_string(r) + "c" + std::to_string(col);
                cells[name] =
                    &button(name, c.transform(), {100.0f + 150.0f * col, 400.0f - 100.0f * r});
            }
    }
    std::string focused() {
        Selectable* s = events().selected();
        return s ? s->sceneObject().name() : "none";
    }
    void focus(const std::string& name) {
        // at() throws on a misspelt name, where [] would add a null entry and quietly clear the
        // focus instead.
        events().setSelected(cells.at(name));
        step();
    }
    // One frame down, one frame up.
    void tap(KeyCode k) {
        // The release gets a frame of its own, so that tapping the same key again counts as a new
        // press and not as one long hold.
        input().keyDown(k);
        step();
        input().keyUp(k);
        step();
    }
    void tapPad(const char* b) {
        input().gamepadButton(b, true);
        step();
        input().gamepadButton(b, false);
        step();
    }
    void pushStick(Vec2 v) {
        // Both axes are set before the step, so a slanted push arrives whole and not as two moves.
        // Negative y is down. Going back to the middle for a frame ends the hold, so one push is
        // one move.
        input().gamepadAxis("leftx", v.x);
        input().gamepadAxis("lefty", v.y);
        step();
        input().gamepadAxis("leftx", 0);
        input().gamepadAxis("lefty", 0);
        step();
    }

    Canvas* menu = nullptr;
    // Plain pointers to components that live in the world. They go stale when the scene is
    // cleared, so a test that clears it must empty and refill the map before using it.
    std::map<std::string, Button*> cells;
    std::map<std::string, int> clicks;
};

// With nothing focused there is no place to move from, so the first press picks a control whatever
// way it points: even left and up land on r0c0. The focus is cleared before each case so that its
// press is a first one.
TEST_F(NavigationTest, FocusStartsOnNothingAndTheFirstMoveTakesTheTopLeft) {
    grid();
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const std::vector<Case> cases = {
        {"down arrow", [this] { tap(KeyCode::DownArrow); }},
        {"right arrow", [this] { tap(KeyCode::RightArrow); }},
        {"left arrow, pointing away from it", [this] { tap(KeyCode::LeftArrow); }},
        {"d-pad up", [this] { tapPad("dpup"); }},
        {"stick down",
         [this] {
             pushStick({0, -1});
         }},
    };
    step();
    EXPECT_EQ(focused(), "none");
    EXPECT_FALSE(cells["r0c0"]->selected());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        events().setSelected(nullptr);
        step();
        k.press();
        EXPECT_EQ(focused(), "r0c0");
        EXPECT_TRUE(cells["r0c0"]->selected());
    }
}

// A panel's main action, when it names itself, is where the first press lands instead.
TEST_F(NavigationTest, AControlMarkedFocusFirstTakesTheFirstFocus) {
    grid();
    cells["r2c1"]->focusFirst = true;
    step();
    tap(KeyCode::UpArrow);
    EXPECT_EQ(focused(), "r2c1");
    tap(KeyCode::UpArrow);
    EXPECT_EQ(focused(), "r1c1") << "and from there the arrows move as usual";
    // Out of reach, it gives way to the top-left again.
    cells["r2c1"]->interactable = false;
    events().setSelected(nullptr);
    step();
    tap(KeyCode::DownArrow);
    EXPECT_EQ(focused(), "r0c0");
}

TEST_F(NavigationTest, ArrowsMoveToTheNeighbourAndStopAtTheEdges) {
    grid();
    struct Case {
        const char* from;
        KeyCode key;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"r1c1", KeyCode::UpArrow, "r0c1"},
        {"r1c1", KeyCode::DownArrow, "r2c1"},
        {"r1c1", KeyCode::LeftArrow, "r1c0"},
        {"r1c1", KeyCode::RightArrow, "r1c2"},
        {"r0c2", KeyCode::DownArrow, "r1c2"},
        {"r2c0", KeyCode::RightArrow, "r2c1"},
        // Nothing that way: the focus stays.
        {"r0c0", KeyCode::UpArrow, "r0c0"},
        {"r0c0", KeyCode::LeftArrow, "r0c0"},
        {"r2c2", KeyCode::DownArrow, "r2c2"},
        {"r2c2", KeyCode::RightArrow, "r2c2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " key " + std::to_string(static_cast<int>(k.key)));
        focus(k.from);
        tap(k.key);
        EXPECT_EQ(focused(), k.want);
        // When the focus had nowhere to go, from and want name the same cell, which is still
        // selected; the second half exempts it. The std::string makes this compare the text and
        // not two char pointers.
        EXPECT_FALSE(cells[k.from]->selected() && k.from != std::string(k.want))
            << "the control left behind is no longer selected";
    }
}

// The stick's larger axis decides: {0.4, -0.8} goes down, not right. A push of 0.45 is still
// within the dead zone and leaves the focus on r1c1, while 0.9 moves it.
TEST_F(NavigationTest, DpadAndStickMoveAsTheArrowsDo) {
    grid();
    struct Case {
        const char* what;
        std::function<void()> press;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"d-pad right", [this] { tapPad("dpright"); }, "r1c2"},
        {"d-pad up", [this] { tapPad("dpup"); }, "r0c1"},
        {"stick left",
         [this] {
             pushStick({-0.9f, 0});
         },
         "r1c0"},
        {"stick mostly down, a little right",
         [this] {
             pushStick({0.4f, -0.8f});
         },
         "r2c1"},
        {"stick inside its dead zone",
         [this] {
             pushStick({0.45f, 0});
         },
         "r1c1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        focus("r1c1");
        k.press();
        EXPECT_EQ(focused(), k.want);
    }
}

// Steps right from r1c0. When the middle cell is out of reach the search goes on past it to r1c2,
// and where the whole canvas is out of reach the starting cell loses the focus as well.
TEST_F(NavigationTest, ControlsOutOfReachAreSkipped) {
    struct Case {
        const char* what;
        std::function<void(Button& middle)> change;
        const char* want;  // from r1c0, one step right; a display canvas holds no focus at all
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Button&) {}, "r1c1"},
        {"greyed out", [](Button& b) { b.interactable = false; }, "r1c2"},
        {"hidden", [](Button& b) { b.sceneObject().setActive(false); }, "r1c2"},
        {"kept out of focus", [](Button& b) { b.navigation = NavigationMode::None; }, "r1c2"},
        {"under a panel drawn over it",
         [this](Button&) {
             // Covers x 240..360 and y 290..360, ten pixels beyond r1c1 on every side and clear of
             // its neighbours, which end at x 200 and begin at x 400. Being added last, it is
             // drawn over the grid.
             element("Panel", menu->transform(), {{0, 0}, {0, 0}, {0, 0}, {120, 70}, {240, 290}})
                 .sceneObject()
                 .addComponent<Image>();
         },
         "r1c2"},
        {"under a panel the pointer passes through",
         [this](Button&) {
             element("Glass", menu->transform(), {{0, 0}, {0, 0}, {0, 0}, {120, 70}, {240, 290}})
                 .sceneObject()
                 .addComponent<Image>()
                 .raycastTarget = false;
         },
         "r1c1"},
        {"on a canvas drawn into a camera's texture",
         [this](Button&) { menu->renderMode = RenderMode::CameraTexture; }, "none"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        world().clearScene();
        cells.clear();
        step();
        grid();
        k.change(*cells["r1c1"]);
        events().setSelected(cells["r1c0"]);
        tap(KeyCode::RightArrow);
        EXPECT_EQ(focused(), k.want);
    }
}

// The step after the change gives the event system a frame to notice it. After that the old place
// is forgotten: right from r1c1 would be r1c2, but the move lands on the top-left cell.
TEST_F(NavigationTest, AFocusedControlThatDropsOutOfReachLosesTheFocus) {
    grid();
    focus("r1c1");
    cells["r1c1"]->interactable = false;
    step();
    EXPECT_EQ(focused(), "none");
    EXPECT_FALSE(cells["r1c1"]->selected());
    tap(KeyCode::RightArrow);
    EXPECT_EQ(focused(), "r0c0") << "the next move picks afresh, not from where it was";
}

// Opens a dialog over a focused menu, moves about in it, confirms, and closes it. The fence holds
// only while the dialog is shown: an inactive modal canvas leaves the grid its focus, and closing
// the dialog hands the grid back.
TEST_F(NavigationTest, AModalCanvasKeepsTheFocusInside) {
    grid();
    Canvas& dialog = canvas("Confirm");
    dialog.modal = true;
    dialog.sortingOrder = 1;
    // Bottom right, clear of the grid, so only the modal rule keeps the grid out.
    button("Yes", dialog.transform(), {520, 60});
    button("No", dialog.transform(), {660, 60});
    dialog.sceneObject().setActive(false);
    focus("r1c1");
    EXPECT_FALSE(events().modalShown());

    dialog.sceneObject().setActive(true);
    step();
    EXPECT_TRUE(events().modalShown());
    EXPECT_EQ(focused(), "none") << "the menu under the dialog lets go";
    tap(KeyCode::UpArrow);
    EXPECT_EQ(focused(), "Yes");
    tap(KeyCode::RightArrow);
    EXPECT_EQ(focused(), "No");
    tap(KeyCode::UpArrow);
    EXPECT_EQ(focused(), "No") << "the grid above is out of reach";
    tap(KeyCode::Return);
    EXPECT_EQ(clicks["No"], 1);

    dialog.sceneObject().setActive(false);
    // No frame runs between closing and the tap, so the tap itself has to let go of No and then
    // pick afresh, landing on r0c0 although the arrow points down.
    tap(KeyCode::DownArrow);
    EXPECT_FALSE(events().modalShown());
    EXPECT_EQ(focused(), "r0c0");
}

TEST_F(NavigationTest, EnterAndTheAButtonClickTheFocusedButton) {
    grid();
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const std::vector<Case> cases = {
        {"return", [this] { tap(KeyCode::Return); }},
        {"keypad enter", [this] { tap(KeyCode::KeypadEnter); }},
        {"pad a", [this] { tapPad("a"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clicks.clear();
        events().setSelected(nullptr);
        k.press();
        EXPECT_TRUE(clicks.empty()) << "nothing focused, nothing clicked";
        focus("r2c1");
        k.press();
        EXPECT_EQ(clicks["r2c1"], 1);
        // The lookup above adds r2c1 if it was missing, so a size of 1 means no other button was
        // clicked.
        EXPECT_EQ(clicks.size(), 1u);
    }
    clicks.clear();
    // r2c1 still has the focus from the last round, so space does have a button it could click.
    tap(KeyCode::Space);
    EXPECT_TRUE(clicks.empty()) << "other keys do not click";
}

// A time scale of 0 stops game time, so a repeat counted on it would never come due. The stick is
// held in 10 ms frames and the focused row read off at chosen moments.
TEST_F(NavigationTest, AHeldStickRepeatsOnRealTimeWhileTheGameIsFrozen) {
    Canvas& c = canvas("List");
    std::vector<Button*> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(&button("row" + std::to_string(i), c.transform(), {100, 550.0f - 45 * i}));
    events().setSelected(rows[0]);
    Time::setTimeScale(0);  // a pause menu
    auto row = [&] {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->selected()) return static_cast<int>(i);
        return -1;
    };
    // Moves are due at 0, 0.4, 0.52, 0.64 ... s of holding; each check sits clear of them.
    struct Check {
        double heldSeconds;
        int wantRow;
    };
    // The first wait is 0.4 s and later ones 0.12 s, so by 0.98 moves have come at 0, 0.4, 0.52,
    // 0.64, 0.76 and 0.88: row 6. The times must rise, as the held time carries over from one
    // check to the next.
    const Check checks[] = {{0.01, 1}, {0.3, 1},  {0.45, 2}, {0.5, 2},
                            {0.55, 3}, {0.62, 3}, {0.67, 4}, {0.98, 6}};
    input().gamepadAxis("lefty", -1);
    double held = 0;
    for (const Check& k : checks) {
        // Summing 0.01 drifts by rounding; without the small margin, a sum just short of its
        // target would run an extra frame.
        while (held < k.heldSeconds - 1e-9) {
            step(1, 0.01);
            held += 0.01;
        }
        SCOPED_TRACE(k.heldSeconds);
        EXPECT_EQ(row(), k.wantRow);
    }
    input().gamepadAxis("lefty", 0);
    step(1, 0.01);
    input().gamepadAxis("lefty", -1);
    step(1, 0.01);
    EXPECT_EQ(row(), 7) << "back to the middle and out again moves at once";
}

// An arrow along the slider's axis changes its value and keeps the focus there. A step is a tenth
// of the range, 2 in 0..20, or 1 with whole numbers. Pointing towards the maximum adds, so right
// on a right-to-left slider goes from 10 to 8.
TEST_F(NavigationTest, ArrowsAlongAFocusedSliderStepItsValue) {
    struct Case {
        const char* what;
        SliderDirection runs;
        bool whole;
        KeyCode key;
        float want;  // from 10 in 0..20
    };
    const std::vector<Case> cases = {
        {"right along left-to-right", SliderDirection::LeftToRight, false, KeyCode::RightArrow, 12},
        {"left along left-to-right", SliderDirection::LeftToRight, false, KeyCode::LeftArrow, 8},
        {"right along right-to-left", SliderDirection::RightToLeft, false, KeyCode::RightArrow, 8},
        {"up along bottom-to-top", SliderDirection::BottomToTop, false, KeyCode::UpArrow, 12},
        {"up along top-to-bottom", SliderDirection::TopToBottom, false, KeyCode::UpArrow, 8},
        {"whole numbers step by one", SliderDirection::LeftToRight, true, KeyCode::RightArrow, 11},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        world().clearScene();
        step();
        Canvas& c = canvas();
        RectTransform& e =
            element("Volume", c.transform(), {{0, 0}, {0, 0}, {0, 0}, {200, 40}, {100, 100}});
        e.sceneObject().addComponent<Image>();
        Slider& s = e.sceneObject().addComponent<Slider>();
        s.setMaxValue(20);
        s.setValue(10);
        s.setWholeNumbers(k.whole);
        s.setDirection(k.runs);
        events().setSelected(&s);
        tap(k.key);
        EXPECT_FLOAT_EQ(s.value(), k.want);
        EXPECT_EQ(events().selected(), &s);
    }
}

// The slider runs left to right, so up is across it and moves the focus as it would from a button.
// Back is centred straight above, at x 200 like the slider, and the value must stay as it was.
TEST_F(NavigationTest, ArrowsAcrossASliderLeaveIt) {
    Canvas& c = canvas();
    RectTransform& e =
        element("Volume", c.transform(), {{0, 0}, {0, 0}, {0, 0}, {200, 40}, {100, 100}});
    e.sceneObject().addComponent<Image>();
    Slider& s = e.sceneObject().addComponent<Slider>();
    s.setValue(0.5f);
    Button& back = button("Back", c.transform(), {150, 300});
    events().setSelected(&s);
    tap(KeyCode::UpArrow);
    EXPECT_EQ(events().selected(), &back);
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
}

}  // namespace
