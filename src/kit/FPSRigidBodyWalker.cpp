#include "kit/FPSRigidBodyWalker.h"

#include <algorithm>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/input/InputState.h"
#include "engine/io/KeyCodeCodec.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCodec.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 1.8f;
constexpr float kPlayerMass = 80;
// The ground probe is a little thinner than the capsule, so a wall the capsule leans
// on is not taken for ground.
constexpr float kProbeRadiusFactor = 0.9f;
// Surfaces steeper than this (about 75 degrees) are walls to the probe; a ball resting
// on them could not reach them within the check distance anyway.
constexpr float kSteepestGroundNormalY = 0.25f;
// Where the probe's ring of rays meets the ball's rim: eight ways, so that a crate's
// corner under the feet is met as well as its edges.
constexpr float kDiagonal = 0.70710678f;
constexpr engine::Vec3 kRing[] = {
    {1, 0, 0},
    {-1, 0, 0},
    {0, 0, 1},
    {0, 0, -1},
    {kDiagonal, 0, kDiagonal},
    {kDiagonal, 0, -kDiagonal},
    {-kDiagonal, 0, kDiagonal},
    {-kDiagonal, 0, -kDiagonal},
};

}  // namespace

void FPSRigidBodyWalker::awake() {
    capsule_ = getComponent<engine::CapsuleCollider>();
    if (!capsule_) {
        auto& c = sceneObject().addComponent<engine::CapsuleCollider>();
        c.setRadius(kCapsuleRadius);
        c.setHeight(kCapsuleHeight);
        // The walker sets the speed itself; friction would only drag it below the walk
        // speed and make the player stick to walls.
        c.setMaterial({.friction = 0});
        capsule_ = &c;
    }
    body_ = getComponent<engine::RigidBody>();
    if (!body_) {
        auto& b = sceneObject().addComponent<engine::RigidBody>();
        b.mass = kPlayerMass;
        body_ = &b;
    }
    body_->constraints = body_->constraints | engine::RigidBodyConstraints::FreezeRotation;
    if (engine::Transform* h = tiltingHead())
        pitch_ = engine::math::clamp(engine::math::deltaAngle(0, h->localEulerAngles().x),
                                     -maxPitch, maxPitch);
}

void FPSRigidBodyWalker::update() {
    if (engine::Input::keyDown(jumpKey)) jumpWanted_ = true;
    // Paused, the mouse moves over the pause panel, not the view: no looking, and the
    // window lets the pointer go when nothing asks to keep it.
    if (engine::Time::timeScale() <= 0) return;
    engine::Input::requestPointerLock();
    // The mouse gives a frame's movement, so no frame time here.
    transform().rotate(engine::Vec3::up(), engine::Input::getAxis("Mouse X") * sensitivityX,
                       engine::Space::World);
    pitch_ = engine::math::clamp(pitch_ - engine::Input::getAxis("Mouse Y") * sensitivityY,
                                 -maxPitch, maxPitch);
    if (engine::Transform* h = tiltingHead()) h->setLocalEulerAngles({pitch_, 0, 0});
}

void FPSRigidBodyWalker::fixedUpdate() {
    engine::RigidBody* rb = body_.get();
    if (!rb) return;
    grounded_ = checkGrounded();

    engine::Vec3 stick{engine::Input::getAxis("Horizontal"), 0, engine::Input::getAxis("Vertical")};
    stick = engine::Vec3::clampMagnitude(stick, 1);
    const float speed = engine::Input::key(runKey) ? runSpeed : walkSpeed;
    const engine::Vec3 forward =
        engine::Vec3::projectOnPlane(transform().forward(), engine::Vec3::up()).normalized();
    const engine::Vec3 right =
        engine::Vec3::projectOnPlane(transform().right(), engine::Vec3::up()).normalized();
    const engine::Vec3 wanted = (right * stick.x + forward * stick.z) * speed;

    const engine::Vec3 v = rb->velocity();
    engine::Vec3 change =
        engine::Vec3::clampMagnitude(wanted - engine::Vec3{v.x, 0, v.z}, maxVelocityChange);
    // A jump asked for in the air is dropped, not kept for the landing.
    if (jumpWanted_ && grounded_) change.y = jumpSpeed - v.y;
    jumpWanted_ = false;
    rb->addForce(change, engine::ForceMode::VelocityChange);
}

