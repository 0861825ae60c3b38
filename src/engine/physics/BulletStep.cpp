// One physics step: what game code asked of the bodies since the last step goes
// in, Bullet steps once, and the bodies' poses go back to their transforms.

#include <algorithm>

#include "engine/physics/BulletScene.h"
#include "engine/scene/Transform.h"

namespace engine::physics_detail {

void BulletScene::step(float dt) {
    if (!(dt > 0)) return;
    sync(true);
    for (BodyState* b : byDepth_)
        if (b->inWorld) applyInputs(*b, dt);
    // One Bullet step of exactly dt: a fixed step is one physics step, no more.
    dynamics_->stepSimulation(dt, 0, dt);
    markTouching();
    // Parents first, so that a nested body's pose is written under its parent's new one.
    for (BodyState* b : byDepth_)
        if (b->inWorld) finishStep(*b, dt);
    // Our own write-back is not a move by game code: what it told the journal is
    // dropped (terrains under a body are looked at on every sync anyway).
    forgetJournal();
    for (BodyState* b : byDepth_) b->stamp = chainStamp(b->transform, nullptr);
    runTriggers();
}

void BulletScene::applyInputs(BodyState& b, float dt) {
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    b.moved = false;
    b.touching = false;
    if (rb.movePosition_ || rb.moveRotation_) {
        b.movedPosition = rb.movePosition_.value_or(rb.transform().position());
        b.movedRotation = rb.moveRotation_.value_or(rb.transform().rotation()).normalized();
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        const btTransform target = frameAt(b, b.movedPosition, b.movedRotation);
        body.setWorldTransform(target);
        // Kinematic: Bullet takes the velocity that pushes others from the move.
        if (!b.kinematic) {
            body.setInterpolationWorldTransform(target);
            body.activate(true);
        }
        body.updateInertiaTensor();
        b.moved = true;
    }
    const Vec3 zero;
    const bool pushed = rb.force_ != zero || rb.acceleration_ != zero || rb.impulse_ != zero ||
                        rb.velocityChange_ != zero || rb.torque_ != zero ||
                        rb.angularAcceleration_ != zero || rb.angularImpulse_ != zero ||
                        rb.angularVelocityChange_ != zero;
    if (b.kinematic) {
        b.wasActive = true;
    } else {
        if (pushed) body.activate(true);
        b.wasActive = body.isActive();
    }
    // Whatever was asked is used up by this step (or ignored, kinematic or asleep).
    auto consumed = [&rb, zero] {
        rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = zero;
        rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = rb.angularVelocityChange_ =
            zero;
    };
    // A sleeper may be woken by a collision during the step; it then moves from here
    // under no force of its own.
    b.poseBefore = body.getWorldTransform();
    b.appliedAcceleration.setZero();
    if (b.kinematic || !b.wasActive) {
        consumed();
        return;
    }
    const float invMass = 1.0f / b.mass;
    btVector3 v = body.getLinearVelocity() +
                  (bt(rb.impulse_) * invMass + bt(rb.velocityChange_)) * b.linearFactor;
    btVector3 w =
        body.getAngularVelocity() +
        (body.getInvInertiaTensorWorld() * bt(rb.angularImpulse_) + bt(rb.angularVelocityChange_)) *
            b.angularFactor;
    v *= std::max(0.0f, 1.0f - std::max(0.0f, rb.drag) * dt);
    w *= std::max(0.0f, 1.0f - std::max(0.0f, rb.angularDrag) * dt);
    // Velocities set by game code on a frozen axis do not count either.
    body.setLinearVelocity(v * b.linearFactor);
    body.setAngularVelocity(w * b.angularFactor);
    const btVector3 force = bt(rb.force_ + rb.acceleration_ * b.mass);
    const btVector3 torque = bt(rb.torque_) + worldInertia(b) * bt(rb.angularAcceleration_);
    body.applyCentralForce(force);
    body.applyTorque(torque);
    b.appliedAcceleration = (force * invMass + body.getGravity()) * b.linearFactor;
    consumed();
}

void BulletScene::markTouching() {
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        for (const btCollisionObject* o : {m->getBody0(), m->getBody1()}) {
            auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
            if (tag && tag->body && !tag->collider) tag->body->touching = true;
        }
    }
}

