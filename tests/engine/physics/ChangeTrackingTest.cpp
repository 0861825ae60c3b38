// What game code changes between two queries is what the second query sees, with no
// step in between: the world hears of moves and field changes as they happen, so a
// change it failed to hear of would leave the second query answering from the old state.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "PhysicsTestSupport.h"

using namespace engine;
using testing_support::PhysicsTest;

namespace {

constexpr Vec3 kOld{0, 0, 0};  // where the target stands first
constexpr Vec3 kNew{5, 0, 0};  // where a change may take it

// What a change works on: a target box of 1 m under a holder, both at kOld.
struct Target {
    SceneObject* holder = nullptr;
    SceneObject* object = nullptr;
    BoxCollider* shape = nullptr;
    std::function<SceneObject&(const char*, Vec3)> make;  // another object
};

// The collider a ray straight down through (x, z) of `at` meets, or null.
Collider* downAt(Vec3 at) {
    RaycastHit hit;
    if (!Physics::raycast({at.x, 10, at.z}, Vec3::down(), hit, 20)) return nullptr;
    return hit.collider;
}

struct Change {
    const char* name;  // of the test case
    std::function<void(Target&)> apply;
    bool atOld, atNew;  // hit there after the change
};

const Change kChanges[] = {
    {"MovedByItsOwnTransform", [](Target& t) { t.object->transform().setPosition(kNew); }, false,
     true},
    {"ItsParentMoved", [](Target& t) { t.holder->transform().setPosition(kNew); }, false, true},
    {"ItsGrandparentMoved",
     [](Target& t) {
         SceneObject& top = t.make("Top", kOld);
         t.holder->transform().setParent(&top.transform());
         // The re-parenting alone moves nothing; a query in between takes it in.
         ASSERT_EQ(downAt(kOld), t.shape);
         top.transform().setPosition(kNew);
     },
     false, true},
    {"ReparentedKeepingItsLocalPose",
     [](Target& t) {
         t.object->transform().setParent(&t.make("Elsewhere", kNew).transform(), false);
     },
     false, true},
    {"Disabled", [](Target& t) { t.shape->setEnabled(false); }, false, false},
    {"DisabledAndEnabledAgain",
     [](Target& t) {
         t.shape->setEnabled(false);
         ASSERT_EQ(downAt(kOld), nullptr);
         t.shape->setEnabled(true);
     },
     true, false},
    {"ItsObjectDeactivated", [](Target& t) { t.object->setActive(false); }, false, false},
    {"ItsCentreMoved", [](Target& t) { t.shape->setCenter(kNew); }, false, true},
    {"MadeWider",
     [](Target& t) {
         t.shape->setSize({11, 1, 1});
     },
     true, true},
    {"MadeATrigger", [](Target& t) { t.shape->setIsTrigger(true); }, false,
     false},  // rays skip triggers
    {"PutOnIgnoreRaycast", [](Target& t) { t.object->setLayer(2); }, false, false},
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

enum class Kind { Static, Kinematic, Dynamic };

class ChangeTrackingTest : public PhysicsTest {};

// The same changes on a static collider, a kinematic body and a dynamic one (no gravity,
// no step: nothing but the change may move it).
class ChangeBetweenQueries : public PhysicsTest,
                             public ::testing::WithParamInterface<std::tuple<Change, Kind>> {};

TEST_P(ChangeBetweenQueries, IsSeenByTheSecond) {
    const auto& [change, kind] = GetParam();
    Target t;
    t.make = [this](const char* name, Vec3 at) -> SceneObject& { return object(name, at); };
    t.holder = &object("Holder", kOld);
    t.object = &object("Target", kOld, &t.holder->transform());
    t.shape = &box(*t.object);
    if (kind != Kind::Static) body(*t.object, 1, false).isKinematic = kind == Kind::Kinematic;
    // The first query sees the target where it was built and leaves the world up to date.
    ASSERT_EQ(downAt(kOld), t.shape);
    ASSERT_EQ(downAt(kNew), nullptr);
    change.apply(t);
    EXPECT_EQ(downAt(kOld) != nullptr, change.atOld);
    EXPECT_EQ(downAt(kNew) != nullptr, change.atNew);
}

std::string caseName(const ::testing::TestParamInfo<ChangeBetweenQueries::ParamType>& info) {
    const char* const kinds[] = {"Static", "Kinematic", "Dynamic"};
    return std::string(std::get<0>(info.param).name) + "_" +
           kinds[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeBetweenQueries,
                         ::testing::Combine(::testing::ValuesIn(kChanges),
                                            ::testing::Values(Kind::Static, Kind::Kinematic,
                                                              Kind::Dynamic)),
                         caseName);

// An animal or vehicle moved by its own code every frame, between steps: each frame's
// ray finds it where that frame put it, not where the last step left it.
TEST_F(ChangeTrackingTest, ABodyMovedByTheGameIsHitAtItsNewPlaceInTheSameFrame) {
    SceneObject& mover = object("Mover");
    BoxCollider& b = box(mover);
    RigidBody& rb = body(mover, 50);
    floor(-0.5f);
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        const Vec3 at{float(frame) * 2, 0, 0};
        mover.transform().setPosition(at);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({at.x, 10, 0}, Vec3::down(), hit, 20));
        EXPECT_EQ(hit.collider, &b);
        EXPECT_EQ(hit.rigidBody, &rb);
        EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
        EXPECT_NE(downAt({at.x - 2, 0, 0}), &b) << "the floor, not the mover, at the last place";
        fixedSteps(1);
    }
}

// A collider moved into a body's subtree joins the body before the next query, and one
// moved out of it is static again.
TEST_F(ChangeTrackingTest, AColliderReparentedIntoAndOutOfABodyAnswersForItsNewOwner) {
    SceneObject& cart = object("Cart", kNew);
    RigidBody& rb = body(cart, 10, false);
    box(cart);
    SceneObject& crate = object("Crate", kOld);
    BoxCollider& b = box(crate);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, Vec3::down(), hit, 20));
    EXPECT_EQ(hit.rigidBody, nullptr);
    crate.transform().setParent(&cart.transform());
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, Vec3::down(), hit, 20));
    EXPECT_EQ(hit.collider, &b);
    EXPECT_EQ(hit.rigidBody, &rb);
    crate.transform().setParent(nullptr);
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, Vec3::down(), hit, 20));
    EXPECT_EQ(hit.rigidBody, nullptr);
}

// A body of one collider at its own frame is that collider's shape alone; moving the
// collider off that frame, and back, must keep its hits where the collider is.
TEST_F(ChangeTrackingTest, ABodysOnlyColliderMovedOffItsFrameAndBackIsHitWhereItIs) {
    SceneObject& stag = object("Stag");
    RigidBody& rb = body(stag, 180, false);
    BoxCollider& b = box(stag, {1, 2, 1});
    b.setCenter({0, 1, 0});
    rb.centerOfMass = {0, 1, 0};
    fixedSteps(1);  // the centre of mass is a setting: taken at the next step
    struct Case {
        const char* what;
        Vec3 center;
        float top;  // of the box, where a ray from above meets it
    };
    const Case cases[] = {
        {"at the centre of mass", {0, 1, 0}, 2},
        {"lifted off it", {0, 3, 0}, 4},
        {"back on it", {0, 1, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b.setCenter(c.center);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({0, 10, 0}, Vec3::down(), hit, 20));
        EXPECT_EQ(hit.collider, &b);
        EXPECT_NEAR(hit.point.y, c.top, 1e-4f);
        EXPECT_NEAR(b.bounds().center.y, c.center.y, 1e-4f);
    }
}

}  // namespace
