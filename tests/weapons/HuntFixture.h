#pragma once
// A hunting range for the kill rules: a main camera at the origin looking north, a gun
// that fires without delay or reloads, a level controller (kept inactive so that its
// own frame never consumes the flags under test) with its bonus animator, and targets
// built to order in front of the camera. A stag is the game's own stag_AI with its
// behaviour switched off (the rules only read and write its fields; tests/animals has
// its behaviour); the tank and the helicopter are small stand-ins named after the
// game's own, which come later.

#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Vec3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Slider.h"
#include "game/gamecontroller.h"
#include "kit/ShotTarget.h"
#include "kit/WeaponBehavior.h"

namespace testing_support {

class TankCOntroller : public ShotTarget {
public:
    ShotTargetKind kind() const override { return ShotTargetKind::Tank; }
    static void reflect(engine::Reflector<TankCOntroller>& r);
};
class HelicopterController : public ShotTarget {
public:
    ShotTargetKind kind() const override { return ShotTargetKind::Helicopter; }
    static void reflect(engine::Reflector<HelicopterController>& r);
};

// What a target is made of; a default one is a complete "Flesh" target of no kind.
struct TargetPlan {
    std::string tag = "Flesh";
    std::vector<ShotTargetKind> kinds;
    float bar = 1;
    bool hasBar = true;
    bool barActive = true;
    bool hasBody = true;
    bool hasBox = true;
    // A sphere inside the box: hit only once the box is off (or when there is no box).
    bool innerSphere = false;
    // "MG_IDLE" playing and "death" ready, as on a stag.
    bool animation = false;
    bool muzzle = false;
};

struct Target {
    engine::SceneObject* object = nullptr;
    engine::ui::Slider* bar = nullptr;
    engine::RigidBody* body = nullptr;
    engine::BoxCollider* box = nullptr;
    engine::SceneObject* muzzle = nullptr;
    ShotTarget* of(ShotTargetKind kind) const;
};

class HuntFixture : public SimFixture {
protected:
    HuntFixture();

    // A target 10 m in front of the camera (z = 10), a 1 m box; nothing else is there.
    Target target(const TargetPlan& plan = {});
    // One trigger pull of the gun.
    void shoot(int times = 1);
    // The collider the gun's ray meets first now, or null.
    engine::Collider* inSights() const;
    // Frames of 1/60 s until `seconds` of game time have passed since `since`.
    void runUntil(double since, double seconds);

    WeaponBehavior& gun() { return *gun_; }
    gamecontroller& level() { return *level_; }
    engine::Animator& bonus() { return *bonus_; }

private:
    WeaponBehavior* gun_ = nullptr;
    gamecontroller* level_ = nullptr;
    engine::Animator* bonus_ = nullptr;
};

}  // namespace testing_support
