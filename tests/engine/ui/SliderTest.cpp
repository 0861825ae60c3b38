// The slider's value rules: always inside [min, max], whole when asked, and
// onValueChanged only when the stored value really changes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;
using testing_support::expectRectNear;
using testing_support::kStretch;
using testing_support::UiProbe;

namespace {

// Checks how a slider settles its value, when it notifies, and how it places its fill and handle.
// Most tests get a slider from the helper, which sets range, rounding and start value and only
// then attaches a listener that appends to a shared list; a test changes the slider and compares
// value and list. Because that list outlives each slider, loops over cases must clear it. The
// remaining tests load sliders from scene text, where a bound probe component records the calls in
// place of the listener.
class SliderTest : public testing_support::UiTest {
protected:
    // A 200x20 slider with its corner at (100, 100), counting notifications from now on.
    Slider& slider(float min, float max, float value = 0, bool whole = false) {
        Canvas& c = canvas();
        RectTransform& e =
            element("Slider", c.transform(), {{0, 0}, {0, 0}, {0, 0}, {200, 20}, {100, 100}});
        Slider& s = e.sceneObject().addComponent<Slider>();
        // Max first: raising the minimum above the old maximum would drag it along.
        s.setMaxValue(max);
        // This order suits negative ranges too. For -10 to -5, setting the maximum first pulls the
        // default minimum of 0 down to -5, and the minimum then moves on to -10 without touching
        // the maximum.
        s.setMinValue(min);
        s.setWholeNumbers(whole);
        // Set after the range and the rounding mode, so the start value is already settled by the
        // rules under test when the case begins.
        s.setValue(value);
        // Attached last: the setters above may change the value, and those changes must not count
        // as notifications.
        s.onValueChanged.addListener([this](float v) { notified.push_back(v); });
        return s;
    }
    std::vector<float> notified;
};

// Rounding comes first and clamping last. In the range 0.2 to 0.8, 0.6 rounds to 1 and is then cut
// to 0.8; clamping first would leave 1, outside the range. A tie such as 2.5 becomes 3, not the
// even neighbour 2.
TEST_F(SliderTest, SetValueStaysInRangeAndNotifiesOnlyOnChange) {
    struct Case {
        const char* what;
        float min, max, start;
        bool whole;
        float set, want;
        bool notifies;
    };
    const std::vector<Case> cases = {
        {"inside", 0, 1, 0, false, 0.25f, 0.25f, true},
        {"above", 0, 1, 0, false, 1.5f, 1, true},
        {"below, already at the minimum", 0, 1, 0, false, -3, 0, false},
        {"below, from the middle", 0, 1, 0.5f, false, -3, 0, true},
        {"the same value again", 0, 1, 0.5f, false, 0.5f, 0.5f, false},
        {"whole numbers round", 0, 10, 0, true, 3.6f, 4, true},
        {"halves round away from zero", 0, 10, 0, true, 2.5f, 3, true},
        {"rounding stays inside a range without whole numbers", 0.2f, 0.8f, 0.2f, true, 0.6f, 0.8f,
         true},
        {"negative range", -10, -5, -10, false, 0, -5, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        notified.clear();
        Slider& s = slider(k.min, k.max, k.start, k.whole);
        s.setValue(k.set);
        EXPECT_FLOAT_EQ(s.value(), k.want);
        // Comparing the whole list checks the count and the argument together: the listener gets
        // the stored value, not the requested one, so setting 1.5 on a 0 to 1 slider must report
        // 1.
        EXPECT_EQ(notified, k.notifies ? std::vector<float>{k.want} : std::vector<float>{});
    }
}

// Only the notification is skipped; the range still applies, so 12 is stored as 10.
TEST_F(SliderTest, SetValueWithoutNotifyClampsSilently) {
    Slider& s = slider(0, 10, 5);
    s.setValueWithoutNotify(12);
    EXPECT_FLOAT_EQ(s.value(), 10);
    EXPECT_TRUE(notified.empty());
}

// A setter may move both bounds and the value but must notify at most once. With 0 to 10 and a
// value of 5, setMinValue(20) lifts the maximum to 20 and the value to 20, and reports one change.
// Where the value already fits, as with a new maximum of 8, there is no notification.
TEST_F(SliderTest, ChangingTheRangeReclampsAndNotifiesOnce) {
    struct Case {
        const char* what;
        float start;
        std::function<void(Slider&)> change;
        float wantValue, wantMin, wantMax;
        int notifications;
    };
    const std::vector<Case> cases = {
        {"max below the value", 5, [](Slider& s) { s.setMaxValue(3); }, 3, 0, 3, 1},
        {"min above the value", 5, [](Slider& s) { s.setMinValue(7); }, 7, 7, 10, 1},
        {"max still above the value", 5, [](Slider& s) { s.setMaxValue(8); }, 5, 0, 8, 0},
        // The last bound set wins: the maximum moves up with the minimum.
        {"min above the max", 5, [](Slider& s) { s.setMinValue(20); }, 20, 20, 20, 1},
        {"max below the min", 5, [](Slider& s) { s.setMaxValue(-1); }, -1, -1, -1, 1},
        {"whole numbers switched on", 2.4f, [](Slider& s) { s.setWholeNumbers(true); }, 2, 0, 10,
         1},
        {"whole numbers on a whole value", 2, [](Slider& s) { s.setWholeNumbers(true); }, 2, 0, 10,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Slider& s = slider(0, 10, k.start);
        // Cleared after the slider is built, which drops what the previous case recorded.
        notified.clear();
        k.change(s);
        EXPECT_FLOAT_EQ(s.value(), k.wantValue);
        EXPECT_FLOAT_EQ(s.minValue(), k.wantMin);
        EXPECT_FLOAT_EQ(s.maxValue(), k.wantMax);
        EXPECT_EQ(static_cast<int>(notified.size()), k.notifications);
    }
}

// Reading gives (value - min) / (max - min), so -1 in -4 to 0 is 3 / 4 = 0.75. Setting goes the
// other way, 10 + 0.25 * 10 = 12.5, after limiting the input to 0 to 1.
TEST_F(SliderTest, NormalizedValueMapsTheRangeToZeroToOne) {
    struct Case {
        const char* what;
        float min, max, value;
        float wantNormalized;
        float setNormalized, wantValue;
    };
    const std::vector<Case> cases = {
        {"offset range", 10, 20, 15, 0.5f, 0.25f, 12.5f},
        {"negative range", -4, 0, -1, 0.75f, 0, -4},
        {"set above 1 is clamped", 10, 20, 10, 0, 2, 20},
        {"set below 0 is clamped", 10, 20, 20, 1, -1, 10},
        // No span to divide: reads 0 and every setting lands on the one value there is.
        {"empty range", 3, 3, 3, 0, 0.7f, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Slider& s = slider(k.min, k.max, k.value);
        // Read before the set below, so wantNormalized belongs to the case's starting value and
        // not to setNormalized.
        EXPECT_FLOAT_EQ(s.normalizedValue(), k.wantNormalized);
        s.setNormalizedValue(k.setNormalized);
        EXPECT_FLOAT_EQ(s.value(), k.wantValue);
    }
}

// NaN compares false with everything, so a clamp built on comparisons could let it through, and an
// infinite maximum would leave no usable span to normalize by. Both calls must leave value and
// range as they were.
TEST_F(SliderTest, NonFiniteValuesAreReportedAndIgnored) {
    Slider& s = slider(0, 10, 5);
    s.setValue(std::nanf(""));
    s.setMaxValue(INFINITY);
    EXPECT_FLOAT_EQ(s.value(), 5);
    EXPECT_FLOAT_EQ(s.maxValue(), 10);
    EXPECT_TRUE(notified.empty());
    // The whole log is compared, so the lines must come in call order and building the slider must
    // log nothing.
    EXPECT_EQ(log().lines(),
              (std::vector<std::string>{
                  "wildshot: Slider on 'Slider': ignored the value NaN, which is not a finite "
                  "number",
                  "wildshot: Slider on 'Slider': ignored maxValue Infinity, which is not a finite "
                  "number"}));
}

// Clamping each field as it is read would cut 50 to whatever maximum held at that moment, before
// the file's 100 arrived. Crossed bounds also differ from the setters: here 100 and 0 are swapped
// into 0 to 100 and 40 survives, whereas with setters the last bound set would win.
TEST_F(SliderTest, FileValuesAreSettledTogetherWhateverTheirOrder) {
    struct Case {
        const char* what;
        const char* fields;
        bool active;
        float wantMin, wantMax, wantValue;
        const char* wantLog;  // "" for none
    };
    const std::vector<Case> cases = {
        {"value above the max", R"("value": 150, "maxValue": 100)", true, 0, 100, 100, ""},
        {"value inside a raised max", R"("value": 50, "maxValue": 100)", true, 0, 100, 50, ""},
        {"default value below a raised min", R"("minValue": 10, "maxValue": 20)", true, 10, 20, 10,
         ""},
        {"whole numbers round the file value",
         R"("maxValue": 10, "value": 2.6, "wholeNumbers": true)", true, 0, 10, 3, ""},
        {"min above max is swapped and reported", R"("minValue": 100, "maxValue": 0, "value": 40)",
         true, 0, 100, 40,
         "wildshot: Slider on 'Health': minValue 100 is above maxValue 0; using them the other "
         "way round"},
        // Never woken, yet it reads inside its range.
        {"inactive object", R"("value": 150, "maxValue": 100)", false, 0, 100, 100, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string scene =
            std::string(R"({"name": "t", "objects": [
              {"id": "p", "components": [{"type": "UiProbe"}]},
              {"name": "HUD", "transform": {"type": "RectTransform"},
               "components": [{"type": "Canvas"}],
               "children": [{"name": "Health", "active": )") +
            (k.active ? "true" : "false") + R"(, "transform": {"type": "RectTransform"},
                 "components": [{"type": "Slider", "fields": {)" +
            k.fields + R"(, "onValueChanged": [{"target": {"ref": "p", "component": "UiProbe"},
                                                "method": "setLevel"}]}}]}]}]})";
        ASSERT_TRUE(loadSceneText(scene).ok());
        SceneObject* health = nullptr;
        // Goes through the full object list by name, so the inactive slider is looked up in the
        // same way as the active ones.
        for (const auto& o : world().objects())
            if (o->name() == "Health") health = o.get();
        ASSERT_NE(health, nullptr);
        const Slider& s = *health->getComponent<Slider>();
        EXPECT_FLOAT_EQ(s.minValue(), k.wantMin);
        EXPECT_FLOAT_EQ(s.maxValue(), k.wantMax);
        EXPECT_FLOAT_EQ(s.value(), k.wantValue);
        // Settling 150 down to 100 alters the number from the file, but the bound method must not
        // hear of it.
        EXPECT_TRUE(world().findObjectOfType<UiProbe>()->calls.empty()) << "loading is no change";
        // Cases without an expected line skip the log check; they do not require the log to be
        // silent.
        if (*k.wantLog) {
            EXPECT_TRUE(log().contains(k.wantLog));
        }
    }
}

