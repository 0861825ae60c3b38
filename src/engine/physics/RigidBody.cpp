/*
 * Holds the component side of a simulated body: its settings, its velocities and the forces
 * waiting for the next step. While state_ is set, velocities are read from and written to the
 * Bullet body; without it they stay in the component's own members. Forces, torques and move
 * targets are only gathered here, in one sum per mode, for the physics scene to apply when it
 * steps. onEnable and onDisable join and leave that scene, which is found through BulletScene::of.
 */
#include "engine/physics/RigidBody.h"

#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsCodec.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

using physics_detail::bt;
using physics_detail::BulletScene;
using physics_detail::vec;

namespace {

struct ConstraintName {
    const char* name;
    RigidBodyConstraints value;
};

// The order here is the order in which a failed decode lists the accepted names. The combined
// names stand for several bits: FreezePosition is 7, the X, Y and Z bits 1, 2 and 4 together.
constexpr ConstraintName kConstraintNames[] = {
    {"None", RigidBodyConstraints::None},
    {"FreezePositionX", RigidBodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidBodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidBodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidBodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidBodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidBodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidBodyConstraints::FreezePosition},
    {"FreezeRotation", RigidBodyConstraints::FreezeRotation},
    {"FreezeAll", RigidBodyConstraints::FreezeAll},
};

void noScene(const Component& c) {
    Log::writeOnce("rigid body without world",
                   "wildshot: physics component on '" + c.name() +
                       "' found no physics world; install the physics services on the runtime");
}

}  // namespace

// Ors the named flags together, so duplicates do no harm and an empty list gives None.
// FreezePositionX with FreezeRotationY gives 1 | 16 = 17. The result is built in a local and
// stored only at the end, so a failed decode leaves v as it was.
bool decodeConstraints(const Json& j, RigidBodyConstraints& v, FieldDecoder& d) {
    if (!j.is_array()) return expect(d, j, "a list of constraint names");
    RigidBodyConstraints out = RigidBodyConstraints::None;
    std::vector<std::string> names;
    for (const auto& n : kConstraintNames) names.emplace_back(n.name);
    for (std::size_t i = 0; i < j.size(); ++i) {
        PathPart p(d, i);
        const ConstraintName* found = nullptr;
        // An entry that is not a string leaves found null and fails in the same way as an unknown
        // name.
        if (j[i].is_string())
            for (const auto& n : kConstraintNames)
                if (j[i].get<std::string>() == n.name) found = &n;
        if (!found) return failEnum(j[i], names, d);
        out = out | found->value;
    }
    v = out;
    return true;
}

void RigidBody::reflect(Reflector<RigidBody>& r) {
    r.field("mass", &RigidBody::mass, engine::valid::positive)
        .field("centerOfMass", &RigidBody::centerOfMass)
        .field("inertiaTensor", &RigidBody::inertiaTensor,
               [](const Vec3& i) -> std::string {
                   // Zero has to pass, since it asks for the moments to be worked out from the
                   // colliders. NaN fails, because its comparisons are false.
                   return i.x >= 0 && i.y >= 0 && i.z >= 0
                              ? ""
                              : "moments of inertia must not be negative";
               })
        .field("inertiaTensorRotation", &RigidBody::inertiaTensorRotation)
        .field("drag", &RigidBody::drag, valid::notNegative)
        .field("angularDrag", &RigidBody::angularDrag, valid::notNegative)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("constraints", &RigidBody::constraints)
        .field("interpolation", &RigidBody::interpolation)
        .field("collisionDetectionMode", &RigidBody::collisionDetectionMode)
        .method("sleep", &RigidBody::sleep)
        .method("wakeUp", &RigidBody::wakeUp);
}

void RigidBody::onEnable() {
    if (BulletScene* s = BulletScene::of(*this))
        s->addBody(*this);
    else
        noScene(*this);
}

void RigidBody::onDisable() {
    // No state means there is nothing to take out, as after an onEnable that found no physics
    // world.
    if (!state_) return;
    if (BulletScene* s = BulletScene::of(*this)) s->removeBody(*this);
}

