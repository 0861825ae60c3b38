#include "weapons/KillRules.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "game/HuntEvents.h"
#include "game/PrefKeys.h"
#include "game/gamecontroller.h"
#include "game/mainmenu.h"
#include "kit/ShotTarget.h"
#include "kit/WeaponBehavior.h"

namespace killrules {

namespace {

struct KindRule {
    ShotTargetKind kind;
    // Bar lost per hit at normal speed in an ordinary level.
    float barDamage;
    // The kind falls with its "death" clip.
    bool playsDeath;
};

// In this order: an object that is two kinds at once takes both kinds' hits.
constexpr KindRule kKindRules[] = {
    {ShotTargetKind::Stag, 0.5f, true},
    {ShotTargetKind::Tank, 0.1f, false},
    {ShotTargetKind::Helicopter, 0.1f, false},
};

// The challenge hunt's two stages, where every hit takes a whole bar at normal speed.
bool challengeLevel() { return mainmenu::currentlevel == -1 || mainmenu::currentlevel == -2; }

ShotTarget* targetOfKind(const engine::SceneObject& object, ShotTargetKind kind) {
    for (ShotTarget* t : object.getComponents<ShotTarget>())
        if (t->kind() == kind) return t;
    return nullptr;
}

void report(const std::string& what) { engine::Log::write("WeaponBehavior: " + what); }

// The scene must give every "Flesh" target these; without them the hit means nothing.
bool hasTargetParts(const engine::SceneObject& target, engine::ui::Slider* bar,
                    engine::RigidBody* body, engine::BoxCollider* box) {
    std::string missing;
    auto lacks = [&missing](bool has, const char* part) {
        if (!has) missing += std::string(missing.empty() ? "" : ", ") + part;
    };
    lacks(bar, "a health bar (an active Slider on it or below it)");
    lacks(body, "a RigidBody");
    lacks(box, "a BoxCollider");
    if (missing.empty()) return true;
    report("target '" + target.name() + "' is tagged \"Flesh\" but has no " + missing +
           "; the hit is ignored");
    return false;
}

void fireBonus() {
    gamecontroller* level = gamecontroller::instance.get();
    if (!level) {
        report("a kill, but no level controller is running to show its bonus");
        return;
    }
    engine::SceneObject* bonus = level->bonus.get();
    engine::Animator* animator = bonus ? bonus->getComponent<engine::Animator>() : nullptr;
    if (!animator) {
        report("the level controller's 'bonus' is not set or has no Animator; no kill bonus shown");
        return;
    }
    animator->setTrigger("isDie");
}

void kill(WeaponBehavior& weapon, engine::SceneObject& target, engine::RigidBody& body,
          engine::BoxCollider& box) {
    for (const KindRule& rule : kKindRules) {
        ShotTarget* t = targetOfKind(target, rule.kind);
        if (!t) continue;
        t->firstshoot += 1;
        if (engine::SceneObject* muzzle = t->muzzle.get()) {
            muzzle->setActive(false);
        } else {
            report("target '" + target.name() + "' has no 'muzzle' to put out");
        }
        break;  // only the first kind it is
    }
    WeaponBehavior::DieCount += 1;
    body.isKinematic = true;
    body.constraints = engine::RigidBodyConstraints::FreezeAll;
    for (const KindRule& rule : kKindRules) {
        if (!rule.playsDeath || !targetOfKind(target, rule.kind)) continue;
        if (engine::Animation* anim = target.getComponent<engine::Animation>()) {
            anim->play("death");  // stops every other clip
        } else {
            report("target '" + target.name() + "' has no Animation to play \"death\" with");
        }
    }
    // Rays pass through it from now on; any other collider of it still takes hits.
    box.setEnabled(false);
    fireBonus();
    target.world().destroy(target, kRemoveAfterSeconds);
    weapon.killed_ += kPointsPerKill;
    weapon.counter += 1;
    weapon.Add += 1;
    // Stored at once, so the points stay earned whatever becomes of the level.
    engine::Prefs::setInt(prefkeys::kTotalPoints,
                          engine::Prefs::getInt(prefkeys::kTotalPoints) + kPointsPerKill);
    gamecontroller::total_ -= 1;
    weapon.invoke("complete", kCompleteAfterSeconds);
    if (HuntEvents* events = HuntEvents::current())
        events->kill(target.transform().position(), kPointsPerKill);
}

}  // namespace

void triggerPulled(WeaponBehavior&) { gamecontroller::isFire = true; }

void hit(WeaponBehavior& weapon, const engine::RaycastHit& hit, engine::Vec3) {
    if (!hit.collider) return;
    engine::SceneObject& target = hit.collider->sceneObject();
    if (!target.compareTag("Flesh")) return;
    engine::ui::Slider* bar = target.getComponentInChildren<engine::ui::Slider>();
    auto* body = target.getComponent<engine::RigidBody>();
    auto* box = target.getComponent<engine::BoxCollider>();
    if (!hasTargetParts(target, bar, body, box)) return;
    // For the HUD's hit marker, whatever the hit does to the bar.
    if (HuntEvents* events = HuntEvents::current()) events->fleshHit(hit.point);

    // Paused (time scale 0) a hit takes nothing off; the kit's slow motion takes less.
    const float ts = engine::Time::timeScale();
    if (challengeLevel()) {
        bar->setValue(bar->value() - ts);
    } else {
        for (const KindRule& rule : kKindRules) {
            ShotTarget* t = targetOfKind(target, rule.kind);
            if (!t) continue;
            t->firstshoot += 1;
            bar->setValue(bar->value() - rule.barDamage * ts);
        }
    }
    if (bar->value() > 0) return;
    kill(weapon, target, *body, *box);
}

void complete(WeaponBehavior&) {
    if (gamecontroller::total_ > 0) return;
    if (gamecontroller* level = gamecontroller::instance.get()) {
        level->iswin = true;
    } else {
        report("the level's targets are all killed, but no level controller is running to win it");
    }
}

}  // namespace killrules
