/*
 * Checks how the body controller sets up and drives the rigid body: mass and centre of mass from
 * the loads, drag from the velocity, and acceleration from the change in velocity. Each test
 * builds a helicopter with makeFlyingHeli, whose callback runs before the first frame, so what it
 * sets is in place when the controller starts. The drag test then calls the controller directly
 * and reads the pending force; the others let frames run.
 */
#include <string>
#include <vector>

#include "FlightModelFixture.h"
#include "engine/core/Units.h"

namespace heli_test {
namespace {

// Loads are given in pounds and the body's mass is in kilograms, so expected weights are divided
// by this.
constexpr float kLbPerKg = engine::units::kPoundsPerKilogram;

class RigidBodyControllerTest : public FlightModelFixture {};

TEST_F(RigidBodyControllerTest, StartConfiguresTheBodyFromTheWeights) {
    makeFlyingHeli(
        [&] {
            // These settings are the opposite of what is expected below, so the checks pass only
            // if the controller overwrites them on the first frame.
            body->drag = 3;
            body->useGravity = false;
            body->isKinematic = true;
            body->constraints = engine::RigidBodyConstraints::FreezeRotation;
        },
        true);
    // No tanks: the fuel system reports 1000 lb, acting at the origin.
    EXPECT_NEAR(body->mass, 5058 / kLbPerKg, 0.01);
    // The same mass as a plain number, so a wrong conversion constant cannot cancel out on both
    // sides. The 5058 lb are 4058 lb without fuel plus the 1000 lb reported when there are no
    // tanks.
    EXPECT_NEAR(body->mass, 2294.27, 0.01);
    expectNear(body->centerOfMass, {0, 0, 0}, 1e-6f);
    EXPECT_FLOAT_EQ(body->drag, 0);
    EXPECT_FLOAT_EQ(body->angularDrag, 2);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(body->constraints, engine::RigidBodyConstraints::None);
    EXPECT_EQ(body->interpolation, engine::RigidBodyInterpolation::Extrapolate);
    expectNear(body->inertiaTensorInUse(), {10000, 10000, 10000}, 0.01f);
}

TEST_F(RigidBodyControllerTest, CentreOfMassWeighsCrewCargoAndFuelWhereTheySit) {
    struct Case {
        const char* name;
        engine::Vec3 pilot;  // local seat, or none when 0
        std::vector<std::pair<float, engine::Vec3>> tanks;
        float weight;           // lb
        engine::Vec3 expected;  // local centre of mass
    };
    const std::vector<Case> cases = {
        {"pilot 1 m right", {1, 0, 0}, {}, 5058, {175.0f / 5058, 0, 0}},
        {"an empty tank adds nothing", {}, {{0, {0, 0, 3}}}, 4058, {0, 0, 0}},
        {"fuel aft and forward",
         {},
         {{300, {0, 0, -2}}, {100, {0, 1, 2}}},
         4458,
         {0, 100.0f / 4458, (-600.0f + 200) / 4458}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().clearScene();
        makeFlyingHeli(
            [&] {
                // A pilot x of 0 means no seat is given, so a seat on the centre line cannot be
                // written in this table.
                if (c.pilot.x != 0) bodyController->pilotPosition = &part("Pilot", c.pilot);
                for (const auto& [pounds, where] : c.tanks) {
                    HelicopterSetup::fuelTank t = tank(pounds, 500);
                    t.fuelTankPosition = &part("Tank", where);
                    fuel->fuelTanks.push_back(t);
                }
                // Turned and moved: the seats count in the helicopter's own frame.
                heliObject->transform().setRotation(engine::Quat::euler({0, 90, 10}));
            },
            true);
        EXPECT_NEAR(body->mass, c.weight / kLbPerKg, 0.01);
        expectNear(body->centerOfMass, c.expected, 1e-5f);
    }
}

TEST_F(RigidBodyControllerTest, TheFixedStepRefreshesTheMassAtMostOnceASecond) {
    makeFlyingHeli([] {}, true);
    eng->stopEngine();  // no fuel burns: only the cargo changes
    const float before = body->mass;
    // The cargo is 500 lb to begin with; the added pounds come to exactly 100 kg.
    bodyController->cargoWeight = 500 + kLbPerKg * 100;  // 100 kg more
    std::vector<float> masses;
    for (int i = 0; i < 60; ++i) {  // 1.2 s of fixed steps
        step(1, 0.02);
        masses.push_back(body->mass);
    }
    // The first refresh waits until game time reaches 1 s.
    EXPECT_FLOAT_EQ(masses[40], before);
    EXPECT_NEAR(masses.back(), before + 100, 0.01);
    EXPECT_GE(bodyController->previousUpdate, 1.0f);
}

TEST_F(RigidBodyControllerTest, DragOpposesEachFaceAndTheTailTurnsIntoTheWind) {
    makeFlyingHeli(
        [&] {
            heliObject->transform().setRotation(engine::Quat::euler({0, 90, 0}));  // nose east
            body->useGravity = false;
        },
        true);
    // Already contains the half from the drag formula, so the rows multiply by area, coefficient
    // and speed squared alone.
    const float rho = 0.5f * 1.225f;
    struct Case {
        const char* name;
        engine::Vec3 velocity;  // world
        engine::Vec3 force;     // world
        float yawTorque;        // world y
    };
    // Moving sideways, the tail adds 2 * 0.8 * rho * 25 = 24.5 N to the side force. Acting 5 m
    // behind the centre, it gives a yaw torque of 122.5 Nm, positive because it swings the nose
    // from east towards the south, where the helicopter is heading.
    const std::vector<Case> cases = {
        {"at rest", {0, 0, 0}, {0, 0, 0}, 0},
        {"forward at 20 m/s", {20, 0, 0}, {-12.5f * 0.15f * rho * 400, 0, 0}, 0},
        // Right of a helicopter facing east is south (-z).
        {"sideways right at 5 m/s",
         {0, 0, -5},
         {0, 0, (40.4f * 0.47f + 2 * 0.8f) * rho * 25},
         2 * 0.8f * rho * 25 * 5},
        {"sinking at 2 m/s", {0, -2, 0}, {0, 30.75f * 4 * rho * 4, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body->setVelocity(c.velocity);
        body->setAngularVelocity({0, 0, 0});
        // No frame runs between the rows, so the pending force keeps growing; added() returns just
        // the part from this call.
        auto [force, torque] = added([&] { bodyController->applyRealDrag(); });
        expectNear(force, c.force, 0.01f);
        EXPECT_NEAR(torque.y, c.yawTorque, 0.01);
    }
    EXPECT_NEAR(12.5f * 0.15f * rho * 400, 459.375, 1e-3);
    EXPECT_NEAR(40.4f * 0.47f * rho * 25, 290.75, 0.01);
    EXPECT_NEAR(2 * 0.8f * rho * 25, 24.5, 1e-3);
    // The sign of the speed must not change the result, so the direction of the drag has to come
    // from the caller.
    EXPECT_FLOAT_EQ(RigidBodyController::dragForce(-3, {1, 2}, 5000),
                    RigidBodyController::dragForce(3, {1, 2}, 0));
}

TEST_F(RigidBodyControllerTest, AccelerationIsMeasuredFromTheVelocityChange) {
    makeFlyingHeli([&] { eng->engineRunningAtLoad = false; }, true);
    // After five steps the fall is about 1 m/s. Drag is then near 30.75 * 4 * 0.6125 = 75 N on
    // 2294 kg, or 0.03 m/s2, which fits in the tolerance of 0.05.
    step(5, 0.02);
    // Falling freely (the little vertical drag of a slow fall aside).
    expectNear(bodyController->getAcceleration(), {0, -9.81f, 0}, 0.05f);
}

}  // namespace
}  // namespace heli_test