Vec3 RigidBody::velocity() const {
    return state_ ? vec(state_->body->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(Vec3 v) {
    if (!state_) {
        velocity_ = v;
        return;
    }
    state_->body->setLinearVelocity(bt(v));
    // Setting a velocity does not wake a sleeping Bullet body, which would then stay where it is;
    // activate(true) wakes it.
    if (!isKinematic) state_->body->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    return state_ ? vec(state_->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (!state_) {
        angularVelocity_ = w;
        return;
    }
    state_->body->setAngularVelocity(bt(w));
    if (!isKinematic) state_->body->activate(true);
}

Vec3 RigidBody::position() const { return transform().position(); }
Quat RigidBody::rotation() const { return transform().rotation(); }
// Recomputed only when the transform's stamp or centerOfMass differs from the cached pair. Scale
// is left out: with centerOfMass (0, -0.5, 0), an unrotated object at (2, 3, 0) gives (2, 2.5, 0).
Vec3 RigidBody::worldCenterOfMass() const {
    const Transform& t = transform();
    if (t.worldStamp() != comStamp_ || !(centerOfMass == comCachedFor_)) {
        worldComCache_ = t.position() + t.rotation() * centerOfMass;
        comCachedFor_ = centerOfMass;
        comStamp_ = t.worldStamp();
    }
    return worldComCache_;
}

// Adds spin x arm to the velocity of the centre of mass. Turning at (0, 2, 0) rad/s, a point 1 m
// along +z from the centre gains (2, 0, 0) m/s.
Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
    return velocity() + Vec3::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vec3 RigidBody::inertiaTensorInUse() const {
    // Outside the world this returns the field itself, so it may be zero, meaning not worked out
    // yet.
    return state_ && state_->inWorld ? state_->inertiaUsed : inertiaTensor;
}

// Calls add up within their mode: 3 N and then 4 N along one axis leave 7 N. No state is needed,
// so forces can be added before the body joins a world. pendingForce() reads force_ alone and does
// not show the other three sums.
void RigidBody::addForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force;
            break;
    }
}

void RigidBody::addRelativeForce(Vec3 localForce, ForceMode mode) {
    // Turned into world axes with the rotation at the time of the call; turning the object
    // afterwards does not redirect the force.
    addForce(rotation() * localForce, mode);
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    const Vec3 arm = worldPoint - worldCenterOfMass();
    // Uses the mass held in the state when there is one, otherwise the field, with 1 standing in
    // for a mass that is not positive.
    const float m = state_ ? state_->mass : (mass > 0 ? mass : 1.0f);
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            torque_ += Vec3::cross(arm, force);
            break;
        // Becomes a force of mass times the value, so that its torque can be taken about the
        // centre. With mass 2, (0, 0, 3) at an arm of (1, 0, 0) adds force (0, 0, 6) and torque
        // (0, -6, 0).
        case ForceMode::Acceleration:
            force_ += force * m;
            torque_ += Vec3::cross(arm, force * m);
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            angularImpulse_ += Vec3::cross(arm, force);
            break;
        case ForceMode::VelocityChange:
            impulse_ += force * m;
            angularImpulse_ += Vec3::cross(arm, force * m);
            break;
    }
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += torque;
            break;
    }
}

void RigidBody::addRelativeTorque(Vec3 localTorque, ForceMode mode) {
    addTorque(rotation() * localTorque, mode);
}

// Only stores the target, so of several calls before a step the last one counts.
void RigidBody::movePosition(Vec3 p) { movePosition_ = p; }
void RigidBody::moveRotation(Quat q) { moveRotation_ = q; }

void RigidBody::sleep() {
    // Outside the world the wish is only remembered; isSleeping() reports it and wakeUp() takes it
    // back.
    if (!state_ || !state_->inWorld) {
        sleepRequested_ = true;
        return;
    }
    if (state_->kinematic) return;
    btRigidBody& body = *state_->body;
    // Both velocities are cleared so that the body does not resume its old motion when it wakes.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

bool RigidBody::isSleeping() const {
    if (!state_ || !state_->inWorld) return sleepRequested_;
    return state_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
    // Cleared even without a state, so that a body still waiting to join no longer counts as
    // asleep.
    sleepRequested_ = false;
    if (state_ && !state_->kinematic) state_->body->activate(true);
}

}  // namespace engine
