#pragma once
// Walking and looking for the player object. The player is a capsule on a rigid body
// that keeps upright and falls under gravity, so it stands on the terrain and cannot
// pass through animals (boxes on bodies) or rocks (static colliders). Each physics
// step turns the velocity towards the speed the frame's "Horizontal" and "Vertical"
// axes ask for (vertical speed is left to gravity and jumps), so how far the player
// walks does not depend on the frame rate. "Mouse X" turns the player object about
// the vertical, "Mouse Y" tilts the camera below it, within +-maxPitch.
//
// A player object without a CapsuleCollider or a RigidBody gets them on awake (a
// 0.4 m by 1.8 m frictionless capsule around the object's origin, 80 kg); the body's
// rotation is always frozen, as the walker alone turns the player.

#include "engine/core/Vec3.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class CapsuleCollider;
class RigidBody;
}  // namespace engine

class FPSRigidBodyWalker : public engine::Component {
public:
    // Metres per second.
    float walkSpeed = 4;
    float runSpeed = 8;
    // Upward speed a jump starts with, metres per second.
    float jumpSpeed = 4.5f;
    // The most the horizontal velocity may change in one physics step, metres per second.
    float maxVelocityChange = 10;
    engine::KeyCode runKey = engine::KeyCode::LeftShift;
    engine::KeyCode jumpKey = engine::KeyCode::Space;
    // Degrees of turn per unit of "Mouse X" and "Mouse Y" (the mouse gives units per pixel).
    float sensitivityX = 2;
    float sensitivityY = 2;
    // How far up or down the camera may tilt, degrees.
    float maxPitch = 85;
    // How far below the capsule the ground still counts as under the feet, metres.
    float groundCheckDistance = 0.1f;
    // The tilting camera; unset, the transform of the first camera below the player.
    engine::Ref<engine::Transform> head;

    void awake() override;
    // Looking and the jump key; while time runs it asks the window to keep the pointer
    // captured (Input::requestPointerLock), paused it does neither.
    void update() override;
    // Walking, running, jumping.
    void fixedUpdate() override;

    // The camera's tilt, degrees: positive looks down.
    float pitch() const { return pitch_; }
    // Ground under the feet at the last physics step.
    bool grounded() const { return grounded_; }
    // Tests the ground now: a ray under the capsule's centre, and on a miss a ring of
    // eight under the probe's rim; each sees colliders where their transforms are now.
    bool checkGrounded() const;

    static void reflect(engine::Reflector<FPSRigidBodyWalker>& r);

private:
    engine::Transform* tiltingHead();

    engine::Ref<engine::RigidBody> body_;
    engine::Ref<engine::CapsuleCollider> capsule_;
    float pitch_ = 0;
    bool jumpWanted_ = false;
    bool grounded_ = false;
    bool reportedNoHead_ = false;
};
