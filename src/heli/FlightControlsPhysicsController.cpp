/*
 * Each fixed step reads the control positions, the engine speed and the body's motion, and adds
 * the resulting forces and torques to the rigid body. The main-rotor step comes first because it
 * updates the desired and the lagged lift, which the ground effect, the pendulum torque and the
 * rotor speed all build on. The ground look is stored along the way for other components to read.
 */
#include "heli/FlightControlsPhysicsController.h"

#include "engine/core/Units.h"

#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCodec.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "heli/EngineController.h"
#include "heli/FlightControlsPositionController.h"

namespace Kestrel::HelicopterSimulation {

namespace {

// Guards the divisions by lift in updateRotorSpeed(), where a vanishing value would blow the ratio
// up.
bool isZero(float v) { return engine::math::approximately(v, 0.0f); }

}  // namespace

void FlightControlsPhysicsController::start() {
    rb = getComponent<engine::RigidBody>();
    flightControlsPosition = getComponent<FlightControlsPositionController>();
    engineController = getComponent<EngineController>();
}

// Reads 0 without an engine, so the desired lift and the pedal force fall to 0 as well.
float FlightControlsPhysicsController::engineSpeed() const {
    const EngineController* e = engineController.get();
    return e ? e->getEngineSpeed() : 0.0f;
}

void FlightControlsPhysicsController::fixedUpdate() {
    // Scenes cannot leave these out; an object put together in code can, and then the
    // model simply does nothing rather than fail inside the physics step.
    if (!rb || !flightControlsPosition || !engineController) return;
    const float e = rotorEfficiency();
    processMainRotorForces(e);
    processPedalsForces();
    // Needs this step's actualLift, as updateRotorSpeed() does, so both must stay behind
    // processMainRotorForces().
    processPendulumTorques();
    updateRotorSpeed(engine::Time::fixedDeltaTime());
}

float FlightControlsPhysicsController::rotorEfficiency() const {
    const engine::RigidBody* body = rb.get();
    if (!body) return 1.0f;
    const engine::Vec3 v = body->velocity();
    const float vs = engine::units::feetPerMinuteFromMetresPerSecond(v.y);
    const float hs = engine::units::knotsFromMetresPerSecond(std::sqrt(v.x * v.x + v.z * v.z));
    const float V = vrsParameters.verticalSpeed;
    const float H = vrsParameters.horizontalSpeed;
    // Vertical limits are negative, so "less than" means sinking faster. The zone needs both a
    // fast descent and a low forward speed; leaving either condition restores full efficiency.
    if (!(vs < V && hs < H)) return 1.0f;
    const float E2 = vrsParameters.E2;
    const float E4 = vrsParameters.E4;
    float f;
    // The deepest descent is tested first, since 4 * V is the lowest number. The pieces meet at
    // their ends: with V = -700, E2 = 0.75 and E4 = 0.5, f is 1 at -700 ft/min, 0.75 at -1400, and
    // 0.5 from -2800 down.
    if (vs < 4 * V)
        f = E4;
    else if (vs < 2 * V)
        f = vs * (E4 - E2) / (2 * V) + 2 * E2 - E4;
    else
        f = vs * (E2 - 1) / V + 2 - E2;
    // Horizontal speed eases the loss: the factor is 0.5 at a standstill and nears 1 at H. With f
    // = 0.75 and half of H, the result is 0.75 * 0.75 = 0.5625.
    return f * (0.5f + 0.5f * hs / H);
}

void FlightControlsPhysicsController::processMainRotorForces(float iEfficiency) {
    engine::RigidBody* body = rb.get();
    const FlightControlsPositionController* controls = flightControlsPosition.get();
    if (!body || !controls) return;
    const float c = controls->collectivePos();
    const float x = controls->cyclicXPos();
    const float y = controls->cyclicYPos();
    const float E = engineSpeed();

    // Maps the collective from -1..1 to 0..1 between the two lifts. Centred, with the default
    // limits, full engine speed and efficiency 1, that is 13000 + 13500 * 0.5 = 19750 N.
    desiredLift =
        (minimumLift + (maximumLift - minimumLift) * (c + 1) * 0.5f) * iEfficiency * E / 100.0f;
    actualLift = engine::math::lerp(actualLift, desiredLift,
                                    collectiveDamping * engine::Time::fixedDeltaTime());
    const float A = actualLift;
    // Half the cyclic share goes to each stick axis, the rest to the hub. For 20000 N at 50 % that
    // is 5000 N for each axis and 10000 N in the centre. The two points of an axis always add up
    // to h, so the stick moves the lift about without changing its total.
    const float h = A * liftCyclicPercentage / 100.0f * 0.5f;
    const float central = A * (100.0f - liftCyclicPercentage) / 100.0f;

    engine::Vec3 origin, up, right, forward;
    const engine::Transform* hub = mainRotorTransform.get();
    // The lift acts along the hub's own up axis, so a tilted hub tilts the force; without a hub
    // the object's axes and the centre of mass stand in.
    const engine::Quat::Axes axes = (hub ? *hub : transform()).rotation().axes();
    origin = hub ? hub->position() : body->worldCenterOfMass();
    right = axes.x;
    up = axes.y;
    forward = axes.z;
    // A quarter of the diameter puts the four points halfway out along the blades, 2.55 m from the
    // hub for 10.2 m.
    const float arm = mainRotorDiameter / 4.0f;
    // Cyclic right loads the left point and rolls right; forward loads the rear point
    // and pitches the nose down.
    body->addForceAtPosition(up * (h * (1 - x) / 2), origin + right * arm);
    body->addForceAtPosition(up * (h * (1 + x) / 2), origin - right * arm);
    body->addForceAtPosition(up * (h * (1 - y) / 2), origin + forward * arm);
    body->addForceAtPosition(up * (h * (1 + y) / 2), origin - forward * arm);
    body->addForceAtPosition(up * central, origin);

    if (rotorTorqueSimulated) {
        // Not clamped: below the minimum lift the reaction turns the other way.
        const float span = maximumLift - minimumLift;
        // Equal lift limits would divide by zero, so they give no reaction torque. With the
        // default limits the ratio is 1 at 26500 N and about -0.96 at no lift.
        const float ratio = span != 0 ? (A - minimumLift) / span : 0.0f;
        body->addRelativeTorque({0, maxRotorTorque * ratio, 0});
    }
    processGroundEffect(A);
}

void FlightControlsPhysicsController::processGroundEffect(float iLift) {
    engine::RigidBody* body = rb.get();
    if (!body) return;
    const engine::Transform* hub = mainRotorTransform.get();
    const engine::Vec3 start = hub ? hub->position() : body->worldCenterOfMass();
    engine::RaycastHit hit;
    // Reset before the ray, so that a miss leaves "no ground near" behind instead of the last hit.
    // The time is stamped either way: a reader can tell a look that met nothing from one that was
    // never made.
    groundEffectLift = 0;
    groundDistance = engine::Physics::kInfinity;
    groundNormal = {0, 1, 0};
    groundLookTime = engine::Time::fixedTime();
    if (!engine::Physics::raycast(start, {0, -1, 0}, hit, 2 * mainRotorDiameter, terrainLayers))
        return;
    groundDistance = hit.distance;
    groundNormal = hit.normal;
    // From the centre of mass the rotor is taken to sit 3.5 m higher.
    const float r = (hub ? hit.distance : hit.distance + 3.5f) / mainRotorDiameter;
    // The formula yields a percentage of the lift, hence the division by 100. With a = 47.85 and b
    // = -4.2667, a hub half a diameter up gains about 5.7 %, and one a full diameter up about 0.7
    // %.
    const float force =
        groundEffectParameters.a * std::exp(groundEffectParameters.b * r) * iLift / 100.0f;
    groundEffectLift = force;
    // Straight up in the world and through the centre of mass, so it lifts without turning the
    // body.
    body->addForceAtPosition({0, force, 0}, body->worldCenterOfMass());
}

void FlightControlsPhysicsController::processPedalsForces() {
    engine::RigidBody* body = rb.get();
    const FlightControlsPositionController* controls = flightControlsPosition.get();
    if (!body || !controls) return;
    const float f = controls->pedalsPos() * maximumTailRotorForce * engineSpeed() / 100.0f;
    if (const engine::Transform* tail = tailRotorTransform.get()) {
        // Right pedal pushes the tail left, so the nose turns right.
        body->addForceAtPosition(tail->right() * -f, tail->position());
    } else {
        // Without a tail transform there is no point to push at, so the force becomes a pure yaw
        // torque as if on a 10 m arm: 1000 N gives 10000 N m.
        body->addRelativeTorque({0, f * 10, 0});
    }
}

void FlightControlsPhysicsController::processPendulumTorques() {
    engine::RigidBody* body = rb.get();
    if (!body) return;
    const engine::Vec3 euler = transform().eulerAngles();
    const float pitch = engine::math::deltaAngle(0, -euler.x);  // nose down is negative
    const float roll = engine::math::deltaAngle(0, -euler.z);   // left bank is negative
    // Scales with the lagged lift, so the levelling fades as the rotor unloads. At 20000 N and a
    // factor of 0.25, k is 5000 N m, and a 10 degree bank is met with about 868 N m.
    const float k = pendulumEffectFactor * actualLift;
    const engine::Transform* hub = mainRotorTransform.get();
    const float tilt = hub ? hub->localEulerAngles().x : 0.0f;
    // The pitch torque vanishes when the hub, not the fuselage, is level: a hub turned 5 degrees
    // about x balances at a fuselage euler.x of -5. The sine repeats every 360 degrees, so tilt
    // needs no folding.
    body->addRelativeTorque({k * std::sin((pitch - tilt) * engine::math::kDeg2Rad), 0,
                             k * std::sin(roll * engine::math::kDeg2Rad)});
}

void FlightControlsPhysicsController::updateRotorSpeed(float dt) {
    const float E = engineSpeed();
    const float A = actualLift;
    float target;
    // While the lift lags behind a higher demand the rotor droops; while it exceeds a lower one
    // the rotor overshoots. At 100 % engine and a factor of 0.2, desired 20000 N against actual
    // 15000 N gives 95 %, and the reverse gives 105 %. Each case divides by the larger of two
    // positive lifts, which keeps the fraction within 1.
    if (desiredLift - A >= 0 && !isZero(desiredLift))
        target = E * (1 - rotorSpeedChangeFactor * (desiredLift - A) / desiredLift);
    else if (isZero(A))
        target = 0;
    else
        target = E * (1 - rotorSpeedChangeFactor * (desiredLift - A) / A);
    actualRotorSpeed = engine::math::lerp(actualRotorSpeed, target, rotorSpeedDamping * dt);
}

engine::Vec3 FlightControlsPhysicsController::getTailRotorPosition() const {
    if (const engine::Transform* tail = tailRotorTransform.get()) return tail->position();
    const engine::Transform& t = transform();
    return t.position() - t.forward() * 5.0f;
}

void FlightControlsPhysicsController::reflect(
    engine::Reflector<FlightControlsPhysicsController>& r) {
    r.field("mainRotorTransform", &FlightControlsPhysicsController::mainRotorTransform)
        // Arms, ray length and the ground-effect ratio all divide or scale by it.
        .field("mainRotorDiameter", &FlightControlsPhysicsController::mainRotorDiameter,
               engine::valid::positive)
        .field("tailRotorTransform", &FlightControlsPhysicsController::tailRotorTransform)
        .field("liftCyclicPercentage", &FlightControlsPhysicsController::liftCyclicPercentage,
               [](float v) -> std::string {
                   // Above 100 the central force would turn negative, and below 0 the cyclic would
                   // act in reverse.
                   return v >= 0 && v <= 100 ? "" : "must be a percentage, 0 to 100";
               })
        .field("minimumLift", &FlightControlsPhysicsController::minimumLift)
        .field("maximumLift", &FlightControlsPhysicsController::maximumLift)
        .field("collectiveDamping", &FlightControlsPhysicsController::collectiveDamping,
               engine::valid::notNegative)
        .field("maximumTailRotorForce", &FlightControlsPhysicsController::maximumTailRotorForce)
        .field("rotorTorqueSimulated", &FlightControlsPhysicsController::rotorTorqueSimulated)
        .field("maxRotorTorque", &FlightControlsPhysicsController::maxRotorTorque)
        .field("pendulumEffectFactor", &FlightControlsPhysicsController::pendulumEffectFactor)
        .field("rotorSpeedChangeFactor", &FlightControlsPhysicsController::rotorSpeedChangeFactor)
        .field("rotorSpeedDamping", &FlightControlsPhysicsController::rotorSpeedDamping,
               engine::valid::notNegative)
        .field("groundEffectParameters", &FlightControlsPhysicsController::groundEffectParameters)
        .field("terrainLayers", &FlightControlsPhysicsController::terrainLayers)
        .field("vrsParameters", &FlightControlsPhysicsController::vrsParameters)
        .needs<engine::RigidBody>()
        .needs<FlightControlsPositionController>()
        .needs<EngineController>();
}

}  // namespace Kestrel::HelicopterSimulation
