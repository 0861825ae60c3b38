#include "autoplay/UiClicker.h"

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace autoplay {

namespace {

constexpr engine::InputSource kSource = engine::InputSource::Autoplay;

bool labelled(const engine::ui::Button& b, std::string_view label) {
    const engine::ui::Text* text = b.getComponentInChildren<engine::ui::Text>();
    return text && text->text == label;
}

// What a press at the button's middle would land on is the button itself.
bool pressable(engine::ui::Button& b) {
    const engine::ui::RectTransform* rect = b.rectTransform();
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!rect || !events || !b.acceptsPointer()) return false;
    return events->raycast(rect->screenRect().center()).selectable == &b;
}

// The event system takes this frame's pointer before a player's turn when it was installed
// first (as the engine's services are); run again it sees the new edges once more.
void passToUi(engine::Runtime& rt) {
    if (engine::ui::EventSystem* events = engine::ui::EventSystem::current())
        events->beforeUpdate(rt);
}

}  // namespace

engine::ui::Button* findButton(const engine::SceneObject& root, std::string_view label) {
    for (engine::ui::Button* b : root.getComponentsInChildren<engine::ui::Button>())
        if (labelled(*b, label) && pressable(*b)) return b;
    return nullptr;
}

engine::ui::Button* findButton(engine::Runtime& rt, std::string_view label) {
    for (engine::ui::Button* b : rt.world().findObjectsOfType<engine::ui::Button>())
        if (labelled(*b, label) && pressable(*b)) return b;
    return nullptr;
}

UiClicker::Step UiClicker::click(engine::Runtime& rt, engine::ui::Button* button) {
    engine::InputFeed feed = rt.inputFeed();
    if (down_) {
        feed.pointerUp(0, kSource);
        down_ = false;
        passToUi(rt);
        return Step::Released;
    }
    const engine::ui::RectTransform* rect = button ? button->rectTransform() : nullptr;
    if (!rect) return Step::NotFound;
    feed.pointerPosition(rect->screenRect().center());
    feed.pointerDown(0, kSource);
    down_ = true;
    passToUi(rt);
    return Step::Pressed;
}

void UiClicker::cancel(engine::Runtime& rt) {
    if (!down_) return;
    rt.inputFeed().pointerUp(0, kSource);
    down_ = false;
}

bool closeOpenAd(engine::Runtime& rt, UiClicker& clicker) {
    // A full-screen ad suspends the game under it.
    if (!rt.suspended()) return false;
    engine::ui::Button* close = findButton(rt, "Close");
    // Greyed out for its first seconds: wait, as a player must.
    if (close || clicker.pressing()) clicker.click(rt, close);
    return true;
}

}  // namespace autoplay
