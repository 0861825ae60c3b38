#include "animals/stag_AI.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Vec3.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/gamecontroller.h"
#include "game/mainmenu.h"
#include "kit/FPSPlayer.h"

namespace {

// By stag_AI::Clip.
constexpr const char* kClipNames[] = {"MG_IDLE", "MR_Run", "MRG_FireReady_squat", "death"};

}  // namespace

void stag_AI::awake() {
    showMuzzle(false);
    firstshoot = 0;
    speed = kSpeed;
}

void stag_AI::update() {
    engine::SceneObject* target = player.empty() ? nullptr : player.front().get();
    if (!target) {
        // Scene files cannot leave it out; a stag put together in code, or a player
        // removed from the scene, leaves the stag standing where it is.
        report("has no player (element 0 of 'player') to measure against; it stands still");
        return;
    }
    const engine::Vec3 goal = target->transform().position();
    distance4 = engine::Vec3::distance(transform().position(), goal);

    if (!gamecontroller::isFire) {
        play(Clip::Idle);
        return;
    }
    if (firstshoot >= 2) {
        showMuzzle(false);
        play(Clip::Death);
        // Asked again every frame until it is gone; the first request is the one that
        // counts, so it goes 2.1 s after the frame that found it dying.
        world().destroy(sceneObject(), kRemoveAfterSeconds);
        return;
    }
    if (firstshoot == 0 && distance4 >= kAlertDistance) {
        play(Clip::Idle);
        showMuzzle(false);
        return;
    }
    // Hit once, or the player came close: the distance from before any move decides.
    if (distance4 > kAttackDistance) {
        play(Clip::Run);
        showMuzzle(false);
        transform().lookAt(goal);
        // Straight at the player's feet, up or down slopes alike.
        transform().setPosition(engine::Vec3::moveTowards(transform().position(), goal,
                                                          speed * engine::Time::deltaTime()));
        return;
    }
    if (FPSPlayer* p = playerDamage.get()) {
        // Per frame, but only a frame in which time runs: under the pause, win and fail
        // panels no bite lands.
        if (engine::Time::deltaTime() > 0)
            p->applyDamageFrom(mainmenu::currentlevel >= kHardFromLevel ? kHardDamagePerFrame
                                                                        : kEasyDamagePerFrame,
                               transform().position());
    } else {
        report("has no 'playerDamage' to hurt; its attack does nothing");
    }
    play(Clip::Attack);
    transform().lookAt(goal);
    showMuzzle(true);
}

void stag_AI::play(Clip clip) {
    const auto which = static_cast<std::size_t>(clip);
    engine::Animation* anim = anim_.get();
    if (!anim) {
        anim = getComponent<engine::Animation>();
        if (!anim) {
            report("has no Animation to play \"" + std::string(kClipNames[which]) + "\" with");
            return;
        }
        anim_ = anim;
        for (auto& handle : clips_) handle = {};
    }
    // Resolved on first use, so that a missing clip is told as a play by name tells it.
    if (!clips_[which]) clips_[which] = anim->clipHandle(kClipNames[which]);
    // Plain play: a clip already playing goes on where it is, so calling it every frame
    // does not restart it.
    if (clips_[which]) anim->play(clips_[which]);
}

void stag_AI::showMuzzle(bool shown) {
    if (engine::SceneObject* m = muzzle.get()) {
        m->setActive(shown);
    } else if (started()) {
        // Before its first frame (a stag put together in code) it may not be set yet.
        report("has no 'muzzle' to show its attack with");
    }
}

// A scene that lacks what the stag needs is told once per stag, not every frame.
void stag_AI::report(const std::string& what) {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    engine::Log::write("stag_AI on '" + name() + "': " + what);
}

void stag_AI::reflect(engine::Reflector<stag_AI>& r) {
    r.inherit<ShotTarget>()
        .field("player", &stag_AI::player,
               [](const std::vector<engine::Ref<engine::SceneObject>>& v) -> std::string {
                   return v.empty() ? "must hold the player as its first element" : "";
               })
        .field("playerDamage", &stag_AI::playerDamage)
        .field("speed", &stag_AI::speed)
        .field("distance4", &stag_AI::distance4)
        .needs<engine::Animation>()
        .required("player")
        .required("playerDamage")
        .required("muzzle");
}
