/*
 * Carries a collider's changes to the physics world and answers which body it belongs to and what
 * space it fills. state_ ties the two sides together: while it is null, setters only store their
 * value and bounds() gives an empty box. onEnable hands the collider to the BulletScene and
 * onDisable takes it out again; in between, a setter that sees a new value goes through changed(),
 * which forwards the state to the scene.
 */
#include "engine/physics/Collider.h"

#include "engine/io/Reflect.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

using physics_detail::BulletScene;

void PhysicsMaterial::reflect(RecordReflector<PhysicsMaterial>& r) {
    r.field("friction", &PhysicsMaterial::friction)
        .field("bounciness", &PhysicsMaterial::bounciness);
}

void Collider::reflect(Reflector<Collider>& r) {
    r.field("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger)
        .field("center", &Collider::center, &Collider::setCenter)
        .field("material", &Collider::material, &Collider::setMaterial,
               [](const PhysicsMaterial& m) -> std::string {
                   // Negated so that NaN, which fails every ordered comparison, is refused along
                   // with negative numbers.
                   if (!(m.friction >= 0)) return "friction must not be negative";
                   if (!(m.bounciness >= 0 && m.bounciness <= 1))
                       return "bounciness must be 0 to 1";
                   return "";
               });
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    changed();
}

void Collider::setCenter(Vec3 center) {
    if (center == center_) return;
    center_ = center;
    changed();
}

void Collider::setMaterial(PhysicsMaterial material) {
    if (material == material_) return;
    material_ = material;
    changed();
}

void Collider::changed() {
    if (!state_) return;
    if (BulletScene* s = BulletScene::of(*this)) s->colliderChanged(*state_);
}

RigidBody* Collider::attachedRigidbody() const {
    // A terrain is ground, whatever it hangs under.
    if (shape().kind == ColliderShape::Kind::Terrain) return nullptr;
    // Starts at the collider's own object and climbs to the root. A disabled body is passed over,
    // not treated as the end, so the collider can still belong to an enabled one higher up.
    for (const SceneObject* o = &sceneObject(); o; o = o->parentObject()) {
        RigidBody* rb = o->getComponent<RigidBody>();
        if (rb && rb->enabled()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    if (state_)
        if (BulletScene* s = BulletScene::of(*this)) return s->boundsOf(*this);
    Bounds b;
    b.center = transform().position();
    return b;
}

void Collider::onEnable() {
    if (BulletScene* s = BulletScene::of(*this)) {
        s->addCollider(*this);
        return;
    }
    Log::writeOnce("collider without world",
                   "wildshot: collider on '" + name() +
                       "' found no physics world; install the physics services on the runtime");
}

void Collider::onDisable() {
    // With no state there is nothing to take out, as after an onEnable that found no world.
    if (!state_) return;
    if (BulletScene* s = BulletScene::of(*this)) s->removeCollider(*this);
}

}  // namespace engine
