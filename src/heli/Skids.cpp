#include "heli/Skids.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCodec.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/GroundProbe.h"

namespace Kestrel::HelicopterSimulation {

namespace {

using engine::Vec3;

// How stiffly the touching points hold: the helicopter on its anchors would swing at this
// rate, critically damped. Stiff enough that a 5 degree slope pulls it a centimetre or two
// off where it landed, soft enough to stay steady at the 50 Hz physics step.
constexpr float kHoldFrequency = 8;  // rad/s
constexpr float kHoldDampingRatio = 1;
// Each point's probe starts this far above it: a point pressed a little into the ground
// still finds it (a ray does not see a collider it starts inside).
constexpr float kProbeAbove = 0.5f;  // m

Vec3 along(Vec3 v, Vec3 n) { return v - n * Vec3::dot(v, n); }

}  // namespace

void Skids::start() {
    rb_ = getComponent<engine::RigidBody>();
    model_ = getComponent<FlightControlsPhysicsController>();
    contacts_.assign(contactPoints.size(), Contact{});
    reach_ = 0;
    const Vec3 origin = groundProbeOrigin(model_.get(), transform());
    for (const auto& p : contactPoints)
        if (p) reach_ = std::max(reach_, Vec3::distance(p->position(), origin));
}

float Skids::groundLoad(const engine::RigidBody& body, Vec3 normal) const {
    Vec3 pushed = engine::Physics::gravity() * body.mass;
    if (const FlightControlsPhysicsController* m = model_.get()) {
        const engine::Transform* hub = m->mainRotorTransform.get();
        const Vec3 up = hub ? hub->up() : transform().up();
        pushed += up * m->actualLift + Vec3{0, m->groundEffectLift, 0};
    }
    return std::max(0.0f, -Vec3::dot(pushed, normal));
}

void Skids::release() {
    for (Contact& c : contacts_) c.touching = c.anchored = false;
}

void Skids::fixedUpdate() {
    touching_ = 0;
    load_ = 0;
    sliding_ = false;
    engine::RigidBody* body = rb_.get();
    // Code may change the list after the start; the scene never does, so this is rare.
    if (contacts_.size() != contactPoints.size()) contacts_.resize(contactPoints.size());
    if (!body || contacts_.empty()) return;
    // A step's travel, twice: the flight model's look down may be a step old.
    const float margin = contactDistance + kProbeAbove +
                         2 * body->velocity().magnitude() * engine::Time::fixedDeltaTime();
    const GroundBelow below =
        groundBelow(model_.get(), transform(), 2 * reach_ + margin, groundLayers);
    // Every point lies within the reach of the hub.
    if (!below.mayReach(reach_, reach_, margin)) {
        release();
        return;
    }

    const Vec3 origin = groundProbeOrigin(model_.get(), transform());
    Vec3 normals;
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        Contact& c = contacts_[i];
        const engine::Transform* point = contactPoints[i].get();
        const Vec3 off = point ? point->position() - origin : Vec3{};
        engine::RaycastHit hit;
        c.touching =
            point && below.mayReach(-off.y, std::sqrt(off.x * off.x + off.z * off.z), margin) &&
            engine::Physics::raycast(point->position() + Vec3{0, kProbeAbove, 0}, {0, -1, 0}, hit,
                                     kProbeAbove + contactDistance, groundLayers);
        if (!c.touching) {
            c.anchored = false;
            continue;
        }
        const float ground = hit.collider ? std::max(0.0f, hit.collider->material().friction) : 0;
        c.normal = hit.normal;
        c.friction = std::sqrt(std::max(0.0f, staticFriction) * ground);
        normals += hit.normal;
        ++touching_;
    }
    if (touching_ == 0) return;

    load_ = groundLoad(*body, normals.normalized());
    const float share = load_ / static_cast<float>(touching_);
    const float n = static_cast<float>(touching_);
    const float stiffness = body->mass * kHoldFrequency * kHoldFrequency / n;
    const float damping = 2 * kHoldDampingRatio * kHoldFrequency * body->mass / n;
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        Contact& c = contacts_[i];
        if (!c.touching) continue;
        const Vec3 p = contactPoints[i]->position();
        if (!c.anchored) {
            c.anchor = p;
            c.anchored = true;
        }
        const Vec3 slip = along(body->pointVelocity(p), c.normal);
        const Vec3 force = along(p - c.anchor, c.normal) * -stiffness - slip * damping;
        if (force.magnitude() > c.friction * share) {
            // More than static friction holds: it slides under the physics' friction, and
            // holds again from wherever it comes to rest.
            sliding_ = true;
            c.anchor = p;
            continue;
        }
        body->addForceAtPosition(force, p);
    }
}

void Skids::reflect(engine::Reflector<Skids>& r) {
    r.field("contactPoints", &Skids::contactPoints)
        .field("groundLayers", &Skids::groundLayers)
        .field("staticFriction", &Skids::staticFriction, engine::valid::notNegative)
        .field("contactDistance", &Skids::contactDistance,
               [](float v) -> std::string {
                   return v >= 0 && v <= 1 ? "" : "must be from 0 to 1 (metres)";
               })
        .needs<engine::RigidBody>();
}

}  // namespace Kestrel::HelicopterSimulation
