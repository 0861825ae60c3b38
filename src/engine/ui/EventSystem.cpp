#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

namespace {

// A focused slider moves by this share of its range per step (whole-number sliders by 1).
constexpr float kSliderStepFraction = 0.1f;

struct DirectionInput {
    MoveDirection direction;
    KeyCode key;
    const char* padButton;
};
constexpr DirectionInput kDirectionInputs[] = {
    {MoveDirection::Up, KeyCode::UpArrow, "dpup"},
    {MoveDirection::Down, KeyCode::DownArrow, "dpdown"},
    {MoveDirection::Left, KeyCode::LeftArrow, "dpleft"},
    {MoveDirection::Right, KeyCode::RightArrow, "dpright"},
};

// The control a hit on g belongs to: the first enabled Selectable on g's object or
// above it, up to its canvas. Null when there is none or it does not take the pointer.
Selectable* controlOf(const Graphic& g, const Canvas& canvas) {
    for (const SceneObject* o = &g.sceneObject(); o; o = o->parentObject()) {
        for (Selectable* s : o->getComponents<Selectable>())
            if (s->enabled()) return s->acceptsPointer() ? s : nullptr;
        if (o == &canvas.sceneObject()) break;
    }
    return nullptr;
}

bool isWithin(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parentObject())
        if (p == &root) return true;
    return false;
}

// The left stick as a direction: the larger of its axes, once past the dead zone.
MoveDirection stickDirection(const InputState& in) {
    const float x = in.gamepadAxis(GamepadAxis::LeftX);
    const float y = in.gamepadAxis(GamepadAxis::LeftY);
    if (std::max(std::fabs(x), std::fabs(y)) <= EventSystem::kStickDeadZone)
        return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

bool submitPressed(const InputState& in) {
    return in.keyDown(KeyCode::Return) || in.keyDown(KeyCode::KeypadEnter) ||
           in.gamepadButtonDown("a");
}

Vec2 centreOf(const Selectable& s) { return s.rectTransform()->screenRect().center(); }

}  // namespace

// ---- pointer ------------------------------------------------------------------------

PointerHit EventSystem::raycast(Vec2 screenPos) const {
    const std::vector<Canvas*> canvases = canvasesInDrawOrder(runtime_.world());
    // Top first: the last canvas drawn, and in it the last graphic drawn.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        if ((*c)->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        const std::vector<Graphic*> graphics = (*c)->graphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget) continue;
            const RectTransform* rt = (*g)->rectTransform();
            if (!rt || !rt->screenRect().contains(screenPos)) continue;
            return {*g, controlOf(**g, **c)};
        }
    }
    return {};
}

void EventSystem::press(Vec2 pos) {
    pressed_ = raycast(pos).selectable;
    if (Selectable* s = pressed_.get()) s->pointerDown(pos);
}

void EventSystem::release(Vec2 pos) {
    Selectable* s = pressed_.get();
    pressed_ = nullptr;
    if (s) s->pointerUp(pos, raycast(pos).selectable == s);
}

void EventSystem::pointerEvents(const InputState& in) {
    const Vec2 pos = in.pointerPosition();
    const bool down = in.pointerDown(0);
    const bool up = in.pointerUp(0);
    const bool held = in.pointer(0);

    // A control switched off or destroyed mid-press has already let go.
    if (Selectable* s = pressed_.get(); s && !s->pressed()) pressed_ = nullptr;
    // Judged where the press began, before the click below may take its panel away.
    if (down) {
        pressBeganOnUi_ = raycast(pos).graphic != nullptr;
    } else if (!held && !up) {
        pressBeganOnUi_ = false;
    }

    // Edges only say what happened this frame, not in which order: a press held from
    // an earlier frame ends first (where the pointer got to counts as its last drag),
    // and a press and release inside one frame is a click.
    if (Selectable* s = pressed_.get(); s && up) {
        s->pointerDrag(pos);
        release(pos);
    }
    if (down) {
        press(pos);
        if (!held) release(pos);
    } else if (Selectable* s = pressed_.get(); s && held) {
        s->pointerDrag(pos);
    }
}

void EventSystem::hover(const InputState& in) {
    Selectable* now = raycast(in.pointerPosition()).selectable;
    if (Selectable* before = hovered_.get(); before && before != now) before->hovered_ = false;
    hovered_ = now;
    if (now) now->hovered_ = true;
}

bool EventSystem::pointerOverUi() const {
    return pressed_ || pressBeganOnUi_ ||
           raycast(runtime_.input().pointerPosition()).graphic != nullptr;
}

// ---- focus --------------------------------------------------------------------------

const Canvas* EventSystem::topModal() const {
    const std::vector<Canvas*> canvases = canvasesInDrawOrder(runtime_.world());
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
        if ((*c)->modal && (*c)->renderMode == RenderMode::ScreenSpaceOverlay) return *c;
    return nullptr;
}