void BulletScene::finishStep(BodyState& b, float dt) {
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        if (!b.moved) return;
        b.transform->setPositionAndRotation(b.movedPosition, b.movedRotation);
        // Queries between steps must find bodies where they are now; only what moved
        // has a new box (not every kinematic body, which Bullet counts as always active).
        if (b.inWorld) dynamics_->updateSingleAabb(&body);
        followBody(b);
        return;
    }
    if (!b.wasActive && !body.isActive() && !b.moved) return;
    btTransform t = body.getWorldTransform();
    btVector3 origin = t.getOrigin();
    // Bullet moves a body by its velocity at the end of the step. In free flight
    // we move it by the mean velocity over the step instead, which is exact for a
    // constant force (a fall from rest covers g t^2 / 2 at any step). In contact
    // Bullet's move stands.
    if (!b.touching) origin -= b.appliedAcceleration * (0.5f * dt * dt);
    // A fast body stops where its inner sphere first meets something this step;
    // the contact at the next step does the rest.
    if (b.sweepRadius > 0 &&
        (origin - b.poseBefore.getOrigin()).length2() > b.sweepRadius * b.sweepRadius)
        origin = sweepClamp(b, b.poseBefore.getOrigin(), origin);
    for (int axis = 0; axis < 3; ++axis)
        if (b.linearFactor[axis] == 0) origin[axis] = b.poseBefore.getOrigin()[axis];
    t.setOrigin(origin);
    // Renormalising after a zero turn still rounds; a frozen body keeps its exact rotation.
    if (b.angularFactor.isZero()) t.setBasis(b.poseBefore.getBasis());
    body.setWorldTransform(t);
    dynamics_->updateSingleAabb(&body);
    writeBack(b);
    followBody(b);
}

btVector3 BulletScene::sweepClamp(const BodyState& b, const btVector3& from, const btVector3& to) {
    // What the body would collide with: solid colliders not its own, in colliding layers.
    struct Sweep final : btCollisionWorld::ClosestConvexResultCallback {
        const BulletScene& scene;
        const BodyState& self;
        Sweep(const BulletScene& s, const BodyState& b, const btVector3& f, const btVector3& t)
            : ClosestConvexResultCallback(f, t), scene(s), self(b) {}
        bool needsCollision(btBroadphaseProxy* p) const override {
            if (p->m_collisionFilterMask & kTriggerProxyFlag) return false;
            const auto* tag = static_cast<const ObjectTag*>(
                static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
            if (!tag || tag->body == &self) return false;
            return scene.layersCollide(self.layer,
                                       tag->body ? tag->body->layer : tag->collider->layer);
        }
    };
    Sweep sweep(*this, b, from, to);
    const btSphereShape probe(0.8f * b.sweepRadius);
    const btQuaternion turn = b.body->getWorldTransform().getRotation();
    dynamics_->convexSweepTest(&probe, btTransform(turn, from), btTransform(turn, to), sweep,
                               dynamics_->getDispatchInfo().m_allowedCcdPenetration);
    if (!sweep.hasHit() || !(sweep.m_closestHitFraction < 1)) return to;
    return from.lerp(to, sweep.m_closestHitFraction);
}

void BulletScene::writeBack(BodyState& b) {
    const btTransform& t = b.body->getWorldTransform();
    const Quat rotation = (quat(t.getRotation()) * Quat::inverse(b.inertiaRot)).normalized();
    const Vec3 position = vec(t.getOrigin()) - rotation * b.com;
    b.transform->setPositionAndRotation(position, rotation);
}

}  // namespace engine::physics_detail
