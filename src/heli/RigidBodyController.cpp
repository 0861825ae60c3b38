/*
 * Sets up the helicopter's rigid body, then works on it every fixed step: a mass refresh when one
 * is due, drag, and last the acceleration. Weights are kept in pounds and become kilograms only
 * when written to the body. The start stores the references that the later steps use, and without
 * a rigid body those steps do nothing.
 */
#include "heli/RigidBodyController.h"

#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/physics/PhysicsCodec.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/FuelController.h"

namespace Kestrel::HelicopterSimulation {

namespace {

bool isZero(float v) { return engine::math::approximately(v, 0.0f); }

// Must not be given 0, which would divide 0 by 0; signedDrag tests for that first.
float sign(float v) { return v / std::fabs(v); }

}  // namespace

// The references come first because totalWeight counts no fuel while fuelController is empty.
void RigidBodyController::start() {
    rb = getComponent<engine::RigidBody>();
    fuelController = getComponent<FuelController>();
    fcPhysicsController = getComponent<FlightControlsPhysicsController>();
    engine::RigidBody* body = rb.get();
    if (!body) return;
    body->useGravity = true;
    body->isKinematic = false;
    body->drag = 0;  // all linear drag comes from applyRealDrag
    body->angularDrag = angularDrag;
    body->interpolation = interpolation;
    body->collisionDetectionMode = collisionDetection;
    body->constraints = engine::RigidBodyConstraints::None;
    body->mass = totalWeight() / kilograms2pounds;
    body->inertiaTensor = inertiaTensor;
    body->inertiaTensorRotation = inertiaTensorRotation;
    computeCenterOfMass();
}

float RigidBodyController::totalWeight() const {
    const FuelController* fuel = fuelController.get();
    return emptyWeight + pilotWeight + copilotWeight + cargoWeight +
           (fuel ? fuel->totalFuelRemaining() : 0.0f);
}

// Takes the weighted mean of the load positions in the helicopter's own frame. With the default
// crew and cargo and no fuel, W is 3208 + 175 + 175 + 500 = 4058 lb; cargo 1 m behind the origin,
// with all else at it, moves the centre back by 500 / 4058, about 0.12 m.
void RigidBodyController::computeCenterOfMass() {
    engine::RigidBody* body = rb.get();
    if (!body) return;
    const float W = totalWeight();
    body->mass = W / kilograms2pounds;
    const engine::Transform& self = transform();
    const auto local = [&](const engine::Ref<engine::Transform>& where) {
        const engine::Transform* t = where.get();
        // A load without a position acts at the helicopter's origin.
        return self.inverseTransformPoint(t ? t->position() : self.position());
    };
    engine::Vec3 S = local(emptyCenterOfMass) * emptyWeight + local(pilotPosition) * pilotWeight +
                     local(copilotPosition) * copilotWeight + local(cargoPosition) * cargoWeight;
    if (const FuelController* fuel = fuelController.get())
        for (const auto& tank : fuel->fuelTanks)
            if (const engine::Transform* t = tank.fuelTankPosition.get())
                S += self.inverseTransformPoint(t->position()) * tank.fuelQuantity;
    // Pounds cancel in the division, so no conversion is needed. W must not be 0, which the check
    // on emptyWeight in reflect() ensures for weights read from a scene.
    body->centerOfMass = S / W;
}

// Squaring drops the sign of the speed, so the caller has to restore the direction. For the
// default front face at 50 m/s: 12.5 * 0.15 * 0.6125 * 2500, about 2870 N.
float RigidBodyController::dragForce(float iVelocity, const HelicopterSetup::dragInfo& iDragInfo,
                                     float /*iAltitude*/) {
    return iDragInfo.sectionArea * (iDragInfo.dragCoefficient * 0.5f * 1.225f) * iVelocity *
           iVelocity;
}

void RigidBodyController::applyRealDrag() {
    engine::RigidBody* body = rb.get();
    if (!body) return;
    const engine::Transform& t = transform();
    const engine::Quat::Axes axes = t.rotation().axes();
    const engine::Vec3 nose = axes.z, right = axes.x, up = axes.y;
    const engine::Vec3 velocity = body->velocity();
    // Velocity is split along the body's own axes, since each face has its own drag figures.
    const engine::Vec3 v{engine::Vec3::dot(velocity, right), engine::Vec3::dot(velocity, up),
                         engine::Vec3::dot(velocity, nose)};
    const float h = body->position().y;
    const auto signedDrag = [h](float speed, const HelicopterSetup::dragInfo& info) {
        return isZero(speed) ? 0.0f : sign(speed) * dragForce(speed, info, h);
    };
    const float front = signedDrag(v.z, dragInfoFront);
    const float side = signedDrag(v.x, dragInfoSide);
    const float top = signedDrag(v.y, dragInfoTop);
    const float tail = signedDrag(v.x, dragInfoTail);
    const engine::Vec3 centre = body->worldCenterOfMass();
    body->addForceAtPosition(nose * -front, centre);
    body->addForceAtPosition(right * -side, centre);
    body->addForceAtPosition(up * -top, centre);
    const FlightControlsPhysicsController* fc = fcPhysicsController.get();
    // Drag at the centre of mass causes no turning, but the tail's share acts away from it and so
    // also yaws the helicopter. Without the physics controller, a point 5 m behind the origin
    // stands in.
    const engine::Vec3 tailPoint = fc ? fc->getTailRotorPosition() : t.position() - nose * 5.0f;
    body->addForceAtPosition(right * -tail, tailPoint);
}

void RigidBodyController::fixedUpdate() {
    engine::RigidBody* body = rb.get();
    if (!body) return;
    const float now = engine::Time::fixedTime();  // game time as the fixed steps see it
    // The start has already computed the mass once, so waiting a second here leaves no gap.
    if (now - previousUpdate >= 1.0f) {
        computeCenterOfMass();
        previousUpdate = now;
    }
    applyRealDrag();
    const engine::Vec3 v = body->velocity();
    // This is the mean over one step, taken from the change in velocity, so it covers whatever
    // moved the body and not just the drag above.
    acceleration = (v - lastVelocity) / engine::Time::fixedDeltaTime();
    lastVelocity = v;
}

void RigidBodyController::reflect(engine::Reflector<RigidBodyController>& r) {
    using C = RigidBodyController;
    r.field("emptyWeight", &C::emptyWeight,
            // The mass is the summed weight: it must stay above 0 with no crew and no fuel.
            [](float v) -> std::string { return v > 0 ? "" : "must be more than 0 lb"; })
        .field("dragInfoFront", &C::dragInfoFront)
        .field("dragInfoSide", &C::dragInfoSide)
        .field("dragInfoTop", &C::dragInfoTop)
        .field("dragInfoTail", &C::dragInfoTail)
        .field("angularDrag", &C::angularDrag, engine::valid::notNegative)
        .field("inertiaTensor", &C::inertiaTensor,
               [](const engine::Vec3& v) -> std::string {
                   return v.x > 0 && v.y > 0 && v.z > 0 ? "" : "every moment must be more than 0";
               })
        .field("inertiaTensorRotation", &C::inertiaTensorRotation)
        .field("interpolation", &C::interpolation)
        .field("collisionDetection", &C::collisionDetection)
        .field("emptyCenterOfMass", &C::emptyCenterOfMass)
        .field("pilotPosition", &C::pilotPosition)
        .field("pilotWeight", &C::pilotWeight, engine::valid::notNegative)
        .field("copilotPosition", &C::copilotPosition)
        .field("copilotWeight", &C::copilotWeight, engine::valid::notNegative)
        .field("cargoPosition", &C::cargoPosition)
        .field("cargoWeight", &C::cargoWeight, engine::valid::notNegative)
        .needs<engine::RigidBody>()
        .needs<FuelController>()
        .needs<FlightControlsPhysicsController>();
}

}  // namespace Kestrel::HelicopterSimulation
