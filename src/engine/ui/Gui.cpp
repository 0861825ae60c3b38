/*
 * Runs the immediate-mode GUI: afterLateUpdate samples the pointer and empties the command list,
 * then each Gui call works from that sample and appends a command. Controls have no identity
 * between frames; a button or slider knows its press by pressedAt_ lying inside the rect it is
 * given. Callers therefore need to pass the same rect for as long as a press lasts.
 */
#include "engine/ui/Gui.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine::ui {

namespace {

// Gui:: is called from game code every frame; one line says what is missing.
GuiService* needService() {
    GuiService* s = GuiService::current();
    if (!s)
        Log::writeOnce("gui without service",
                       "wildshot: Gui:: was called with no GUI state in the runtime; "
                       "call engine::ui::installUiServices() when setting the runtime up");
    return s;
}

}  // namespace

void GuiService::afterLateUpdate(engine::Runtime& runtime) {
    commands_.clear();
    const InputState& in = runtime.input();
    const Vec2 p = in.pointerPosition();
    const float screenHeight = runtime.platform().screenSize().y;
    // Flips y from a bottom-left to a top-left origin: on a screen 600 pixels high, 450 becomes
    // 150.
    pointer_ = {p.x, screenHeight - p.y};
    held_ = in.pointer(0);
    released_ = in.pointerUp(0);
    if (in.pointerDown(0)) {
        pressedAt_ = pointer_;
        pressing_ = true;
    } else if (!held_ && !released_) {
        // Not cleared in the release frame itself, because button and horizontalSlider still match
        // pressedAt_ then.
        pressing_ = false;
    }
}

GuiService* GuiService::current() {
    engine::Runtime* rt = engine::Runtime::current();
    return rt ? rt->service<GuiService>() : nullptr;
}

bool Gui::button(Rect r, std::string_view caption) {
    GuiService* s = needService();
    if (!s) return false;
    const bool mine = s->pressing_ && r.contains(s->pressedAt_);
    s->commands_.push_back(
        {GuiCommand::Kind::Button, r, std::string(caption), 0, 0, 0, mine && s->held_});
    return mine && s->released_ && r.contains(s->pointer_);
}

void Gui::label(Rect r, std::string_view text) {
    if (GuiService* s = needService())
        s->commands_.push_back({GuiCommand::Kind::Label, r, std::string(text), 0, 0, 0, false});
}

void Gui::box(Rect r, std::string_view text) {
    if (GuiService* s = needService())
        s->commands_.push_back({GuiCommand::Kind::Box, r, std::string(text), 0, 0, 0, false});
}

float Gui::horizontalSlider(Rect r, float value, float minValue, float maxValue) {
    // std::clamp needs its bounds in order, while callers may pass minValue above maxValue to
    // reverse the slider.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    GuiService* s = needService();
    if (!s) return value;
    const bool mine = s->pressing_ && r.contains(s->pressedAt_);
    if (mine && (s->held_ || s->released_) && r.width > 0) {
        // With r.x 100, width 200 and the pointer at 150, t is 0.25: a range of 0 to 10 gives 2.5,
        // and 10 to 0 gives 7.5.
        const float t = math::clamp01((s->pointer_.x - r.x) / r.width);
        value = std::clamp(math::lerpUnclamped(minValue, maxValue, t), lo, hi);
    }
    s->commands_.push_back({GuiCommand::Kind::HorizontalSlider, r, std::string(), value, minValue,
                            maxValue, mine && s->held_});
    return value;
}

const std::vector<GuiCommand>& Gui::commands() {
    // Static, so the returned reference stays valid when there is no service.
    static const std::vector<GuiCommand> none;
    const GuiService* s = GuiService::current();
    return s ? s->commands_ : none;
}

Vec2 Gui::pointerPosition() {
    const GuiService* s = GuiService::current();
    return s ? s->pointer_ : Vec2::zero();
}

}  // namespace engine::ui
