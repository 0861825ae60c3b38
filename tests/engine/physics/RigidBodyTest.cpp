/*
 * Checks how a RigidBody moves its SceneObject in fixed steps: under gravity, drag, forces,
 * torques and constraints, and through sleep, teleports, disabling and fast collisions. A test
 * builds objects with the PhysicsTest helpers, sets fields on the body, advances time with
 * fixedSteps and compares the transform and velocities with values worked out by hand. The
 * table-driven tests run their rows one after another in one world, so each row destroys its
 * object and steps the world once before the next row starts. Where a call gives no step length,
 * the expected values assume 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"

using namespace engine;
using testing_support::PhysicsTest;

namespace {

// Must equal the downward gravity the physics world applies, because the free-fall and teleport
// tests compare velocities with it directly.
constexpr float kG = 9.81f;

// The tolerance is absolute and applies to each axis on its own, so two vectors may lie up to
// about 1.73 * tol apart and still pass. A failure names a line in this helper; in table tests the
// SCOPED_TRACE text tells which row it came from.
void expectVecNear(Vec3 got, Vec3 want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

class RigidBodyTest : public PhysicsTest {};

// The 1 % tolerance on the drop checks the integration, not just gravity. Moving the body by its
// end-of-step velocity would overshoot by g * t * dt / 2, which is 0.245 m on a drop of 4.905 m at
// dt = 0.05, or 5 %. Using the mean velocity of each step stays within the limit at every step
// length.
TEST_F(RigidBodyTest, FreeFallCoversHalfGTSquaredAtAnyFixedStep) {
    struct Case {
        float dt;
        const char* why;
    };
    const Case cases[] = {
        {0.02f, "the default 50 Hz"},
        {0.01f, "100 Hz"},
        {1.0f / 60.0f, "60 Hz, a step that is not a round number"},
        {0.05f, "a coarse 20 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& o = object("Stone", {0, 100, 0});
        sphere(o, 0.2f);
        RigidBody& rb = body(o, 3);
        // Rounding matters here: 1.0f / 60 and 0.05f are stored slightly above their exact values,
        // so the quotients fall just below 60 and 20, and a plain cast would give 59 and 19 steps.
        const int steps = static_cast<int>(std::lround(1.0 / c.dt));
        fixedSteps(steps, c.dt);
        const float t = steps * c.dt;
        const float want = 0.5f * kG * t * t;
        EXPECT_NEAR(100 - o.transform().position().y, want, 0.01f * want);
        EXPECT_NEAR(rb.velocity().y, -kG * t, 0.01f * kG * t);
        // Nothing acts along x, so no tolerance is given.
        EXPECT_EQ(o.transform().position().x, 0);
        world().destroy(o);
        step(1, 0);
    }
}

// The false passed to body() switches gravity off. With no force and no velocity, 50 rounds of
// writing the pose back must not make the position drift, hence the comparison without a
// tolerance.
TEST_F(RigidBodyTest, WithoutGravityABodyAtRestStaysPut) {
    SceneObject& o = object("Balloon", {1, 2, 3});
    sphere(o);
    body(o, 1, false);
    fixedSteps(50);
    EXPECT_EQ(o.transform().position(), Vec3(1, 2, 3));
}

// Each step multiplies the velocity by 1 - drag * dt, with 0 as the lower limit. Drag 2 at 0.01 s
// gives 0.98 a step, so 10 m/s becomes 9.412 after three. Drag 80 at 0.02 s would give -0.6, which
// has to become 0 or the body would fly backwards.
TEST_F(RigidBodyTest, DragScalesVelocityByOneMinusDragTimesStepEachStep) {
    struct Case {
        float drag, angularDrag, dt;
        int steps;
        float linear, angular;  // speeds after the steps, from 10 m/s and 5 rad/s
        const char* why;
    };
    const Case cases[] = {
        {0.5f, 0, 0.02f, 1, 10 * 0.99f, 5, "drag 0.5 at 50 Hz takes 1 %"},
        {2, 0, 0.01f, 3, 10 * 0.98f * 0.98f * 0.98f, 5, "three steps of 2 % at 100 Hz"},
        {80, 0, 0.02f, 1, 0, 5, "a drag past 1/dt stops the body, never reverses it"},
        {0, 1, 0.02f, 1, 10, 5 * 0.98f, "angular drag 1 at 50 Hz takes 2 % of the spin"},
        {0, 0.05f, 0.02f, 2, 10, 5 * 0.999f * 0.999f, "the default angular drag"},
        {0, 0, 0.02f, 5, 10, 5, "no drag keeps both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& o = object("Puck");
        sphere(o);  // a sphere's inertia is the same about every axis: no gyroscopic turn
        RigidBody& rb = body(o, 1, false);
        // Both drags are set in every row because the angular one does not default to 0: left
        // alone it would take 0.1 % of the spin each step and spoil the rows that expect exactly 5
        // rad/s.
        rb.drag = c.drag;
        rb.angularDrag = c.angularDrag;
        rb.setVelocity({10, 0, 0});
        rb.setAngularVelocity({0, 5, 0});
        fixedSteps(c.steps, c.dt);
        EXPECT_NEAR(rb.velocity().x, c.linear, 1e-4f);
        EXPECT_NEAR(rb.angularVelocity().y, c.angular, 1e-4f);
        world().destroy(o);
        step(1, 0);
    }
}

// One step from rest: angular velocity = dt * I_world^-1 (r x F), worked out below
// for each row with I_world = R diag(I) R^T, R = object rotation * inertia rotation.
TEST_F(RigidBodyTest, ForceOffTheCentreOfMassTurnsByInverseInertiaTimesTorque) {
    // The objects stand at the origin, so the lever is the point minus the rotated centre of mass.
    // In the 45 degree row, moments 1 and 3 turn into I_xx = I_yy = 2 and I_xy = -1. The torque is
    // (10, 0, 0), and the inverse of that matrix, (2 1; 1 2) / 3, gives (20/3, 10/3, 0).
    struct Case {
        Quat objectRotation;
        Vec3 inertia;
        Quat inertiaRotation;
        Vec3 centerOfMass;
        Vec3 force, point;
        // Expected angular acceleration in world axes, in rad/s^2; the check multiplies it by dt.
        Vec3 alpha;
        const char* why;
    };
    const Vec3 up{0, 10, 0};
    const Quat none;
    // Takes local x to world -z, so a centre of mass at (0.5, 0, 0) lands at (0, 0, -0.5). That is
    // where the lever (1, 0, 0.5) of the last row comes from.
    const Quat yaw90 = Quat::angleAxis(90, Vec3::up());
    // clang-format off
    const Case cases[] = {
        {none,  {1, 2, 4}, none,                                 {},           up, {1, 0, 0},
         {0, 0, 2.5f}, "torque (0,0,10) about the z moment 4"},
        {none,  {1, 2, 4}, Quat::angleAxis(90, Vec3::forward()), {},           {0, 0, 10}, {0, 1, 0},
         {5, 0, 0}, "principal axes turned 90 about z: world x has the y moment 2"},
        {none,  {1, 3, 5}, Quat::angleAxis(45, Vec3::forward()), {},           {0, 0, 10}, {0, 1, 0},
         {20.0f / 3, 10.0f / 3, 0}, "turned 45 about z: I_xy = -1 couples x and y"},
        {none,  {1, 2, 4}, none,                                 {0.5f, 0, 0}, up, {1, 0, 0},
         {0, 0, 1.25f}, "centre of mass at x = 0.5 halves the lever"},
        {yaw90, {1, 2, 4}, none,                                 {},           up, {1, 0, 0},
         {0, 0, 10}, "object turned 90 about y: world z has the x moment 1"},
        {yaw90, {1, 2, 4}, none,                                 {0.5f, 0, 0}, up, {1, 0, 0},
         {-1.25f, 0, 10}, "turned object, moved centre of mass: lever (1, 0, 0.5)"},
    };
    // clang-format on
    const float dt = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& o = object("Airframe");
        o.transform().setRotation(c.objectRotation);
        RigidBody& rb = body(o, 2, false);
        // Keeps the default angular drag out of the result: 0.1 % of the 0.2 rad/s in the fifth
        // row is 2e-4, twenty times the tolerance.
        rb.angularDrag = 0;
        // These objects have no collider to derive a tensor from, so the moments and their axes
        // are given by hand.
        rb.inertiaTensor = c.inertia;
        rb.inertiaTensorRotation = c.inertiaRotation;
        rb.centerOfMass = c.centerOfMass;
        rb.addForceAtPosition(c.force, c.point);
        // A single step from rest keeps the sum simple. With a second step the body would already
        // be spinning, and with unequal moments a gyroscopic term would join in.
        fixedSteps(1, dt);
        expectVecNear(rb.angularVelocity(), c.alpha * dt, 1e-5f);
        // The 2 is the mass. The linear speed must be F * dt / m wherever the force is applied, so
        // 10 N gives 0.1 m/s in every row, off-centre or not.
        expectVecNear(rb.velocity(), c.force * (dt / 2), 1e-6f);
        world().destroy(o);
        step(1, 0);
    }
}

// With torque 4, inertia 2 and dt 0.02 the four modes give 0.04, 0.08, 2 and 4 rad/s. All four
// differ, so mixing up any two modes, or dividing by the inertia in the wrong one, fails a row.
TEST_F(RigidBodyTest, TorqueModesScaleAsDocumented) {
    struct Case {
        ForceMode mode;
        float spin;  // about x after one step from rest, inertia 2 about x, torque 4
        const char* why;
    };
    const float dt = 0.02f;
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2 * dt, "N m over the step"},
        {ForceMode::Acceleration, 4 * dt, "rad/s^2 over the step, inertia ignored"},
        {ForceMode::Impulse, 4.0f / 2, "N m s at once"},
        {ForceMode::VelocityChange, 4, "rad/s at once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& o = object("Rotor");
        RigidBody& rb = body(o, 1, false);
        rb.angularDrag = 0;
        rb.inertiaTensor = {2, 2, 2};
        // The torque is given in the object's own axes. The rotor is not turned, so local x is
        // also world x, which is the axis read below.
        rb.addRelativeTorque({4, 0, 0}, c.mode);
        fixedSteps(1, dt);
        EXPECT_NEAR(rb.angularVelocity().x, c.spin, 1e-5f);
        world().destroy(o);
        step(1, 0);
    }
}

// The simulated pose may be kept about the centre of mass and the principal axes, but the
// transform belongs to the object's origin. Changing either offset on a live body must therefore
// leave the transform alone and move only worldCenterOfMass().
TEST_F(RigidBodyTest, MovingTheCentreOfMassOrPrincipalAxesLeavesTheObjectWhereItIs) {
    struct Case {
        Vec3 centerOfMass;
        Quat inertiaRotation;
        const char* why;
    };
    const Case cases[] = {
        {{1, -2, 0.5f}, Quat(), "centre of mass moved"},
        {{}, Quat::euler(10, 20, 30), "principal axes turned"},
        {{0, 0.3f, -1}, Quat::euler(0, 45, 0), "both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& o = object("Fuselage", {3, 4, 5});
        o.transform().setRotation(Quat::euler(30, 0, 0));
        box(o, {1, 1, 3});
        RigidBody& rb = body(o, 5, false);
        // One step runs before the fields change, so the new offsets reach a body that has already
        // been simulated. The reference pose is taken after it.
        fixedSteps(1);
        const Vec3 p = o.transform().position();
        const Quat r = o.transform().rotation();
        rb.centerOfMass = c.centerOfMass;
        rb.inertiaTensorRotation = c.inertiaRotation;
        fixedSteps(3);
        expectVecNear(o.transform().position(), p, 1e-5f);
        EXPECT_LT(Quat::angle(o.transform().rotation(), r), 1e-3f);
        // The offset is in local space, so it is turned by the object's rotation before the
        // position is added. The object is tilted 30 degrees so that leaving the rotation out
        // would show.
        expectVecNear(rb.worldCenterOfMass(), p + r * c.centerOfMass, 1e-5f);
        // The body really turns about the new centre: a push there does not spin it.
        rb.addForceAtPosition({0, 50, 0}, rb.worldCenterOfMass());
        fixedSteps(1);
        expectVecNear(rb.angularVelocity(), {}, 1e-5f);
        world().destroy(o);
        step(1, 0);
    }
}

TEST_F(RigidBodyTest, InertiaLeftUnsetComesFromTheColliders) {
    SceneObject& o = object("Crate");
    box(o, {1, 2, 3});
    // Mass 12 makes the factor m/12 equal 1, so the moments are plain sums of squares: 4 + 9 = 13,
    // 1 + 9 = 10 and 1 + 4 = 5.
    RigidBody& rb = body(o, 12, false);
    fixedSteps(1);
    // A solid box: m/12 (b^2 + c^2) and so on.
    expectVecNear(rb.inertiaTensorInUse(), {13, 10, 5}, 1e-4f);
}

// Each row freezes some axes and then pushes, twists or launches the body along them. Gravity
// stays on, so a frozen height is also tested against a steady load.
TEST_F(RigidBodyTest, FrozenAxesKeepTheirPositionAndRotation) {
    struct Case {
        RigidBodyConstraints frozen;
        Vec3 force, torque, velocity;
        const char* why;
    };
    const Case cases[] = {
        {RigidBodyConstraints::FreezePositionY,
         {5, 20, 0},
         {},
         {},
         "height held against gravity and a lift"},
        {RigidBodyConstraints::FreezePositionY,
         {},
         {},
         {1, 4, 0},
         "a velocity set on the axis is dropped"},
        {RigidBodyConstraints::FreezePosition, {5, 5, 5}, {}, {}, "every axis held"},
        {RigidBodyConstraints::FreezeRotationZ, {}, {3, 0, 3}, {}, "no spin about z"},
        {RigidBodyConstraints::FreezeRotation, {}, {3, 3, 3}, {}, "no turn at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Vec3 start{1, 10, 2};
        SceneObject& o = object("Pinned", start);
        sphere(o);
        RigidBody& rb = body(o, 1);
        rb.constraints = c.frozen;
        rb.setVelocity(c.velocity);
        // Force and torque act for one step only, so they are given again before each of the ten
        // steps.
        for (int i = 0; i < 10; ++i) {
            rb.addForce(c.force);
            rb.addTorque(c.torque);
            fixedSteps(1);
        }
        const Vec3 p = o.transform().position();
        const Vec3 w = rb.angularVelocity();
        using C = RigidBodyConstraints;
        // hasAny looks for a shared flag, so a combined value such as FreezePosition goes through
        // several of these checks. The == tests further down pick out one exact value, because
        // only those rows leave an axis free to move.
        if (hasAny(c.frozen, C::FreezePositionX)) {
            EXPECT_EQ(p.x, start.x);
        }
        if (hasAny(c.frozen, C::FreezePositionY)) {
            EXPECT_EQ(p.y, start.y);
            // The velocity must be cleared too, not just the position held; otherwise speed would
            // build up unseen on the frozen axis.
            EXPECT_EQ(rb.velocity().y, 0);
        }
        if (hasAny(c.frozen, C::FreezePositionZ)) {
            EXPECT_EQ(p.z, start.z);
        }
        if (c.frozen == C::FreezePositionY) {
            EXPECT_GT(p.x, start.x) << "the free axis still moves";
        }
        if (hasAny(c.frozen, C::FreezeRotationZ)) {
            EXPECT_EQ(w.z, 0);
        }
        if (c.frozen == C::FreezeRotationZ) {
            EXPECT_GT(w.x, 0) << "the free axis still turns";
        }
        if (c.frozen == C::FreezeRotation) {
            EXPECT_EQ(o.transform().rotation(), Quat());
        }
        world().destroy(o);
        step(1, 0);
    }
}

// Two unit boxes start with a gap of 0.5 m. The plough then advances 40 times 0.05 m, from x =
// -1.5 to 0.5, meets the crate after about ten moves and has to push it the rest of the way.
TEST_F(RigidBodyTest, KinematicBodyMovesOnlyWhenToldAndShovesADynamicBox) {
    floor();
    SceneObject& crate = object("Crate", {0, 0.5f, 0});
    box(crate);
    body(crate, 1);
    SceneObject& plough = object("Plough", {-1.5f, 0.5f, 0});
    box(plough);
    RigidBody& k = body(plough, 50);
    k.isKinematic = true;
    // A force of 1000 N on 50 kg would move a dynamic body at once, so ten steps without any
    // movement show that forces are ignored and not merely small.
    for (int i = 0; i < 10; ++i) {
        k.addForce({1000, 1000, 0});
        fixedSteps(1);
    }
    EXPECT_EQ(plough.transform().position(), Vec3(-1.5f, 0.5f, 0))
        << "forces and gravity do nothing";
    float x = -1.5f;
    for (int i = 0; i < 40; ++i) {
        x += 0.05f;
        k.movePosition({x, 0.5f, 0});
        fixedSteps(1);
        // Checked after every step, so a kinematic body that lags behind its target or is held
        // back by the crate stops the test at the first bad move.
        ASSERT_FLOAT_EQ(plough.transform().position().x, x) << "it is where it was sent";
    }
    // The plough's front face is at x + 0.5; the crate's back face must be beyond it.
    EXPECT_GT(crate.transform().position().x - 0.5f, x + 0.5f - 0.05f);
    // The crate must slide along the floor, not climb the plough or be pressed into the ground.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidBodyTest, ARestingBodyFallsAsleepAndForcesWakeIt) {
    floor();
    // Starts 0.1 m above its resting height of 0.5, so the body has to land and settle before it
    // can sleep. The 200 steps below give it 4 s.
    SceneObject& o = object("Crate", {0, 0.6f, 0});
    box(o);
    RigidBody& rb = body(o, 1);
    fixedSteps(200);
    ASSERT_TRUE(rb.isSleeping()) << "our own pose write-back must not count as a move";
    // 100 N s on 1 kg is 100 m/s, about 2 m in one step, so the crate is well above its starting
    // height of 0.6 at the check.
    rb.addForce({0, 100, 0}, ForceMode::Impulse);
    fixedSteps(1);
    EXPECT_FALSE(rb.isSleeping());
    EXPECT_GT(o.transform().position().y, 0.6f);
}

TEST_F(RigidBodyTest, ASleepingBodyHangsInTheAirUntilWoken) {
    SceneObject& o = object("Bird", {0, 5, 0});
    sphere(o);
    RigidBody& rb = body(o, 1);
    // Called before the first step, so the request has to last until the body is simulated. If it
    // were lost, the bird would drop about 0.2 m in the ten steps.
    rb.sleep();
    fixedSteps(10);
    EXPECT_TRUE(rb.isSleeping());
    EXPECT_EQ(o.transform().position().y, 5);
    rb.wakeUp();
    fixedSteps(10);
    EXPECT_LT(o.transform().position().y, 5);
}

TEST_F(RigidBodyTest, ValuesSetBeforeTheBodyJoinsAreKept) {
    SceneObject& o = object("Dart");
    // Inactive while its values are set, so velocities and the pending push have to be stored and
    // handed over when the object is activated.
    o.setActive(false);
    sphere(o, 0.1f);
    RigidBody& rb = body(o, 1, false);
    rb.setVelocity({3, 0, 0});
    rb.setAngularVelocity({0, 2, 0});
    rb.addForce({0, 0, 1}, ForceMode::VelocityChange);
    // The velocity change is still pending: it shows up in velocity() only after a step, where z
    // becomes 1.
    EXPECT_EQ(rb.velocity(), Vec3(3, 0, 0));
    o.setActive(true);
    rb.angularDrag = 0;
    fixedSteps(1);
    expectVecNear(rb.velocity(), {3, 0, 1}, 1e-6f);
    expectVecNear(rb.angularVelocity(), {0, 2, 0}, 1e-6f);
    // The push counts for the whole step, as a velocity change acts at once: 0.02 s at (3, 0, 1)
    // is (0.06, 0, 0.02).
    expectVecNear(o.transform().position(), Vec3(3, 0, 1) * 0.02f, 1e-6f);
}

TEST_F(RigidBodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    SceneObject& o = object("Stone", {0, 100, 0});
    sphere(o);
    RigidBody& rb = body(o, 1);
    fixedSteps(10);
    const Vec3 v = rb.velocity();
    // Written to the transform, not through the body, so the physics side has to notice the new
    // position itself. After ten steps the speed is about -1.96 m/s; the next step makes it -2.16
    // and moves the stone from 50 to about 49.96.
    o.transform().setPosition({20, 50, 0});
    fixedSteps(1);
    EXPECT_NEAR(rb.velocity().y, v.y - kG * 0.02f, 1e-4f);
    // Mean velocity over the step, from the new place.
    EXPECT_NEAR(o.transform().position().y, 50 + (v.y - 0.5f * kG * 0.02f) * 0.02f, 1e-4f);
    EXPECT_EQ(o.transform().position().x, 20);
}

// The only collider sits on the child, 2 m to the side of the body's origin. Gravity pulls at the
// centre of mass, so the truck must fall without turning and the cab keeps its offset in world
// axes as well.
TEST_F(RigidBodyTest, CollidersOnChildObjectsMoveWithTheBody) {
    SceneObject& root = object("Truck", {0, 10, 0});
    body(root, 100);
    SceneObject& cab = object("Cab", {2, 10, 0}, &root.transform());
    box(cab, {1, 1, 1});
    fixedSteps(25);
    const Vec3 r = root.transform().position();
    EXPECT_LT(r.y, 10);
    expectVecNear(cab.transform().position(), r + Vec3(2, 0, 0), 1e-5f);
    EXPECT_EQ(cab.transform().localPosition(), Vec3(2, 0, 0))
        << "the child keeps its place on the body";
}

TEST_F(RigidBodyTest, BodiesMadeBeforeThePhysicsWorldJoinItWhenItIsInstalled) {
    Runtime fresh(testing_support::quietRuntime());
    SceneObject& o = fresh.world().createObject("Early");
    o.transform().setPosition({0, 10, 0});
    o.addComponent<SphereCollider>();
    auto& rb = o.addComponent<RigidBody>();
    // Installed last on purpose: the object and both components already exist, so the new world
    // has to pick them up. A body count of 1 also shows that the body is not added twice.
    installPhysicsServices(fresh);
    for (int i = 0; i < 5; ++i) fresh.tick(0.02);
    EXPECT_LT(o.transform().position().y, 10);
    EXPECT_LT(rb.velocity().y, 0);
    EXPECT_EQ(fresh.service<PhysicsWorld>()->bodyCount(), 1);
}

// Without continuous detection the slug is at z = 4, 8 and 12 after the three steps. With radius
// 0.1 it does not touch the plank at z = 5 in any of them, so only a mode that sweeps the path
// between two poses can stop it.
TEST_F(RigidBodyTest, AFastBulletPassesAThinWallUnlessContinuous) {
    struct Case {
        CollisionDetectionMode mode;
        bool stopped;
    };
    const Case cases[] = {
        {CollisionDetectionMode::Discrete, false},
        {CollisionDetectionMode::Continuous, true},
        {CollisionDetectionMode::ContinuousDynamic, true},
        {CollisionDetectionMode::ContinuousSpeculative, true},
    };
    SceneObject& wall = object("Plank", {0, 0, 5});
    box(wall, {4, 4, 0.05f});
    for (const Case& c : cases) {
        // Rows have no text of their own, so the trace shows the number of the mode.
        SCOPED_TRACE(static_cast<int>(c.mode));
        SceneObject& o = object("Slug");
        sphere(o, 0.1f);
        RigidBody& rb = body(o, 0.01f, false);
        rb.collisionDetectionMode = c.mode;
        rb.setVelocity({0, 0, 200});  // 4 m a step, 80 times the plank's thickness
        fixedSteps(3);
        EXPECT_EQ(o.transform().position().z < 5, c.stopped);
        world().destroy(o);
        step(1, 0);
    }
}

// A disabled body must stop moving while its collider stays in the world without a body: the ray
// still hits the same sphere, but hit.rigidBody is null.
TEST_F(RigidBodyTest, DisablingTheBodyLeavesItsColliderStaticWhereItIs) {
    SceneObject& o = object("Decoy", {0, 10, 0});
    SphereCollider& s = sphere(o);
    RigidBody& rb = body(o);
    fixedSteps(10);
    rb.setEnabled(false);
    const Vec3 held = o.transform().position();
    fixedSteps(10);
    EXPECT_EQ(o.transform().position(), held);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 20, 0}, Vec3::down(), hit));
    EXPECT_EQ(hit.collider, &s);
    EXPECT_EQ(hit.rigidBody, nullptr);
    // Ten steps of fall have built up about -1.96 m/s, and five more make -2.94. A body restarted
    // from rest would reach only -0.98, which the limit of -1 below rejects.
    rb.setEnabled(true);
    fixedSteps(5);
    EXPECT_LT(o.transform().position().y, held.y);
    EXPECT_LT(rb.velocity().y, -1) << "it carries on with the speed it had";
}

TEST_F(RigidBodyTest, AnInvalidMassSetInCodeIsReportedAndTheLastGoodOneKept) {
    SceneObject& o = object("Ghost", {0, 100, 0});
    sphere(o);
    RigidBody& rb = body(o, 2, false);
    // One step with mass 2 makes it the last good value before the bad one is written.
    fixedSteps(1);
    rb.mass = -1;
    // Shows which mass is used: 4 N s gives 2 m/s with the kept 2 kg, but would give -4 m/s with a
    // mass of -1.
    rb.addForce({4, 0, 0}, ForceMode::Impulse);
    fixedSteps(1);
    EXPECT_TRUE(log().contains(
        "wildshot: RigidBody on 'Ghost': mass must be more than 0, not -1; keeping 2 kg"));
    EXPECT_NEAR(rb.velocity().x, 2, 1e-6f) << "4 N s on the kept 2 kg";
}

}  // namespace
