#pragma once
// A body moved by the physics world: gravity, forces, contacts.
//
// Its colliders are those on its object and on descendants not under another
// RigidBody. The body turns about its centre of mass along the principal axes of
// its inertia: both are real, so a force off the centre of mass turns it by
// I^-1 (r x F). After each physics step a dynamic body writes its pose to its
// transform; moving the transform yourself teleports the body at the next step
// (keeping its velocity).
//
// Units: kg, metres, seconds, newtons. Angular velocities are in radians per
// second about world axes, turning the way the engine's rotations do (a positive
// y value turns +z towards +x). Setting the configuration fields takes effect at
// the next step. Until the body is in a world (before awake, or while inactive or
// disabled) the setters keep their values for when it joins.
//
// Out of contact a body moves by its mean velocity over each step, so constant
// forces come out exact at any step (a fall from rest covers g t^2 / 2). Bullet
// turns a body by at most pi/4 per step (39 rad/s at 50 Hz); its angular
// velocity may be higher, its orientation keeps up at that pace. Disabling the
// RigidBody takes the body out of the world; its colliders are static (or part of
// a body further up) until it is enabled again.

#include <cstdint>
#include <optional>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Reflector;

namespace physics_detail {
class BulletScene;
struct BodyState;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // newtons, spread over the next step; mass matters
    Acceleration,    // m/s^2 over the next step, whatever the mass
    Impulse,         // newton-seconds, at once; mass matters
    VelocityChange,  // m/s, at once, whatever the mass
};

// Axes a body may not move along or turn about, in world axes.
enum class RigidBodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = 7u << 0,
    FreezeRotation = 7u << 3,
    FreezeAll = 63u,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return RigidBodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return RigidBodyConstraints(std::uint32_t(a) & std::uint32_t(b));
}
constexpr bool hasAny(RigidBodyConstraints set, RigidBodyConstraints flags) {
    return (std::uint32_t(set) & std::uint32_t(flags)) != 0;
}

// Kept for renderers; a headless world does not smooth poses.
enum class RigidBodyInterpolation { None, Interpolate, Extrapolate };

// The continuous modes sweep a sphere inside the body from one step to the next,
// so that a fast body does not pass through thin colliders; all three do the same.
enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};

class RigidBody : public Component {
public:
    float mass = 1;     // kg, more than 0
    Vec3 centerOfMass;  // in the object's local axes, metres from its origin (unscaled)
    // Principal moments of inertia, kg m^2. Zero: worked out from the colliders.
    Vec3 inertiaTensor;
    Quat inertiaTensorRotation;  // principal axes relative to the object's axes
    float drag = 0;              // per step, velocity *= max(0, 1 - drag * dt)
    float angularDrag = 0.05f;   // the same for angular velocity
    bool useGravity = true;
    // Moved only by movePosition/moveRotation or its transform; ignores forces and
    // gravity, pushes dynamic bodies and is hit by queries.
    bool isKinematic = false;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
    RigidBodyInterpolation interpolation = RigidBodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    // Of the centre of mass, m/s.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // rad/s about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // The object's world pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;
    // Velocity of the body at a world point, spin included.
    Vec3 pointVelocity(Vec3 worldPoint) const;
    // The principal moments in use: inertiaTensor, or the one worked out from the colliders.
    Vec3 inertiaTensorInUse() const;

    // Forces act at the centre of mass; they and torques apply in the next step.
    // Frozen axes and kinematic bodies ignore them.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force at the centre of mass plus the torque
    // (point - centre of mass) x force. Acceleration and VelocityChange count the
    // body's mass at the point (as Force and Impulse of mass times the value).
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // World-axis torque: N m (Force), rad/s^2 (Acceleration), N m s (Impulse), rad/s
    // (VelocityChange).
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // The same in the object's local axes.
    void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

    // The continuous force and torque (world axes, N and N m) added so far for the next
    // step; each step clears them.
    Vec3 pendingForce() const { return force_; }
    Vec3 pendingTorque() const { return torque_; }

    // Kinematic: moves there during the next step, pushing dynamic bodies on the way.
    // Dynamic: teleports there at the next step, keeping its velocity.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    // A sleeping body is not simulated until something touches or wakes it.
    void sleep();
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflector<RigidBody>& r);

private:
    friend class physics_detail::BulletScene;

    physics_detail::BodyState* state_ = nullptr;
    // Kept here so that they survive the body leaving and rejoining the world.
    Vec3 velocity_, angularVelocity_;
    // What the next step applies, by mode.
    Vec3 force_, acceleration_, impulse_, velocityChange_;
    Vec3 torque_, angularAcceleration_, angularImpulse_, angularVelocityChange_;
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
    bool sleepRequested_ = false;
    // The world centre of mass as last worked out, for the many forces of one step.
    mutable Vec3 worldComCache_, comCachedFor_;
    mutable std::uint64_t comStamp_ = ~0ull;
};

}  // namespace engine
