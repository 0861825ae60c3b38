/*
 * Checks what raycasts, linecasts, sweeps and overlap queries answer against distances, points and
 * normals worked out by hand from the scene. Each test builds its objects with the fixture's
 * helpers and then asks through the static Physics calls, for the most part without a step in
 * between, so a query has to take in new, moved or disabled colliders by itself. Where many inputs
 * share one scene or one check, a local table of cases is looped over, and the trace names the row
 * that failed. Steps are run only where a destroyed object or a falling body is the point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"

using namespace engine;
using testing_support::PhysicsTest;

namespace {

void expectVecNear(Vec3 got, Vec3 want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

class QueryTest : public PhysicsTest {};

// Expected distances run to the near surface, not to the centre: the wall is 2 m deep at z = 10,
// so 9; the ball of radius 1 at x = 5 gives 4; the 1 m gate at x = -5 gives 4.5.
TEST_F(QueryTest, RaycastReportsDistancePointNormalColliderAndBody) {
    SceneObject& wall = object("Wall", {0, 0, 10});
    BoxCollider& wallBox = box(wall, {4, 4, 2});
    SceneObject& ball = object("Ball", {5, 0, 0});
    SphereCollider& ballShape = sphere(ball, 1);
    RigidBody& ballBody = body(ball, 1, false);
    SceneObject& gate = object("Gate", {-5, 0, 0});
    BoxCollider& gateBox = box(gate);
    RigidBody& gateBody = body(gate);
    gateBody.isKinematic = true;
    struct Case {
        Vec3 origin, direction;
        float maxDistance;
        bool hits;
        Collider* collider;
        float distance;
        Vec3 normal;
        const char* why;
    };
    const Case cases[] = {
        {{}, {0, 0, 1}, Physics::kInfinity, true, &wallBox, 9, {0, 0, -1}, "the wall's near face"},
        {{}, {0, 0, 5}, 1e4f, true, &wallBox, 9, {0, 0, -1}, "direction need not be unit"},
        {{1, 1, 0}, {0, 0, 1}, 9.5f, true, &wallBox, 9, {0, 0, -1}, "within reach"},
        {{}, {0, 0, 1}, 8.9f, false, nullptr, 0, {}, "out of reach"},
        {{}, {1, 0, 0}, 100, true, &ballShape, 4, {-1, 0, 0}, "a body's sphere"},
        {{5, 10, 0}, {0, -1, 0}, 100, true, &ballShape, 9, {0, 1, 0}, "from above"},
        {{}, {0, 0, 0}, 100, false, nullptr, 0, {}, "a zero direction hits nothing"},
        {{}, {0, 0, -1}, 100, false, nullptr, 0, {}, "nothing behind"},
        {{}, {-1, 0, 0}, 100, true, &gateBox, 4.5f, {1, 0, 0}, "a kinematic body"},
        {{}, {0, 0, 1}, -1, false, nullptr, 0, {}, "a negative reach hits nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new hit for each row, so that the null check after a miss cannot be met or spoilt by
        // the row before.
        RaycastHit hit;
        ASSERT_EQ(Physics::raycast(c.origin, c.direction, hit, c.maxDistance), c.hits);
        if (!c.hits) {
            EXPECT_EQ(hit.collider, nullptr);
            continue;
        }
        EXPECT_EQ(hit.collider, c.collider);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The direction is normalised here because distance is in metres, not in multiples of the
        // direction: {0, 0, 5} must still report 9.
        expectVecNear(hit.point, c.origin + c.direction.normalized() * c.distance, 1e-4f);
        expectVecNear(hit.normal, c.normal, 1e-4f);
        // The wall has no body, so a hit on it must report null.
        EXPECT_EQ(hit.rigidBody, c.collider == &ballShape ? &ballBody
                                 : c.collider == &gateBox ? &gateBody
                                                          : nullptr);
    }
}

// Rays meet boxes, spheres and capsules on their surface, however large the shape and
// wherever on it the ray strikes: a bullet hole sits on the face, not a millimetre off.
TEST_F(QueryTest, RaysMeetShapesExactlyWhereverTheyStrike) {
    // A large crate lid (its top at y = 1), a higher lid a tenth of a millimetre above a
    // corner of it, a large ball, and a log lying along x, the last two on bodies.
    box(object("Lid"), {100, 2, 100});
    // Its top is at 0.0001 + 1 = 1.0001 and it covers 35 to 45 in x and z, so the ray aimed at
    // (42, 43) has both tops under it and must report the higher.
    box(object("Raised", {40, 0.0001f, 40}), {10, 2, 10});
    SceneObject& ball = object("Ball", {0, 0, -200});
    SphereCollider& ballShape = sphere(ball, 20);
    body(ball, 1, false);
    SceneObject& log = object("Log", {0, 0, 200});
    CapsuleCollider& logShape = log.addComponent<CapsuleCollider>();
    logShape.setRadius(2);
    // The height takes in both end caps: of the 20 m from the middle to a tip, 2 m are cap, so the
    // cap's centre is 18 m out along x.
    logShape.setHeight(40);
    logShape.setDirection(0);
    body(log, 1, false);
    SceneObject& turned = object("Turned", {-300, 0, 0});
    turned.transform().setRotation(Quat::angleAxis(30, Vec3::up()));
    BoxCollider& turnedBox = box(turned, {60, 2, 60});
    body(turned, 1, false);
    const Vec3 top(0, 1, 0);
    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 target;  // where the surface is, exactly
        Vec3 normal;
    };
    // A unit direction times the radius of 20 gives a point on the surface, and the same direction
    // is the normal there.
    const Vec3 onBall = Vec3(0, 0, -200) + Vec3(3, 4, 12).normalized() * 20;
    // Local y = 1 is the top face of the 2 m high box. The turn is about the vertical, so the
    // normal there is still straight up.
    const Vec3 onTurned = turned.transform().transformPoint({20, 1, -25});
    // At height 0.5 on a cap of radius 2, x is 18 + sqrt(4 - 0.25), about 19.94. The case's normal
    // is the offset from the cap's centre divided by that radius.
    const float capX = 18 + std::sqrt(4.0f - 0.25f);  // the log's end cap at y = 0.5
    const Case cases[] = {
        {"straight down off the centre", {40, 10, -30}, {40, 1, -30}, top},
        {"steeply near a corner", {-45, 30, 48}, {-49, 1, 47.5f}, top},
        {"at a glancing angle", {-60, 6, 5}, {-10, 1, 5}, top},
        {"a tenth of a millimetre higher wins", {42, 20, 43}, {42, 1.0001f, 43}, top},
        {"a large ball", onBall + Vec3(3, 4, 12).normalized() * 30, onBall,
         Vec3(3, 4, 12).normalized()},
        {"the side of a log", {5, 30, 200}, {5, 2, 200}, top},
        {"the end of a log", {40, 0.5f, 200}, {capX, 0.5f, 200}, Vec3(capX - 18, 0.5f, 0) / 2},
        {"a turned body's box", onTurned + Vec3(1, 25, 2), onTurned, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction is the whole way from origin to target, so its length is the distance
        // expected. The longest, the glancing one, is about 50.2 m and well within the reach of
        // 100.
        ASSERT_TRUE(Physics::raycast(c.origin, c.target - c.origin, hit, 100));
        // Tight on purpose: near 50 neighbouring floats are already about 4e-6 apart, so this
        // leaves room for a few rounding steps at most.
        EXPECT_NEAR(hit.distance, (c.target - c.origin).magnitude(), 1e-5f);
        expectVecNear(hit.point, c.target, 1e-5f);
        expectVecNear(hit.normal, c.normal, 1e-4f);
    }
    RaycastHit hit;
    // These look rows up by position, 4 for the large ball and 7 for the turned box; a row added
    // before them shifts both.
    ASSERT_TRUE(Physics::raycast(cases[4].origin, cases[4].target - cases[4].origin, hit));
    EXPECT_EQ(hit.collider, &ballShape);
    ASSERT_TRUE(Physics::raycast(cases[7].origin, cases[7].target - cases[7].origin, hit));
    EXPECT_EQ(hit.collider, &turnedBox);
}

TEST_F(QueryTest, MasksAndTriggerChoiceDecideWhatARaySees) {
    SceneObject& target = object("Target", {0, 0, 5});
    BoxCollider& targetBox = box(target);
    SceneObject& back = object("Backstop", {0, 0, 20});
    BoxCollider& backBox = box(back, {10, 10, 1});
    struct Case {
        int layer;
        bool trigger;
        LayerMask mask;
        TriggerInteraction triggers;
        bool hitsTarget;
        const char* why;
    };
    using TI = TriggerInteraction;
    const Case cases[] = {
        {0, false, Physics::defaultRaycastLayers, TI::Ignore, true, "default layer, default mask"},
        {2, false, Physics::defaultRaycastLayers, TI::Ignore, false,
         "Ignore Raycast is left out by default"},
        {2, false, LayerMask::all(), TI::Ignore, true, "unless the mask asks for it"},
        {8, false, LayerMask::of({8}), TI::Ignore, true, "a mask of its layer"},
        {8, false, LayerMask::of({9, 0}), TI::Ignore, false, "a mask without its layer"},
        {8, false, LayerMask(1u << 8), TI::Ignore, true, "a mask from an int"},
        {0, true, Physics::defaultRaycastLayers, TI::Ignore, false, "triggers are passed through"},
        {0, true, Physics::defaultRaycastLayers, TI::Collide, true, "unless asked for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // One target serves all rows, so each row sets both layer and trigger flag and nothing
        // carries over from the last.
        target.setLayer(c.layer);
        targetBox.setIsTrigger(c.trigger);
        RaycastHit hit;
        // Layer 0 is added to each mask so that the backstop always answers. A target the ray
        // passes through then shows up as a hit on the backstop, which tells it apart from a ray
        // that found nothing at all.
        const bool any = Physics::raycast({}, Vec3::forward(), hit, Physics::kInfinity,
                                          c.mask | LayerMask::of({0}), c.triggers);
        ASSERT_TRUE(any) << "the backstop on layer 0 is always there";
        EXPECT_EQ(hit.collider, c.hitsTarget ? static_cast<Collider*>(&targetBox) : &backBox);
    }
}

TEST_F(QueryTest, RemovedCollidersAreNotHitAtOnce) {
    struct Case {
        // Each function gets the parent, the object and the collider, and uses the one its case is
        // about.
        void (*remove)(SceneObject& parent, SceneObject& o, Collider& c);
        void (*restore)(SceneObject& parent, SceneObject& o, Collider& c);
        const char* why;
    };
    const Case cases[] = {
        {[](SceneObject&, SceneObject&, Collider& c) { c.setEnabled(false); },
         [](SceneObject&, SceneObject&, Collider& c) { c.setEnabled(true); }, "collider disabled"},
        {[](SceneObject&, SceneObject& o, Collider&) { o.setActive(false); },
         [](SceneObject&, SceneObject& o, Collider&) { o.setActive(true); }, "object deactivated"},
        {[](SceneObject& p, SceneObject&, Collider&) { p.setActive(false); },
         [](SceneObject& p, SceneObject&, Collider&) { p.setActive(true); }, "parent deactivated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row builds its own rock and destroys it at the end. One left over would stand in
        // the same place and answer the next row's rays.
        SceneObject& parent = object("Parent");
        SceneObject& o = object("Rock", {0, 0, 5}, &parent.transform());
        BoxCollider& b = box(o);
        body(o, 1, false);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({}, Vec3::forward(), hit));
        // No step between the change and the query, in either direction: both removal and return
        // must show at once.
        c.remove(parent, o, b);
        EXPECT_FALSE(Physics::raycast({}, Vec3::forward(), hit));
        c.restore(parent, o, b);
        EXPECT_TRUE(Physics::raycast({}, Vec3::forward(), hit));
        EXPECT_EQ(hit.collider, &b);
        world().destroy(parent);
        // A frame of no length lets the destruction go through without any simulated time passing.
        step(1, 0);
        EXPECT_FALSE(Physics::raycast({}, Vec3::forward(), hit)) << "destroyed with its parent";
    }
}

TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // Made out of order, so that the sort is what orders them.
    BoxCollider& far = box(object("Far", {0, 0, 30}));
    // Near faces lie at 10 - 0.5 = 9.5, 20 - 2 = 18 and 30 - 0.5 = 29.5. The box set aside spans x
    // from 4.5 to 5.5, so the ray along x = 0 must leave it out.
    BoxCollider& near = box(object("Near", {0, 0, 10}));
    SceneObject& mid = object("Middle", {0, 0, 20});
    SphereCollider& midShape = sphere(mid, 2);
    body(mid, 1, false);
    box(object("Aside", {5, 0, 20}));
    const auto hits = Physics::raycastAll({}, Vec3::forward(), 100);
    // Asserted rather than expected, since the lines below index three entries.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4f);
    EXPECT_EQ(hits[1].collider, &midShape);
    EXPECT_NEAR(hits[1].distance, 18, 1e-4f);
    EXPECT_NE(hits[1].rigidBody, nullptr);
    EXPECT_EQ(hits[2].collider, &far);
    // A reach of 9 ends half a metre before the nearest face.
    EXPECT_TRUE(Physics::raycastAll({}, Vec3::forward(), 9).empty());
}

TEST_F(QueryTest, LinecastStopsAtItsEnd) {
    box(object("Post", {0, 0, 10}));
    RaycastHit hit;
    // The post's near face is at z = 9.5, so one segment ends just before it and the next just
    // behind it.
    EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, 9.4f}, hit));
    ASSERT_TRUE(Physics::linecast({0, 0, 0}, {0, 0, 9.6f}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_FALSE(Physics::linecast({0, 0, 20}, {0, 0, 20}, hit)) << "a segment of no length";
}

TEST_F(QueryTest, SphereCastReportsTheCentresTravelAndTheTouchingPoint) {
    box(object("Wall", {0, 0, 10}), {10, 10, 2});
    RaycastHit hit;
    // The wall's face is at z = 9 and the sphere's centre stops a radius before it, at 8.5, while
    // the touching point is on the face itself. The direction has length 2, which must not halve
    // the distance.
    ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 2}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    expectVecNear(hit.point, {0, 0, 9}, 1e-3f);
    expectVecNear(hit.normal, {0, 0, -1}, 1e-3f);
    EXPECT_FALSE(Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 8.4f));
    // Off to the side: a ray misses, the sphere clips the edge of the wall.
    EXPECT_FALSE(Physics::raycast({5.3f, 0, 0}, Vec3::forward(), hit));
    // The wall ends at x = 5 and the sphere reaches in to 5.3 - 0.5 = 4.8, so they overlap by 0.2
    // m in x.
    EXPECT_TRUE(Physics::sphereCast({5.3f, 0, 0}, 0.5f, Vec3::forward(), hit));
}

TEST_F(QueryTest, ASweepIgnoresWhatItStartsInside) {
    SceneObject& ground = object("Ground", {0, -0.5f, 0});
    box(ground, {20, 1, 20});
    BoxCollider& wall = box(object("Wall", {0, 1, 6}), {4, 4, 1});
    RaycastHit hit;
    // A probe resting a little into the ground still sees the wall ahead.
    ASSERT_TRUE(Physics::sphereCast({0, 0.45f, 0}, 0.5f, Vec3::forward(), hit, 20));
    // The sphere's lowest point is at 0.45 - 0.5 = -0.05, that is 5 cm inside the ground, whose
    // top is at 0. If that overlap counted, the ground would be reported instead of the wall.
    EXPECT_EQ(hit.collider, &wall);
    // The wall's near face is at 5.5, less the radius of 0.5. The capsule below has the same
    // radius and so travels just as far.
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    ASSERT_TRUE(Physics::capsuleCast({0, 0.45f, 0}, {0, 1.5f, 0}, 0.5f, Vec3::forward(), hit, 20));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFindsWhatOverlapsIt) {
    BoxCollider& a = box(object("A", {1, 0, 0}));
    SphereCollider& b = sphere(object("B", {0, 0, 1.2f}), 0.5f);
    box(object("Far", {5, 0, 0}));
    SceneObject& t = object("Zone", {0, 1.2f, 0});
    BoxCollider& zone = box(t);
    zone.setIsTrigger(true);
    SceneObject& hidden = object("Hidden", {-1, 0, 0});
    hidden.setLayer(9);
    BoxCollider& h = box(hidden);
    using Set = std::vector<Collider*>;
    // Vectors compare in order, so this also holds the results to the order in which the colliders
    // were made. With no mask given, the box on layer 9 is found too.
    EXPECT_EQ(Physics::overlapSphere({}, 1), (Set{&a, &b, &h}));
    EXPECT_EQ(Physics::overlapSphere({}, 1, LayerMask::all().without(9)), (Set{&a, &b}));
    EXPECT_EQ(Physics::overlapSphere({}, 1, LayerMask::all(), TriggerInteraction::Collide),
              (Set{&a, &b, &zone, &h}));
    EXPECT_TRUE(Physics::overlapSphere({0, 10, 0}, 1).empty());
}

TEST_F(QueryTest, AStaticColliderFollowsItsMovedParentForQueries) {
    SceneObject& gate = object("Gate");
    SceneObject& bar = object("Bar", {0, 0, 5}, &gate.transform());
    BoxCollider& b = box(bar);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({}, Vec3::forward(), hit));
    // The bar goes along to (10, 0, 5): the ray from the origin must miss it, and the one from x =
    // 10 meets its face at 4.5.
    gate.transform().setPosition({10, 0, 0});
    EXPECT_FALSE(Physics::raycast({}, Vec3::forward(), hit)) << "no step needed";
    ASSERT_TRUE(Physics::raycast({10, 0, 0}, Vec3::forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    gate.transform().setRotation(Quat::angleAxis(90, Vec3::up()));  // the bar swings to +x
    ASSERT_TRUE(Physics::raycast({10, 0, 0}, Vec3::right(), hit));
    EXPECT_EQ(hit.collider, &b);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // Three times as deep, the bar reaches 1.5 m instead of 0.5 m towards the ray, so the distance
    // drops from 4.5 to 5 - 1.5 = 3.5.
    bar.transform().setLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::raycast({10, 0, 0}, Vec3::right(), hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f) << "scale reshapes it (z of the bar is world x now)";
}

TEST_F(QueryTest, AColliderOnAChildReportsTheBodyAndItsTransform) {
    SceneObject& deer = object("Deer", {0, 0, 10});
    RigidBody& rb = body(deer, 80, false);
    // World position, though the head is a child: its sphere is met at 11 - 0.25 = 10.75. The
    // trunk is only 0.5 m high above the deer's origin, so the ray at 1.5 passes over it.
    SceneObject& head = object("Head", {0, 1.5f, 11}, &deer.transform());
    SphereCollider& skull = sphere(head, 0.25f);
    box(deer, {1, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 1.5f, 0}, Vec3::forward(), hit));
    EXPECT_EQ(hit.collider, &skull);
    EXPECT_EQ(hit.rigidBody, &rb);
    // The hit's transform is that of the body's object, not of the head that carries the collider.
    EXPECT_EQ(hit.transform(), &deer.transform());
    EXPECT_NEAR(hit.distance, 10.75f, 1e-4f);
}

// One body, colliders on two layers: a mask sees each collider by its own object's
// layer, not by the body's.
TEST_F(QueryTest, ABodysCollidersAnswerMasksByTheirOwnLayers) {
    SceneObject& deer = object("Deer", {0, 0, 10});
    body(deer, 80, false);
    SceneObject& head = object("Head", {0, 1.5f, 11}, &deer.transform());
    head.setLayer(9);
    SphereCollider& skull = sphere(head, 0.25f);
    BoxCollider& trunk = box(deer, {1, 1, 2});
    struct Case {
        const char* what;
        // Height picks the collider the ray can meet: 1.5 goes through the skull, 0 through the
        // trunk. A row whose layer does not fit must therefore find nothing.
        float rayHeight;
        int layer;
        Collider* want;
    };
    const Case cases[] = {
        {"the head's layer sees the head", 1.5f, 9, &skull},
        {"the body's layer does not", 1.5f, 0, nullptr},
        {"the body's layer sees the trunk", 0, 0, &trunk},
        {"the head's layer does not", 0, 9, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool any = Physics::raycast({0, c.rayHeight, 0}, Vec3::forward(), hit, 50,
                                          LayerMask::of({c.layer}));
        EXPECT_EQ(any ? hit.collider : nullptr, c.want);
    }
}

TEST_F(QueryTest, ColliderBoundsFollowScaleAndRotation) {
    SceneObject& o = object("Crate", {1, 2, 3});
    BoxCollider& b = box(o, {1, 2, 3});
    b.setCenter({0, 1, 0});
    o.transform().setLocalScale({2, 2, 2});
    Bounds bounds = b.bounds();
    // The collider's centre is scaled with the object: 1 m up becomes 2 m, which added to the
    // position (1, 2, 3) gives (1, 4, 3). Extents are half sizes, so doubling the scale makes them
    // equal to the unscaled size.
    expectVecNear(bounds.center, {1, 4, 3}, 1e-5f);
    expectVecNear(bounds.extents, {1, 2, 3}, 1e-5f);
    o.transform().setRotation(Quat::angleAxis(90, Vec3::up()));
    bounds = b.bounds();
    // A quarter turn about the vertical swaps the x and z extents.
    expectVecNear(bounds.extents, {3, 2, 1}, 1e-4f);
}

TEST_F(QueryTest, MovingAStaticPlatformLetsWhatRestsOnItFall) {
    SceneObject& shelf = object("Shelf", {0, -0.5f, 0});
    box(shelf, {2, 1, 2});
    SceneObject& crate = object("Crate", {0, 0.5f, 0});
    box(crate);
    RigidBody& rb = body(crate, 1);
    fixedSteps(200);
    // Without a crate that is really asleep, the fall below would not show that moving the shelf
    // wakes it.
    ASSERT_TRUE(rb.isSleeping());
    shelf.transform().setPosition({10, -0.5f, 0});
    // Half a second, in which the crate has to drop over 1 m, from 0.5 to below -0.5. Under 9.81
    // m/s² a free fall covers about 1.2 m in that time, so there is little to spare for a late
    // wake-up.
    fixedSteps(25);
    EXPECT_LT(crate.transform().position().y, -0.5f) << "the sleeping crate woke and fell";
}

}  // namespace
