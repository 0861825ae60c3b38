#include <cmath>
#include <string>
#include <vector>

#include "FlightModelFixture.h"
#include "engine/core/Units.h"
#include "engine/physics/PhysicsWorld.h"

namespace heli_test {
namespace {

constexpr float kPi = 3.14159265f;

class RotorForcesTest : public FlightModelFixture {
protected:
    // The engine at nominal speed and the lift already at what the controls ask.
    void settle(float lift) {
        eng->actualEngineSpeed = 100;
        model->actualLift = lift;
    }
};

TEST_F(RotorForcesTest, SettledLiftIsSharedBetweenTheHubAndTheCyclicPoints) {
    makeFlyingHeli();
    struct Case {
        const char* name;
        float cyclicX, cyclicY;
        engine::Vec3 torque;  // world axes, N m, reaction torque included
    };
    // Centred collective asks 19750 N; a quarter of it sits on each axis pair, a
    // quarter diameter (2.55 m) from the hub. Full cyclic puts a pair's whole
    // 4937.5 N on one point.
    const float pair = 4937.5f * 2.55f;
    const std::vector<Case> cases = {
        {"centred", 0, 0, {0, 125, 0}},
        {"full right: all on the left point", 1, 0, {0, 125, -pair}},
        {"full left: all on the right point", -1, 0, {0, 125, pair}},
        {"full forward: all on the rear point", 0, 1, {pair, 125, 0}},
        {"half right and half back", 0.5f, -0.5f, {-pair / 2, 125, -pair / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settle(19750);
        setControls(0, c.cyclicX, c.cyclicY, 0);
        auto [force, torque] = added([&] { model->processMainRotorForces(1); });
        EXPECT_NEAR(model->desiredLift, 19750, 0.01);
        EXPECT_NEAR(model->actualLift, 19750, 0.01);
        expectNear(force, {0, 19750, 0}, 0.05f);  // the cyclic never changes the total
        expectNear(torque, c.torque, 0.5f);
    }
}

TEST_F(RotorForcesTest, LiftFollowsTheCollectiveWithALagAndScalesWithEngineAndEfficiency) {
    makeFlyingHeli();
    struct Case {
        float collective, engine, efficiency, desired;
    };
    const std::vector<Case> cases = {
        {-1, 100, 1, 13000},   {1, 100, 1, 26500}, {0, 50, 1, 9875},
        {1, 100, 0.5f, 13250}, {0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desired);
        model->actualLift = 10000;
        eng->actualEngineSpeed = c.engine;
        setControls(c.collective, 0, 0, 0);
        model->processMainRotorForces(c.efficiency);
        EXPECT_NEAR(model->desiredLift, c.desired, 0.01);
        // One 0.02 s step at damping 1 closes 2 % of the gap.
        EXPECT_NEAR(model->actualLift, 10000 + (c.desired - 10000) * 0.02f, 0.05);
    }
}

TEST_F(RotorForcesTest, WithTheEngineStoppedTheReactionTorqueTurnsBackAndTheRotorTargetIsZero) {
    makeFlyingHeli();
    eng->actualEngineSpeed = 0;
    model->actualLift = 0;
    model->actualRotorSpeed = 50;
    model->rotorSpeedDamping = 1000;  // the rotor speed reaches its target in one step
    setControls(0, 0, 0, 0);
    auto [force, torque] = added([&] { model->fixedUpdate(); });
    EXPECT_FLOAT_EQ(model->desiredLift, 0);
    expectNear(force, {0, 0, 0}, 1e-3f);
    expectNear(torque, {0, 250 * -13000.0f / 13500, 0}, 0.01f);
    EXPECT_FLOAT_EQ(model->getRotorSpeed(), 0);

    model->rotorTorqueSimulated = false;
    EXPECT_NEAR(added([&] { model->processMainRotorForces(1); }).second.y, 0, 1e-3);
}

TEST_F(RotorForcesTest, RotorSpeedDroopsWhileLiftBuildsAndOverspeedsWhileItFalls) {
    makeFlyingHeli();
    model->collectiveDamping = 0;  // the lift holds still, the demand is what it is
    model->rotorSpeedDamping = 1000;
    struct Case {
        float lift, collective, target;
    };
    // 20000 N is asked at collective 1/27, 18000 N at -7/27.
    const std::vector<Case> cases = {
        {18000, 1.0f / 27, 98},
        {20000, -7.0f / 27, 102},
        {20000, 1.0f / 27, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        settle(c.lift);
        setControls(c.collective, 0, 0, 0);
        model->fixedUpdate();
        EXPECT_NEAR(model->getRotorSpeed(), c.target, 0.01);
    }
}

TEST_F(RotorForcesTest, VortexRingEfficiencyFollowsDescentRateAndForwardSpeed) {
    makeFlyingHeli();
    struct Case {
        float descentFtPerMin, knots, efficiency;
    };
    const std::vector<Case> cases = {
        {800, 0, 0.482f},
        {1050, 0, 0.4375f},
        {1050, 20, 0.729f},
        {3000, 0, 0.25f},
        {699, 0, 1.0f},
        {800, 30, 1.0f},
        {800, 29, 0.948f},
        {0, 0, 1.0f},
        {-2000, 0, 1.0f},  // climbing
        // Between twice and four times the entry rate: the line from E2 to E4.
        {1400, 0, 0.375f},
        {2100, 0, 0.3125f},
        {2100, 15, 0.46875f},
        {2799, 0, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.descentFtPerMin) + " ft/min, " + std::to_string(c.knots));
        // Horizontal speed split over x and z: only its size counts.
        const float hs = engine::units::metresPerSecondFromKnots(c.knots) / std::sqrt(2.0f);
        body->setVelocity(
            {hs, -engine::units::metresPerSecondFromFeetPerMinute(c.descentFtPerMin), -hs});
        EXPECT_NEAR(model->rotorEfficiency(), c.efficiency, 0.002);
    }
}

TEST_F(RotorForcesTest, GroundEffectPushesUpNearTerrainOnTheNamedLayers) {
    constexpr int kTerrainLayer = 8;
    engine::SceneObject& ground = world().createObject("Ground");
    ground.setLayer(kTerrainLayer);
    ground.addComponent<engine::BoxCollider>().setSize({200, 2, 200});
    ground.transform().setPosition({0, 99, 0});  // top at y = 100
    engine::SceneObject& wall = world().createObject("Other");
    wall.addComponent<engine::BoxCollider>().setSize({200, 2, 200});  // layer 0, top at y = 98
    wall.transform().setPosition({0, 97, 0});
    engine::Transform* hub = nullptr;
    makeFlyingHeli([&] {
        hub = &part("Hub", {0, 0, 0});
        model->terrainLayers = engine::LayerMask::none().with(kTerrainLayer);
        body->useGravity = false;
        body->isKinematic = true;  // stays where each case puts it
    });
    const float a = 47.851547f, b = -4.2667f;
    struct Case {
        const char* name;
        bool withHub;
        float heightAboveTerrain;  // of the hub, or of the centre of mass without it
        float force;
    };
    const std::vector<Case> cases = {
        {"hub a quarter diameter up", true, 2.55f, a * std::exp(b * 0.25f) * 200},
        {"no hub: 3.5 m added", false, 1.0f, a * std::exp(b * 4.5f / 10.2f) * 200},
        {"just inside two diameters", true, 20.3f, a * std::exp(b * 20.3f / 10.2f) * 200},
        {"beyond two diameters", true, 20.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->mainRotorTransform = c.withHub ? hub : nullptr;
        heliObject->transform().setPosition({0, 100 + c.heightAboveTerrain, 0});
        auto [force, torque] = added([&] { model->processGroundEffect(20000); });
        expectNear(force, {0, c.force, 0}, 0.5f);
        expectNear(torque, {0, 0, 0}, 0.01f);  // straight up at the centre of mass
    }
    EXPECT_NEAR(a * std::exp(b * 0.25f) * 200, 3294, 1);

    // A hub off the centre of mass: measured from the hub, pushed at the centre of mass,
    // so the push turns nothing.
    engine::Transform& offHub = part("OffHub", {0.8f, 2.5f, -0.6f});
    model->mainRotorTransform = &offHub;
    heliObject->transform().setPosition({0, 100 + 2.55f - 2.5f, 0});
    {
        auto [force, torque] = added([&] { model->processGroundEffect(20000); });
        expectNear(force, {0, a * std::exp(b * 0.25f) * 200, 0}, 0.5f);
        expectNear(torque, {0, 0, 0}, 0.01f);
    }

    // A terrain layer the model does not name gives nothing.
    model->terrainLayers = engine::LayerMask::none().with(kTerrainLayer + 1);
    heliObject->transform().setPosition({0, 101, 0});
    EXPECT_NEAR(added([&] { model->processGroundEffect(20000); }).first.y, 0, 1e-3);
}

TEST_F(RotorForcesTest, TailRotorPushesTheTailOrTurnsTheBody) {
    engine::Transform* tail = nullptr;
    makeFlyingHeli([&] {
        tail = &part("Tail", {0, 1, -6});
        body->isKinematic = true;  // holds its pose
    });
    eng->actualEngineSpeed = 100;
    setControls(0, 0, 0, 1);

    model->tailRotorTransform = tail;
    auto [force, torque] = added([&] { model->processPedalsForces(); });
    expectNear(force, {-1000, 0, 0}, 1e-3f);  // along the tail rotor's negative right axis
    EXPECT_NEAR(torque.y, 6000, 0.01);        // 6 m behind: nose right
    expectNear(model->getTailRotorPosition(), tail->position(), 1e-5f);

    model->tailRotorTransform = nullptr;
    std::tie(force, torque) = added([&] { model->processPedalsForces(); });
    expectNear(force, {0, 0, 0}, 1e-3f);
    expectNear(torque, {0, 10000, 0}, 0.01f);
    expectNear(model->getTailRotorPosition(), {0, 100, -5}, 1e-4f);
}

TEST_F(RotorForcesTest, PendulumTorqueLevelsTheFuselage) {
    engine::Transform* hub = nullptr;
    makeFlyingHeli([&] { hub = &part("Hub", {0, 2, 0}); });
    model->actualLift = 20000;
    struct Case {
        const char* name;
        engine::Vec3 euler;  // of the helicopter
        float rotorTilt;     // of the hub, about its local x
        engine::Vec3 localTorque;
    };
    const float k = 0.25f * 20000;
    const std::vector<Case> cases = {
        {"level", {0, 30, 0}, 0, {0, 0, 0}},
        {"10 degrees nose down", {10, 0, 0}, 0, {k * std::sin(-10 * kPi / 180), 0, 0}},
        {"20 degrees left bank", {0, 0, 20}, 0, {0, 0, k * std::sin(-20 * kPi / 180)}},
        {"level with the rotor tilted 5 degrees forward",
         {0, 0, 0},
         5,
         {k * std::sin(-5 * kPi / 180), 0, 0}},
        {"level with the rotor tilted 5 degrees back",
         {0, 0, 0},
         -5,
         {k * std::sin(5 * kPi / 180), 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heliObject->transform().setRotation(engine::Quat::euler(c.euler));
        hub->setLocalRotation(engine::Quat::euler({c.rotorTilt, 0, 0}));
        model->mainRotorTransform = c.rotorTilt != 0 ? hub : nullptr;
        auto [force, torque] = added([&] { model->processPendulumTorques(); });
        const engine::Vec3 local = heliObject->transform().inverseTransformDirection(torque);
        expectNear(local, c.localTorque, 0.05f);
    }
    EXPECT_NEAR(k * std::sin(-10 * kPi / 180), -868, 1);
}

// The signs above only matter if the body really turns the way a pilot expects.
TEST_F(RotorForcesTest, ControlsTurnTheHelicopterTheWayAPilotExpects) {
    struct Case {
        const char* name;
        float cyclicX, cyclicY, pedals;
        bool (*turnedRight)(const engine::Transform&);
    };
    const std::vector<Case> cases = {
        {"cyclic right rolls right", 1, 0, 0,
         [](const engine::Transform& t) { return t.right().y < -0.01f; }},
        {"cyclic forward pitches the nose down", 0, 1, 0,
         [](const engine::Transform& t) { return t.forward().y < -0.01f; }},
        {"right pedal turns the nose right", 0, 0, 1,
         [](const engine::Transform& t) { return t.forward().x > 0.01f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().clearScene();
        engine::Transform* tail = nullptr;
        makeFlyingHeli([&] {
            tail = &part("Tail", {0, 0, -6});
            model->tailRotorTransform = tail;
            model->rotorTorqueSimulated = false;  // only the control under test turns it
            model->pendulumEffectFactor = 0;
        });
        eng->actualEngineSpeed = 100;
        model->actualLift = 19750;
        for (int i = 0; i < 25; ++i) {
            setControls(0, c.cyclicX, c.cyclicY, c.pedals);
            model->fixedUpdate();
            step(1, 0.02);  // its own step adds the same again: only the sense matters
        }
        EXPECT_TRUE(c.turnedRight(heliObject->transform()))
            << "right " << heliObject->transform().right().y << " forward "
            << heliObject->transform().forward().x << "," << heliObject->transform().forward().y;
    }
}

TEST_F(RotorForcesTest, AnObjectBuiltInCodeWithoutItsPartsDoesNothing) {
    engine::SceneObject& o = world().createObject("Bare");
    auto& m = o.addComponent<FlightControlsPhysicsController>();
    step(3, 0.02);
    EXPECT_FLOAT_EQ(m.actualLift, 0);
    EXPECT_FLOAT_EQ(m.rotorEfficiency(), 1);
}

}  // namespace
}  // namespace heli_test
