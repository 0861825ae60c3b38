#include "game/DamageIndicator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/FPSPlayer.h"

namespace {

// The bearing of a direction on the ground plane, degrees clockwise from north (+z).
float headingOf(engine::Vec3 v) { return std::atan2(v.x, v.z) * engine::math::kRad2Deg; }

}  // namespace

void DamageIndicator::onEnable() {
    // Blows taken while the HUD was away (under a panel) are old news.
    events_.startNow();
    for (Mark& m : marks_) m.secondsLeft = 0;
}

float DamageIndicator::bearingDegrees(const engine::Transform& player, engine::Vec3 fromWorld) {
    const engine::Vec3 to = fromWorld - player.position();
    return engine::math::deltaAngle(headingOf(player.forward()), headingOf(to));
}

FPSPlayer* DamageIndicator::shownPlayer() const {
    if (FPSPlayer* p = player.get()) return p;
    return FPSPlayer::instance.get();
}

void DamageIndicator::update() {
    marks_.resize(markers.size());
    const float dt = engine::Time::unscaledDeltaTime();
    for (Mark& m : marks_) m.secondsLeft = std::max(0.0f, m.secondsLeft - dt);
    const FPSPlayer* p = shownPlayer();
    const engine::Transform* self = p ? &p->transform() : nullptr;
    if (self) {
        takeBlows(*self);
    } else {
        events_.take();  // no one to show them for
    }
    for (std::size_t i = 0; i < marks_.size(); ++i) place(i, self);
}

void DamageIndicator::takeBlows(const engine::Transform& self) {
    if (marks_.empty()) return;
    for (const HuntEvent& e : events_.take()) {
        if (e.kind != HuntEvent::Kind::PlayerHurt || !e.hasPosition) continue;
        const float bearing = bearingDegrees(self, e.position);
        // The mark already on that side, else a free one, else the one closest to fading.
        Mark* pick = nullptr;
        for (Mark& m : marks_)
            if (m.secondsLeft > 0 &&
                std::fabs(engine::math::deltaAngle(bearingDegrees(self, m.fromWorld), bearing)) <=
                    sameSideDegrees) {
                pick = &m;
                break;
            }
        if (!pick)
            pick = &*std::min_element(
                marks_.begin(), marks_.end(),
                [](const Mark& a, const Mark& b) { return a.secondsLeft < b.secondsLeft; });
        pick->fromWorld = e.position;
        pick->secondsLeft = showSeconds;
    }
}

void DamageIndicator::place(std::size_t i, const engine::Transform* self) {
    engine::ui::RectTransform* rt = markers[i].get();
    if (!rt) return;
    const Mark& m = marks_[i];
    const float alpha = self && showSeconds > 0
                            ? engine::math::clamp01(m.secondsLeft / (showSeconds * 0.5f))
                            : 0.0f;
    for (engine::ui::Image* image :
         rt->sceneObject().getComponentsInChildren<engine::ui::Image>(true))
        image->color.a = alpha;
    if (alpha <= 0) return;
    const float bearing = bearingDegrees(*self, m.fromWorld);
    const float rad = bearing * engine::math::kDeg2Rad;
    // The canvas's y is up the screen, which is ahead; clockwise on the ground is
    // clockwise on the screen, and the UI turns counter-clockwise.
    rt->setAnchoredPosition({radius * std::sin(rad), radius * std::cos(rad)});
    rt->setLocalEulerAngles({0, 0, -bearing});
}

void DamageIndicator::reflect(engine::Reflector<DamageIndicator>& r) {
    r.field("player", &DamageIndicator::player)
        .field("markers", &DamageIndicator::markers)
        .field("radius", &DamageIndicator::radius, engine::valid::notNegative)
        .field("showSeconds", &DamageIndicator::showSeconds, engine::valid::positive)
        .field("sameSideDegrees", &DamageIndicator::sameSideDegrees, [](float v) -> std::string {
            return v >= 0 && v <= 180 ? "" : "must be 0 to 180 degrees";
        });
}
