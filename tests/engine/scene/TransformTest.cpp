/*
 * Checks how local and world poses follow from each other through a hierarchy, what re-parenting
 * keeps, and how turns, moves and name paths behave. The tests build small trees in the fixture's
 * world and compare the poses with values worked out by hand. Those values rest on one convention:
 * forward is local +z, and a turn of +90 degrees about y swings it to +x.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/SimFixture.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class TransformTest : public testing_support::SimFixture {};

// Compares axis by axis within a tolerance, since turns by 90 or 180 degrees leave small float
// errors where the exact value is 0 or 1.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TransformTest, ChildWorldPoseComesThroughTheParent) {
    Transform& p = world().createObject("p").transform();
    Transform& c = world().createObject("c", &p).transform();
    p.setPosition({10, 0, 0});
    p.setRotation(Quat::euler(0, 90, 0));  // the parent's forward is world +x
    p.setLocalScale({2, 2, 2});
    // The parent's scale makes this offset (0, 0, 2), its turn makes that (2, 0, 0), and its
    // position adds 10, which gives x = 12 below. Scale, turn and move apply in that order.
    c.setLocalPosition({0, 0, 1});
    expectNear(c.position(), {12, 0, 0});
    expectNear(c.forward(), {1, 0, 0});
    expectNear(p.inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    expectNear(c.lossyScale(), {2, 2, 2});
    // A direction is turned but not scaled, so its length stays 1; the vector on the next line is
    // also scaled and comes out 2 long.
    expectNear(p.transformDirection({0, 0, 1}), {1, 0, 0});
    expectNear(p.transformVector({0, 0, 1}), {2, 0, 0});
}

// World poses are remembered between changes: every change above a transform must
// still show in it, however deep, and whatever was read before.
TEST_F(TransformTest, AGrandchildFollowsEveryChangeAboveIt) {
    Transform& root = world().createObject("root").transform();
    Transform& mid = world().createObject("mid", &root).transform();
    Transform& leaf = world().createObject("leaf", &mid).transform();
    Transform& other = world().createObject("other").transform();
    mid.setLocalPosition({0, 0, 1});
    leaf.setLocalPosition({0, 0, 1});
    other.setPosition({0, 10, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 leafAt;
    };
    // The steps build on one another, so their order matters. The leaf starts 2 units along z from
    // the root. Moving the root gives (5, 0, 2), turning it swings the offset to x = 5 + 2 = 7,
    // and doubling the scale stretches the offset to 4, so x = 9.
    const std::vector<Step> steps = {
        {"root moved",
         [&] {
             root.setPosition({5, 0, 0});
         },
         {5, 0, 2}},
        {"root turned", [&] { root.setRotation(Quat::euler(0, 90, 0)); }, {7, 0, 0}},
        {"root scaled",
         [&] {
             root.setLocalScale({2, 2, 2});
         },
         {9, 0, 0}},
        {"middle moved",
         [&] {
             // The new local y of 1 is doubled by the root's scale, so the leaf rises by 2.
             mid.setLocalPosition({0, 1, 1});
         },
         {9, 2, 0}},
        {"middle re-parented, world pose kept", [&] { mid.setParent(&other); }, {9, 2, 0}},
        {"new parent moved",
         [&] {
             // This parent has no scale of its own, so raising it from 10 to 11 lifts the leaf by
             // exactly 1, from 2 to 3.
             other.setPosition({0, 11, 0});
         },
         {9, 3, 0}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        (void)leaf.position(), (void)leaf.rotation(), (void)leaf.lossyScale();  // remembered
        st.change();
        expectNear(leaf.position(), st.leafAt);
    }
    // The leaf is no longer under the turned and scaled root, yet both effects remain: keeping the
    // world pose moved them into the middle transform's local values.
    expectNear(leaf.forward(), {1, 0, 0});
    expectNear(leaf.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAsked) {
    Transform& p = world().createObject("p").transform();
    p.setPosition({0, 5, 0});
    p.setRotation(Quat::euler(0, 180, 0));
    Transform& a = world().createObject("a").transform();
    a.setPosition({1, 0, 0});
    a.setParent(&p);
    expectNear(a.position(), {1, 0, 0});
    // Seen from the parent, the offset is (1, -5, 0); undoing its half turn about y flips the sign
    // of x.
    expectNear(a.localPosition(), {-1, -5, 0});

    Transform& b = world().createObject("b").transform();
    b.setPosition({1, 0, 0});
    // With false the local values stay and the object jumps: the half turn makes (1, 0, 0) into
    // (-1, 0, 0), and the parent's height adds 5.
    b.setParent(&p, false);
    expectNear(b.localPosition(), {1, 0, 0});
    expectNear(b.position(), {-1, 5, 0});
}

TEST_F(TransformTest, ParentingIntoOwnChildIsRefused) {
    Transform& a = world().createObject("a").transform();
    Transform& b = world().createObject("b", &a).transform();
    a.setParent(&b);
    // Both links stay as they were. A loop of parents would leave any walk up to the root without
    // an end.
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(log().contains(
        "wildshot: cannot make 'b' the parent of 'a': it is one of its own children"));
}

TEST_F(TransformTest, MovesAndTurns) {
    struct Case {
        const char* why;
        void (*act)(Transform&);
        Vec3 position;
        Vec3 forward;
    };
    const Case cases[] = {
        {"translate in own axes follows the heading",
         [](Transform& t) {
             t.setRotation(Quat::euler(0, 90, 0));
             t.translate({0, 0, 2});
         },
         {2, 0, 0},
         {1, 0, 0}},
        {"translate in world axes ignores the heading",
         [](Transform& t) {
             t.setRotation(Quat::euler(0, 90, 0));
             t.translate({0, 0, 2}, Space::World);
         },
         {0, 0, 2},
         {1, 0, 0}},
        {"rotate about own y turns clockwise seen from above",
         [](Transform& t) {
             t.rotate({0, 90, 0});
         },
         {0, 0, 0},
         {1, 0, 0}},
        {"pitch down about own x after a turn tips the nose down",
         [](Transform& t) {
             t.rotate({0, 90, 0});
             // Turns about the object's own x axis, which the first turn has already swung round.
             // About the world's x axis the nose, now pointing along +x, would not move at all.
             t.rotate({90, 0, 0});
         },
         {0, 0, 0},
         {0, -1, 0}},
        {"rotateAround the origin moves a point on +z to +x",
         [](Transform& t) {
             t.setPosition({0, 0, 5});
             // Swings the position and turns the object by the same angle, so forward changes
             // along with it.
             t.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
         },
         {5, 0, 0},
         {1, 0, 0}},
        {"lookAt faces the target",
         [](Transform& t) {
             t.setPosition({1, 0, 1});
             // The target lies one unit towards -z from (1, 0, 1), so forward becomes (0, 0, -1).
             t.lookAt(Vec3{1, 0, 0});
         },
         {1, 0, 1},
         {0, 0, -1}},
        {"lookAt its own position changes nothing",
         [](Transform& t) { t.lookAt(t.position()); },
         {0, 0, 0},
         {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a new object without a parent, so the pose left by an earlier case has no
        // effect on it.
        Transform& t = world().createObject("t").transform();
        c.act(t);
        expectNear(t.position(), c.position);
        expectNear(t.forward(), c.forward);
    }
}

TEST_F(TransformTest, FindWalksChildNamesByPath) {
    Transform& root = world().createObject("root").transform();
    Transform& arm = world().createObject("Arm", &root).transform();
    Transform& hand = world().createObject("Hand", &arm).transform();
    EXPECT_EQ(root.find("Arm/Hand"), &hand);
    EXPECT_EQ(root.find("Hand"), nullptr) << "only direct children by name";
    EXPECT_EQ(root.find("Arm/Nope"), nullptr);
    EXPECT_TRUE(hand.isChildOf(root));
    EXPECT_EQ(&hand.root(), &root);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    SceneObject& off = world().createObject("off");
    off.setActive(false);
    SceneObject& o = world().createObject("o");
    // The object's own active flag is not touched. It is inactive only through its parent, which
    // is why taking it out again is enough to bring it back.
    o.transform().setParent(&off.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    o.transform().setParent(nullptr);
    EXPECT_TRUE(o.activeInHierarchy());
}

}  // namespace
