#pragma once
// A runtime with the UI types and services in, an 800x600 screen, and helpers to
// build canvases in code and to drive the pointer frame by frame.

#include <ostream>
#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/core/Rect.h"
#include "engine/io/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

namespace testing_support {

// Where a test puts an element, in its parent's terms.
struct Layout {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 size{100, 100};
    engine::Vec2 position;
    engine::Vec3 scale{1, 1, 1};
};

// Covers the whole parent.
inline const Layout kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}};

// Bound to buttons and sliders from scene files; records what it was asked to do.
class UiProbe : public engine::Component {
public:
    std::vector<std::string> calls;
    void poke() { calls.push_back("poke"); }
    void setLevel(float v) { calls.push_back("level " + std::to_string(v)); }
    static void reflect(engine::Reflector<UiProbe>& r) {
        r.method("poke", &UiProbe::poke).method("setLevel", &UiProbe::setLevel);
    }
    static void registerType() {
        static bool done = (engine::registerComponent<UiProbe>("UiProbe"), true);
        (void)done;
    }
};

class UiTest : public SimFixture {
protected:
    static constexpr engine::Vec2 kScreen{800, 600};

    UiTest() {
        engine::ui::registerUiTypes();
        engine::ui::installUiServices(rt());
        UiProbe::registerType();
        rt().platform().setScreenSize(kScreen);
    }

    engine::ui::Canvas& canvas(const std::string& name = "Canvas") {
        engine::SceneObject& o = world().createObject(
            name, nullptr, &engine::componentType<engine::ui::RectTransform>());
        return o.addComponent<engine::ui::Canvas>();
    }

    engine::ui::RectTransform& element(const std::string& name, engine::Transform& parent,
                                       const Layout& l = {}) {
        engine::SceneObject& o = world().createObject(
            name, &parent, &engine::componentType<engine::ui::RectTransform>());
        auto& rt = static_cast<engine::ui::RectTransform&>(o.transform());
        rt.anchorMin = l.anchorMin;
        rt.anchorMax = l.anchorMax;
        rt.pivot = l.pivot;
        rt.sizeDelta = l.size;
        rt.setAnchoredPosition(l.position);
        rt.setLocalScale(l.scale);
        return rt;
    }

    // One frame each; positions in screen pixels, origin bottom-left.
    void press(engine::Vec2 at) {
        input().pointerPosition(at);
        input().pointerDown(0);
        step();
    }
    void moveTo(engine::Vec2 at) {
        input().pointerPosition(at);
        step();
    }
    void release(engine::Vec2 at) {
        input().pointerPosition(at);
        input().pointerUp(0);
        step();
    }
    void click(engine::Vec2 at) {
        press(at);
        release(at);
    }
};

inline void expectRectNear(const engine::Rect& got, const engine::Rect& want) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(got.x, want.x, kTolerance) << ::testing::PrintToString(got);
    EXPECT_NEAR(got.y, want.y, kTolerance) << ::testing::PrintToString(got);
    EXPECT_NEAR(got.width, want.width, kTolerance) << ::testing::PrintToString(got);
    EXPECT_NEAR(got.height, want.height, kTolerance) << ::testing::PrintToString(got);
}

}  // namespace testing_support
