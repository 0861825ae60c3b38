#pragma once
// The helicopter's rigid body: configured when the component starts, its mass and
// centre of mass kept in step with crew, cargo and fuel (at most once a second, since
// that visits every tank), aerodynamic drag on each face every fixed step, and the
// body's acceleration measured for the instruments.

#include "engine/core/Quat.h"
#include "engine/core/Units.h"
#include "engine/core/Vec3.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "heli/HelicopterSetup.h"

namespace engine {
template <class T>
class Reflector;
class Transform;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class FuelController;
class FlightControlsPhysicsController;

class RigidBodyController : public engine::Component {
public:
    static constexpr float kilograms2pounds = engine::units::kPoundsPerKilogram;

    float emptyWeight = 3208;  // lb
    HelicopterSetup::dragInfo dragInfoFront{0.15f, 12.5f};
    HelicopterSetup::dragInfo dragInfoSide{0.47f, 40.4f};
    HelicopterSetup::dragInfo dragInfoTop{4, 30.75f};
    HelicopterSetup::dragInfo dragInfoTail{0.8f, 2};  // sideways, at the tail rotor
    float angularDrag = 2;
    engine::Vec3 inertiaTensor{10000, 10000, 10000};  // kg m^2
    engine::Quat inertiaTensorRotation;
    engine::RigidBodyInterpolation interpolation = engine::RigidBodyInterpolation::Extrapolate;
    engine::CollisionDetectionMode collisionDetection = engine::CollisionDetectionMode::Discrete;
    engine::Ref<engine::Transform> emptyCenterOfMass;
    engine::Ref<engine::Transform> pilotPosition;
    float pilotWeight = 175;  // lb
    engine::Ref<engine::Transform> copilotPosition;
    float copilotWeight = 175;  // lb
    engine::Ref<engine::Transform> cargoPosition;
    float cargoWeight = 500;  // lb

    // State.
    engine::Ref<engine::RigidBody> rb;
    engine::Ref<FuelController> fuelController;
    engine::Ref<FlightControlsPhysicsController> fcPhysicsController;
    float previousUpdate = 0;  // game time of the last refresh by the fixed step, s
    engine::Vec3 lastVelocity;
    engine::Vec3 acceleration;  // world frame, m/s^2

    void start() override;
    void fixedUpdate() override;

    void computeCenterOfMass();
    void applyRealDrag();
    // Newtons against motion at iVelocity for one face; never negative. The air's
    // density does not change with iAltitude.
    static float dragForce(float iVelocity, const HelicopterSetup::dragInfo& iDragInfo,
                           float iAltitude);
    engine::Vec3 getAcceleration() const { return acceleration; }

    static void reflect(engine::Reflector<RigidBodyController>& r);

private:
    float totalWeight() const;
};

}  // namespace Kestrel::HelicopterSimulation
