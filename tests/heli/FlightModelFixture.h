#pragma once
// A helicopter object with a rigid body and the whole flight model, 100 m above
// nothing, started by one frame and then driven by calling the components directly:
// the rigid body's pending force and torque show exactly what a step would apply.

#include <cmath>

#include "HeliFixture.h"
#include "engine/core/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/FlightControlsPositionController.h"
#include "heli/RigidBodyController.h"

namespace heli_test {

using Kestrel::HelicopterSimulation::FlightControlsPhysicsController;
using Kestrel::HelicopterSimulation::FlightControlsPositionController;
using Kestrel::HelicopterSimulation::RigidBodyController;

inline void expectNear(engine::Vec3 got, engine::Vec3 want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

class FlightModelFixture : public HeliFixture {
protected:
    // Builds the helicopter; `configure` runs before its first frame.
    template <class F>
    void makeFlyingHeli(F configure, bool withBodyController = false) {
        engine::SceneObject& o = world().createObject("Heli");
        o.transform().setPosition({0, 100, 0});
        heliObject = &o;
        o.addComponent<engine::BoxCollider>().setSize({2, 2, 8});
        body = &o.addComponent<engine::RigidBody>();
        body->mass = 2000;
        body->inertiaTensor = {10000, 10000, 10000};
        fuel = &o.addComponent<FuelController>();
        eng = &o.addComponent<EngineController>();
        controls = &o.addComponent<FlightControlsPositionController>();
        model = &o.addComponent<FlightControlsPhysicsController>();
        if (withBodyController) bodyController = &o.addComponent<RigidBodyController>();
        configure();
        engine::Time::setFixedDeltaTime(0.02f);
        step(1, 0.02);
    }
    void makeFlyingHeli() {
        makeFlyingHeli([] {});
    }

    // A child at a local position, for rotors, seats and tanks.
    engine::Transform& part(const char* name, engine::Vec3 local, engine::Vec3 euler = {}) {
        engine::Transform& t = world().createObject(name, &heliObject->transform()).transform();
        t.setLocalPosition(local);
        t.setLocalRotation(engine::Quat::euler(euler));
        return t;
    }

    // Runs `apply` alone and returns the force and torque it added.
    template <class F>
    std::pair<engine::Vec3, engine::Vec3> added(F apply) {
        const engine::Vec3 f0 = body->pendingForce(), t0 = body->pendingTorque();
        apply();
        return {body->pendingForce() - f0, body->pendingTorque() - t0};
    }

    void setControls(float collective, float cyclicX, float cyclicY, float pedals) {
        controls->collectivePosition = collective;
        controls->cyclicXPosition = cyclicX;
        controls->cyclicYPosition = cyclicY;
        controls->pedalsPosition = pedals;
    }

    engine::SceneObject* heliObject = nullptr;
    engine::RigidBody* body = nullptr;
    FlightControlsPositionController* controls = nullptr;
    FlightControlsPhysicsController* model = nullptr;
    RigidBodyController* bodyController = nullptr;
};

}  // namespace heli_test
