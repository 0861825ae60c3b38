#include <gtest/gtest.h>

#include "common/SimFixture.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A dying animal's habit: it asks for its own removal on every frame until it goes.
struct AsksEveryFrame : Component {
    void update() override { world().destroy(sceneObject(), 2.1f); }
};

class DestroyQueueTest : public testing_support::SimFixture {};

TEST_F(DestroyQueueTest, RequestsRepeatedWhilePausedKeepOneEntry) {
    SceneObject& stag = world().createObject("stag");
    stag.addComponent<AsksEveryFrame>();
    Ref<SceneObject> ref(stag);
    Time::setTimeScale(0);
    step(300);  // five paused seconds of a win panel
    EXPECT_EQ(world().pendingDestroyCount(), 1u);
    EXPECT_TRUE(ref);

    // The first request is the earliest one; later ones do not push it back.
    Time::setTimeScale(1);
    run(2.0, 0.05);
    EXPECT_TRUE(ref);
    run(0.2, 0.05);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world().pendingDestroyCount(), 0u);
}

// Two requests for the same object and for the same component: the earlier due time wins.
TEST_F(DestroyQueueTest, EarliestOfTwoRequestsWins) {
    struct Case {
        const char* name;
        float first, second;
        double removedAt;
    };
    const std::vector<Case> cases = {
        {"a sooner request moves the removal forward", 5.0f, 1.0f, 1.0},
        {"a later request is ignored", 1.0f, 5.0f, 1.0},
        {"the same request twice", 0.5f, 0.5f, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = world().createObject("o");
        SceneObject& holder = world().createObject("holder");
        Component& part = holder.addComponent<AsksEveryFrame>();
        part.setEnabled(false);  // only the test asks here
        Ref<SceneObject> objectRef(o);
        Ref<Component> partRef(part);
        for (float delay : {c.first, c.second}) {
            world().destroy(o, delay);
            world().destroy(part, delay);
        }
        EXPECT_EQ(world().pendingDestroyCount(), 2u);
        run(c.removedAt - 0.1, 0.05);
        EXPECT_TRUE(objectRef);
        EXPECT_TRUE(partRef);
        run(0.2, 0.05);
        EXPECT_FALSE(objectRef);
        EXPECT_FALSE(partRef);
        EXPECT_TRUE(holder.getComponent<Transform>());
        world().destroy(holder);
        step(1);
    }
}

// A target that goes with something destroyed before it leaves the queue with it.
TEST_F(DestroyQueueTest, TargetsDyingWithTheirParentLeaveTheQueue) {
    SceneObject& parent = world().createObject("parent");
    SceneObject& child = world().createObject("child", &parent.transform());
    Component& part = child.addComponent<AsksEveryFrame>();
    part.setEnabled(false);
    world().destroy(child, 5);
    world().destroy(part, 4);
    world().destroy(parent, 0);
    step(1);
    EXPECT_EQ(world().pendingDestroyCount(), 0u);
    EXPECT_TRUE(world().objects().empty());
    run(6.0, 0.5);  // past both dues: nothing left to tear down twice
    EXPECT_TRUE(world().objects().empty());
}

}  // namespace
