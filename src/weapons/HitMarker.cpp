/*
 * Keeps one countdown in secondsLeft_: each update lowers it, drains the pending hunt events,
 * refills it on a hit or a kill, then writes the resulting alpha to the images.
 */
#include "weapons/HitMarker.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

void HitMarker::onEnable() {
    // Hits from before the HUD came back are old news.
    events_.startNow();
    secondsLeft_ = 0;
    tint();
}

float HitMarker::shown() const {
    // Full for the first half, then linear: with showSeconds at 0.35, having 0.175 s or more left
    // gives 1 and 0.0875 s gives 0.5.
    return engine::math::clamp01(secondsLeft_ / (showSeconds * 0.5f));
}

void HitMarker::update() {
    secondsLeft_ = std::max(0.0f, secondsLeft_ - engine::Time::unscaledDeltaTime());
    bool hit = false, kill = false;
    for (const HuntEvent& e : events_.take()) {
        hit = hit || e.kind == HuntEvent::Kind::FleshHit;
        kill = kill || e.kind == HuntEvent::Kind::Kill;
    }
    if (hit || kill) {
        // The killing shot is a hit too; the kill is what it shows.
        secondsLeft_ = showSeconds;
        // A later plain hit clears this, so its marker goes back to hitColor.
        kill_ = kill;
    }
    tint();
}

void HitMarker::tint() {
    engine::Color c = kill_ ? killColor : hitColor;
    c.a *= shown();
    for (engine::ui::Image* image : getComponentsInChildren<engine::ui::Image>(true))
        image->color = c;
}

void HitMarker::reflect(engine::Reflector<HitMarker>& r) {
    r.field("hitColor", &HitMarker::hitColor)
        .field("killColor", &HitMarker::killColor)
        .field("showSeconds", &HitMarker::showSeconds, engine::valid::positive);
}