// The probe stands for a ball of the probe's radius dropped from the capsule's centre
// through the feet and groundCheckDistance further. Sweeping that ball through Bullet
// costs tens of microseconds on the terrain (it starts inside the player's own capsule
// and meets every triangle under it), so rays stand in for it: each ray down meets a
// surface, and taken as a plane there, the ball would have touched it after
// (n.(centre - point) - r) / n.y metres. On the terrain the ray under the centre
// decides alone; the ring catches a crate's edge or a rock's rim the centre misses.
bool FPSRigidBodyWalker::checkGrounded() const {
    const engine::CapsuleCollider* c = capsule_.get();
    if (!c) return false;
    const engine::Vec3 centre = transform().transformPoint(c->center());
    const float probe = c->radius() * kProbeRadiusFactor;
    const float reach = std::max(0.0f, c->height() * 0.5f - probe) + groundCheckDistance;
    // Long enough to meet the steepest slope the ball could still touch in reach.
    const float rayLength = reach + probe / kSteepestGroundNormalY;
    auto touches = [&](engine::Vec3 from) {
        // Every ray starts inside the player's own capsule, which a ray does not report.
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(from, engine::Vec3::down(), hit, rayLength)) return false;
        const engine::Vec3 n = hit.normal;
        if (n.y < kSteepestGroundNormalY) return false;  // a wall, not a floor
        return (engine::Vec3::dot(n, centre - hit.point) - probe) / n.y <= reach;
    };
    if (touches(centre)) return true;
    for (const engine::Vec3& dir : kRing)
        if (touches(centre + dir * probe)) return true;
    return false;
}

engine::Transform* FPSRigidBodyWalker::tiltingHead() {
    if (head) return head.get();
    for (engine::Camera* cam : getComponentsInChildren<engine::Camera>())
        if (&cam->transform() != &transform()) {
            head = &cam->transform();
            return head.get();
        }
    if (!reportedNoHead_)
        engine::Log::write("FPSRigidBodyWalker: '" + name() +
                           "' has no camera below it to tilt; looking up and down does nothing");
    reportedNoHead_ = true;
    return nullptr;
}

void FPSRigidBodyWalker::reflect(engine::Reflector<FPSRigidBodyWalker>& r) {
    r.field("walkSpeed", &FPSRigidBodyWalker::walkSpeed, engine::valid::notNegative)
        .field("runSpeed", &FPSRigidBodyWalker::runSpeed, engine::valid::notNegative)
        .field("jumpSpeed", &FPSRigidBodyWalker::jumpSpeed, engine::valid::notNegative)
        .field("maxVelocityChange", &FPSRigidBodyWalker::maxVelocityChange,
               engine::valid::notNegative)
        .field("runKey", &FPSRigidBodyWalker::runKey)
        .field("jumpKey", &FPSRigidBodyWalker::jumpKey)
        .field("sensitivityX", &FPSRigidBodyWalker::sensitivityX)
        .field("sensitivityY", &FPSRigidBodyWalker::sensitivityY)
        .field("maxPitch", &FPSRigidBodyWalker::maxPitch,
               [](float v) -> std::string {
                   return v >= 0 && v <= 90 ? "" : "must be 0 to 90 degrees";
               })
        .field("groundCheckDistance", &FPSRigidBodyWalker::groundCheckDistance,
               engine::valid::notNegative)
        .field("head", &FPSRigidBodyWalker::head);
}
