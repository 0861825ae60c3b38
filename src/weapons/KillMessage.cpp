/*
 * Sums the points of the kills drained each frame into points_, restarts the countdown on each
 * one, and lets the time left set the text's alpha.
 */
#include "weapons/KillMessage.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

namespace {
// The share of showSeconds at the end over which the message fades.
constexpr float kFadeShare = 1.0f / 3.0f;
}  // namespace

void KillMessage::onEnable() {
    events_.startNow();
    secondsLeft_ = 0;
    write();
}

float KillMessage::shown() const {
    return engine::math::clamp01(secondsLeft_ / (showSeconds * kFadeShare));
}

void KillMessage::update() {
    secondsLeft_ = std::max(0.0f, secondsLeft_ - engine::Time::unscaledDeltaTime());
    // Must come before the new kills are added: a kill on the frame the message runs out starts a
    // fresh sum instead of joining the old one.
    if (secondsLeft_ <= 0) points_ = 0;
    for (const HuntEvent& e : events_.take()) {
        if (e.kind != HuntEvent::Kind::Kill) continue;
        points_ += e.points;
        secondsLeft_ = showSeconds;
    }
    write();
}

void KillMessage::write() {
    auto* text = getComponent<engine::ui::Text>();
    if (!text) return;
    // When the sum is back at 0 the old wording stays and the alpha hides it.
    if (points_ > 0) text->text = "+" + engine::formatInt(points_);
    text->color.a = shown();
}

void KillMessage::reflect(engine::Reflector<KillMessage>& r) {
    r.field("showSeconds", &KillMessage::showSeconds, engine::valid::positive)
        .needs<engine::ui::Text>();
}