// The second call stores the same 4, so the probe is called once. The expected text uses
// std::to_string just as the probe does, which gives "level 4.000000".
TEST_F(SliderTest, BoundMethodGetsTheNewValue) {
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [
      {"id": "p", "components": [{"type": "UiProbe"}]},
      {"name": "HUD", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
       "children": [{"name": "Zoom", "transform": {"type": "RectTransform"},
         "components": [{"type": "Slider", "fields": {"minValue": 1, "maxValue": 8,
           "onValueChanged": [{"target": {"ref": "p", "component": "UiProbe"},
                               "method": "setLevel"}]}}]}]}]})")
                    .ok());
    Slider& s = *world().findObjectOfType<Slider>();
    s.setValue(4);
    s.setValue(4);
    EXPECT_EQ(world().findObjectOfType<UiProbe>()->calls,
              (std::vector<std::string>{"level " + std::to_string(4.0f)}));
}

// At 25 of 0 to 100 the fraction is 0.25, measured from the end where the direction starts.
// RightToLeft therefore fills from 0.75 to 1: x = 100 + 0.75 * 200 = 250, width 50. TopToBottom
// does the same in y: 100 + 0.75 * 20 = 115, height 5.
TEST_F(SliderTest, FillAndHandleFollowTheValueAlongTheDirection) {
    struct Case {
        SliderDirection direction;
        Vec2 fillMin, fillMax, handleAt;
        Rect fillPixels;  // the slider covers (100, 100, 200, 20)
    };
    const std::vector<Case> cases = {
        {SliderDirection::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0.5f}, {100, 100, 50, 20}},
        {SliderDirection::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0.5f}, {250, 100, 50, 20}},
        {SliderDirection::BottomToTop, {0, 0}, {1, 0.25f}, {0.5f, 0.25f}, {100, 100, 200, 5}},
        {SliderDirection::TopToBottom, {0, 0.75f}, {1, 1}, {0.5f, 0.75f}, {100, 115, 200, 5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.direction));
        Slider& s = slider(0, 100, 0);
        // The fill stretches over the whole slider until the value trims it; the handle
        // starts centred, and only the slider's own axis may move.
        RectTransform& fill = element("Fill", s.transform(), kStretch);
        RectTransform& handle = element("Handle", s.transform());
        // Both parts are hooked up before the direction and value are set, so those calls have
        // something to move.
        s.fillRect = &fill;
        s.handleRect = &handle;
        s.setDirection(k.direction);
        s.setValue(25);
        // No frame runs before these checks and the anchors are plain fields, so the setters
        // themselves must have written them.
        EXPECT_EQ(fill.anchorMin, k.fillMin);
        EXPECT_EQ(fill.anchorMax, k.fillMax);
        EXPECT_EQ(handle.anchorMin, k.handleAt);
        // Both handle anchors share one point, so the handle travels with the value but keeps its
        // own size.
        EXPECT_EQ(handle.anchorMax, k.handleAt);
        expectRectNear(fill.screenRect(), k.fillPixels);
    }
}

}  // namespace
