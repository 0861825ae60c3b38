#pragma once
// The flight model proper. Every fixed step it turns the control positions and the
// engine speed into forces and torques on the helicopter's rigid body: a main-rotor
// lift that follows the collective with a lag and loses efficiency in a vortex ring,
// the cyclic moving lift between four points round the hub, the rotor's reaction
// torque, ground effect near the terrain, the tail rotor, a pendulum torque that levels
// the fuselage, and a modelled rotor speed that droops and overshoots with the lift.
// Drag and the centre of mass are the RigidBodyController's; gravity is the body's.
//
// Per step: one downward ray, at most seven forces and three torques, no allocation.

#include <limits>

#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "heli/HelicopterSetup.h"

namespace engine {
template <class T>
class Reflector;
class RigidBody;
class Transform;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class EngineController;
class FlightControlsPositionController;

class FlightControlsPhysicsController : public engine::Component {
public:
    // Found on the same object when the component starts.
    engine::Ref<engine::RigidBody> rb;
    engine::Ref<FlightControlsPositionController> flightControlsPosition;
    engine::Ref<EngineController> engineController;

    engine::Ref<engine::Transform> mainRotorTransform;
    float mainRotorDiameter = 10.2f;  // m
    engine::Ref<engine::Transform> tailRotorTransform;
    float liftCyclicPercentage = 50;     // share of the lift the cyclic moves about, %
    float minimumLift = 13000;           // N at full-down collective, engine 100 %
    float maximumLift = 26500;           // N at full-up collective, engine 100 %
    float collectiveDamping = 1;         // per second
    float maximumTailRotorForce = 1000;  // N at full pedal, engine 100 %
    bool rotorTorqueSimulated = true;
    float maxRotorTorque = 250;          // N m at maximumLift
    float pendulumEffectFactor = 0.25f;  // m: torque per newton of lift
    float rotorSpeedChangeFactor = 0.2f;
    float rotorSpeedDamping = 1;  // per second
    HelicopterSetup::GroundEffectParameters groundEffectParameters{47.851547f, -4.2667f};
    engine::LayerMask terrainLayers = engine::LayerMask::none();
    HelicopterSetup::VortexRingStatePerameters vrsParameters{-700, 30, 0.75f, 0.5f};

    // State.
    float actualLift = 0;        // N
    float desiredLift = 0;       // N
    float actualRotorSpeed = 0;  // %
    // What the ground-effect ray found in the last step, for the parts that must know how
    // near the ground is and how much of the weight the air carries (skids, crash rule):
    // the upward push (0 away from the terrain), and how far below the ray's start (the
    // hub, or the centre of mass) the terrain was, with its normal; infinity when the ray
    // met nothing; and the fixed-step time of that look (negative before the first).
    float groundEffectLift = 0;                                     // N
    float groundDistance = std::numeric_limits<float>::infinity();  // m
    engine::Vec3 groundNormal{0, 1, 0};
    float groundLookTime = -1;  // s

    void start() override;
    void fixedUpdate() override;

    // 1 outside the vortex-ring zone, down to E4 x 0.5 deep inside it.
    float rotorEfficiency() const;
    void processMainRotorForces(float iEfficiency);
    void processGroundEffect(float iLift);
    void processPedalsForces();
    void processPendulumTorques();
    float getRotorSpeed() const { return actualRotorSpeed; }
    // Where the tail rotor is, or 5 m behind the object's origin without one.
    engine::Vec3 getTailRotorPosition() const;

    static void reflect(engine::Reflector<FlightControlsPhysicsController>& r);

private:
    float engineSpeed() const;
    void updateRotorSpeed(float dt);
};

}  // namespace Kestrel::HelicopterSimulation