bool EventSystem::navigable(const Selectable& s) const {
    if (s.navigation != NavigationMode::Automatic || !s.acceptsPointer()) return false;
    const RectTransform* rt = s.rectTransform();
    if (!rt) return false;
    const Canvas* c = rt->canvas();
    if (!c || !c->shown() || c->renderMode != RenderMode::ScreenSpaceOverlay) return false;
    if (const Canvas* modal = topModal(); modal && !isWithin(s.sceneObject(), modal->sceneObject()))
        return false;
    // Under an opaque panel a button is out of sight, so out of reach of the arrows too.
    return raycast(rt->screenRect().center()).selectable == &s;
}

std::vector<Selectable*> EventSystem::navigableSelectables() const {
    std::vector<Selectable*> out;
    for (Selectable* s : runtime_.world().findObjectsOfType<Selectable>())
        if (navigable(*s)) out.push_back(s);
    return out;
}

void EventSystem::setSelected(Selectable* s) {
    if (Selectable* before = selected_.get(); before && before != s) before->selected_ = false;
    selected_ = s;
    if (s) s->selected_ = true;
}

bool EventSystem::stepSlider(Selectable& s, MoveDirection d) {
    auto* slider = dynamic_cast<Slider*>(&s);
    if (!slider) return false;
    const SliderDirection runs = slider->direction();
    const bool across =
        runs == SliderDirection::LeftToRight || runs == SliderDirection::RightToLeft;
    float sign = 0;
    if (across && (d == MoveDirection::Left || d == MoveDirection::Right))
        sign = d == MoveDirection::Right ? 1 : -1;
    if (!across && (d == MoveDirection::Up || d == MoveDirection::Down))
        sign = d == MoveDirection::Up ? 1 : -1;
    // Across the way it runs, the arrows leave the slider as from any control.
    if (sign == 0) return false;
    if (runs == SliderDirection::RightToLeft || runs == SliderDirection::TopToBottom) sign = -sign;
    const float step = slider->wholeNumbers()
                           ? 1.0f
                           : (slider->maxValue() - slider->minValue()) * kSliderStepFraction;
    slider->setValue(slider->value() + sign * step);
    return true;
}

void EventSystem::move(MoveDirection d) {
    Selectable* from = selected_.get();
    if (from && stepSlider(*from, d)) return;
    std::vector<Selectable*> others;
    std::vector<Vec2> centres;
    for (Selectable* s : navigableSelectables()) {
        if (s == from) continue;
        others.push_back(s);
        centres.push_back(centreOf(*s));
    }
    // A panel's main action takes the first focus when it names one; otherwise menus read
    // from the top-left, so that is where focus lands, whichever way the first press points.
    if (!from && std::any_of(others.begin(), others.end(), [](auto* s) { return s->focusFirst; })) {
        for (std::size_t i = others.size(); i-- > 0;)
            if (!others[i]->focusFirst) {
                others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
                centres.erase(centres.begin() + static_cast<std::ptrdiff_t>(i));
            }
    }
    const Vec2 topLeft{0, runtime_.platform().screenSize().y};
    const int pick =
        from ? pickInDirection(centreOf(*from), d, centres) : pickNearest(topLeft, centres);
    if (pick >= 0) setSelected(others[static_cast<std::size_t>(pick)]);
}

void EventSystem::navigation(const InputState& in, float realSeconds) {
    if (Selectable* s = selected_.get(); s && !navigable(*s)) setSelected(nullptr);

    DirectionSet held = 0;
    MoveDirection pressed = MoveDirection::None;
    for (const DirectionInput& k : kDirectionInputs) {
        if (in.key(k.key) || in.gamepadButton(k.padButton)) held |= directionBit(k.direction);
        if (in.keyDown(k.key) || in.gamepadButtonDown(k.padButton)) pressed = k.direction;
    }
    // The stick has no press of its own: crossing the dead zone, or swinging to another
    // side, is one.
    const MoveDirection stick = stickDirection(in);
    if (stick != MoveDirection::None) held |= directionBit(stick);
    if (pressed == MoveDirection::None && stick != stickLastFrame_) pressed = stick;
    stickLastFrame_ = stick;

    if (const MoveDirection m = repeater_.step(pressed, held, realSeconds);
        m != MoveDirection::None)
        move(m);
    if (submitPressed(in))
        if (auto* button = dynamic_cast<Button*>(selected_.get())) button->click();
}

// ---- frame --------------------------------------------------------------------------

void EventSystem::beforeUpdate(engine::Runtime& runtime) {
    const InputState& in = runtime.input();
    pointerEvents(in);
    hover(in);
    navigation(in, runtime.time().unscaledDeltaTime);
}

void EventSystem::afterLateUpdate(engine::Runtime& runtime) {
    const float realSeconds = runtime.time().unscaledDeltaTime;
    for (Selectable* s : runtime.world().findObjectsOfType<Selectable>())
        s->advanceTint(realSeconds);
}

EventSystem* EventSystem::current() {
    engine::Runtime* rt = engine::Runtime::current();
    return rt ? rt->service<EventSystem>() : nullptr;
}

bool pointerOverUi() {
    const EventSystem* es = EventSystem::current();
    return es && es->pointerOverUi();
}

}  // namespace engine::ui
