/*
 * Builds a shooting range in code and fires a gun along it. The constructor registers the
 * component types and creates the camera, level controller, bonus animator and rifle, then takes
 * one step so that tests begin with a running scene. After that target() puts an animal in the
 * line of fire and shoot() pulls the trigger. The level number and the controller instance are
 * statics shared with the game code, so they are set again for each fixture.
 */
#include "weapons/HuntFixture.h"

#include <cmath>

#include "animals/AnimalsModule.h"
#include "animals/stag_AI.h"
#include "engine/anim/Animation.h"
#include "engine/io/Reflect.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/mainmenu.h"
#include "weapons/WeaponsModule.h"

namespace testing_support {

void TankCOntroller::reflect(engine::Reflector<TankCOntroller>& r) { r.inherit<ShotTarget>(); }
void HelicopterController::reflect(engine::Reflector<HelicopterController>& r) {
    r.inherit<ShotTarget>();
}

// A target may carry several ShotTarget components, one per kind in its plan, so the search goes
// by kind; null when that kind was not asked for.
ShotTarget* Target::of(ShotTargetKind kind) const {
    for (ShotTarget* t : object->getComponents<ShotTarget>())
        if (t->kind() == kind) return t;
    return nullptr;
}

HuntFixture::HuntFixture() {
    engine::registerPhysicsTypes();
    if (!rt().service<engine::PhysicsWorld>()) engine::installPhysicsServices(rt());
    registerWeaponsTypes();
    registerAnimalsTypes();
    static const bool kinds = [] {
        engine::registerComponent<TankCOntroller>("TankCOntroller");
        engine::registerComponent<HelicopterController>("HelicopterController");
        return true;
    }();
    (void)kinds;
    installWeaponsServices(rt());
    // Tests change this static, to -2 for example, and the value would otherwise carry over into
    // the next test.
    mainmenu::currentlevel = 1;

    engine::SceneObject& eye = world().createObject("Eye");
    eye.setTag("MainCamera");
    eye.addComponent<engine::Camera>();

    engine::SceneObject& controller = world().createObject("LevelController");
    controller.setActive(false);
    level_ = &controller.addComponent<gamecontroller>();
    engine::SceneObject& bonus = world().createObject("Bonus");
    bonus_ = &bonus.addComponent<engine::Animator>();
    level_->bonus = &bonus;
    gamecontroller::instance = level_;

    engine::SceneObject& g = world().createObject("Rifle");
    gun_ = &g.addComponent<WeaponBehavior>();
    gun_->fireRate = 0;
    gun_->bulletsPerClip = 1000;
    gun_->bulletsLeft = 1000;
    step();
}

Target HuntFixture::target(const TargetPlan& plan) {
    Target t;
    engine::SceneObject& o = world().createObject("Animal");
    // Every target gets this same spot, so an earlier one has to be destroyed, or have its box
    // off, before a new one can be hit.
    o.transform().setPosition({0, 0, 10});
    o.setTag(plan.tag);
    t.object = &o;
    if (plan.hasBox) t.box = &o.addComponent<engine::BoxCollider>();
    // The box's near face is at z = 9.5 and the sphere's at 9.6, so the ray meets the box first
    // while it is on.
    if (plan.innerSphere) o.addComponent<engine::SphereCollider>().setRadius(0.4f);
    if (plan.hasBody) {
        t.body = &o.addComponent<engine::RigidBody>();
        t.body->useGravity = false;  // it stands still in front of the gun
    }
    if (plan.hasBar) {
        // The bar sits on a child, so it can be made inactive while the target itself stays
        // active.
        engine::SceneObject& b = world().createObject("HealthBar", &o.transform());
        t.bar = &b.addComponent<engine::ui::Slider>();
        t.bar->setMinValue(0);
        t.bar->setMaxValue(1);
        t.bar->setValue(plan.bar);
        b.setActive(plan.barActive);
    }
    if (plan.animation) {
        auto& anim = o.addComponent<engine::Animation>();
        anim.clips = {{"MG_IDLE", 1, engine::WrapMode::Loop, 1},
                      {"death", 2, engine::WrapMode::Once, 1}};
        anim.play("MG_IDLE");
    }
    if (plan.muzzle) t.muzzle = &world().createObject("Muzzle", &o.transform());
    for (ShotTargetKind k : plan.kinds) {
        ShotTarget* s = nullptr;
        switch (k) {
            case ShotTargetKind::Stag:
                s = &o.addComponent<stag_AI>();
                // Its frame would chase a player this range does not have.
                s->setEnabled(false);
                break;
            case ShotTargetKind::Tank:
                s = &o.addComponent<TankCOntroller>();
                break;
            case ShotTargetKind::Helicopter:
                s = &o.addComponent<HelicopterController>();
                break;
        }
        s->muzzle = t.muzzle;
    }
    return t;
}

void HuntFixture::shoot(int times) {
    for (int i = 0; i < times; ++i) gun_->Fire();
}

engine::Collider* HuntFixture::inSights() const {
    engine::RaycastHit hit;
    return engine::Physics::raycast({0, 0, 0}, engine::Vec3::forward(), hit) ? hit.collider
                                                                             : nullptr;
}

void HuntFixture::runUntil(double since, double seconds) {
    const double left = since + seconds - engine::Time::time();
    if (left > 0) run(left);
}

}  // namespace testing_support
