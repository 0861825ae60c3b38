#include <gtest/gtest.h>

#include "Recorder.h"
#include "common/SimFixture.h"
#include "engine/scene/World.h"

using namespace engine;
using testing_support::journal;
using testing_support::Recorder;

namespace {

class FrameLoopTest : public testing_support::SimFixture {
protected:
    FrameLoopTest() {
        Recorder::registerType();
        journal().clear();
    }
};

// Everything a component can be called for in one frame, in the order of the loop.
TEST_F(FrameLoopTest, OneFrameRunsThePhasesInOrder) {
    SceneObject& o = world().createObject("o");
    auto& r = o.addComponent<Recorder>();
    r.invoke("ping", 0);
    world().destroy(r, 0);
    step(1, 0.02);  // exactly one fixed step
    const std::vector<std::string> want = {
        "r.awake", "r.onEnable",   "r.start", "r.fixedUpdate", "r.update",
        "r.ping",  "r.lateUpdate", "r.onGUI", "r.onDisable",   "r.onDestroy"};
    EXPECT_EQ(journal(), want);
}

TEST_F(FrameLoopTest, StartRunsOnceBeforeTheFirstUpdateAfterEveryAwakeOfALoad) {
    BuildEntry e;
    e.index = 1;
    e.name = "two";
    e.build = [](World& w) {
        w.createObject("a").addComponent<Recorder>().label = "a";
        w.createObject("b").addComponent<Recorder>().label = "b";
    };
    rt().scenes().addScene(e);
    ASSERT_TRUE(rt().scenes().loadNow(1).ok());
    step(2, 0.01);
    // A load wakes its components only once all are made, so awake sees the labels.
    const std::vector<std::string> want = {
        "a.awake",  "a.onEnable",   "b.awake",       "b.onEnable",    "a.start",
        "b.start",  "a.update",     "b.update",      "a.lateUpdate",  "b.lateUpdate",
        "a.onGUI",  "b.onGUI",      "a.fixedUpdate", "b.fixedUpdate", "a.update",
        "b.update", "a.lateUpdate", "b.lateUpdate",  "a.onGUI",       "b.onGUI"};
    EXPECT_EQ(journal(), want);
}

// Fixed steps per frame follow the accumulated scaled time.
TEST_F(FrameLoopTest, FixedStepsFollowAccumulatedTime) {
    struct Case {
        double dt;
        int frames;
        int fixedSteps;
        const char* why;
    };
    const Case cases[] = {
        {0.02, 10, 10, "one step per frame at the fixed rate"},
        {0.01, 10, 5, "every other frame at twice the rate"},
        {1.0 / 60.0, 60, 50, "a second at 60 frames per second is 50 steps"},
        {0.05, 4, 10, "two or three steps in a long frame"},
        {1.0, 1, 16, "a frame longer than 1/3 s counts as 1/3 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Runtime fresh(testing_support::quietRuntime());
        installEngineServices(fresh);
        SceneObject& o = fresh.world().createObject("o");
        o.addComponent<Recorder>();
        journal().clear();
        for (int i = 0; i < c.frames; ++i) fresh.tick(c.dt);
        const auto n = std::count(journal().begin(), journal().end(), "r.fixedUpdate");
        EXPECT_EQ(n, c.fixedSteps);
    }
}

TEST_F(FrameLoopTest, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    struct Probe : Component {
        std::vector<float> seen;
        void fixedUpdate() override { seen.push_back(Time::deltaTime()); }
        void update() override { seen.push_back(Time::deltaTime()); }
    };
    auto& p = world().createObject("p").addComponent<Probe>();
    step(1, 0.05);
    ASSERT_EQ(p.seen.size(), 3u);  // two fixed steps, then the update
    EXPECT_FLOAT_EQ(p.seen[0], 0.02f);
    EXPECT_FLOAT_EQ(p.seen[1], 0.02f);
    EXPECT_FLOAT_EQ(p.seen[2], 0.05f);
}

TEST_F(FrameLoopTest, TimeCountsFramesAndCapsLongFrames) {
    step(3, 0.1);
    EXPECT_EQ(Time::frameCount(), 3u);
    EXPECT_NEAR(Time::time(), 0.3, 1e-6);
    step(1, 5.0);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.3 + 1.0 / 3.0, 1e-6);
}

}  // namespace

namespace {

struct FrameCounter : engine::RuntimeService {
    int frames = 0;
    void beforeUpdate(engine::Runtime&) override { ++frames; }
};

// Behind a full-screen ad the game stands still: only the real clock, the services and
// the picture go on, and what was asked for before (a load, a timer) waits.
TEST_F(FrameLoopTest, ASuspendedGameStandsStillUntilResumed) {
    BuildEntry e;
    e.index = 1;
    e.name = "next";
    e.build = [](World& w) { w.createObject("next").addComponent<Recorder>().label = "n"; };
    rt().scenes().addScene(e);
    SceneObject& o = world().createObject("o");
    auto& r = o.addComponent<Recorder>();
    auto& counter = rt().addService(std::make_unique<FrameCounter>());
    step(1, 0.02);
    r.invoke("ping", 0.05f);
    rt().scenes().requestLoad(1);
    journal().clear();
    const double gameTime = rt().time().time;
    const double realTime = rt().time().unscaledTime;

    rt().setSuspended(true);
    step(30, 0.02);
    // Only the picture is drawn: no update, no fixed step, no timer (0.05 s of it is due).
    EXPECT_EQ(journal(), std::vector<std::string>(30, "r.onGUI"));
    EXPECT_EQ(counter.frames, 31) << "the services see every frame";
    EXPECT_DOUBLE_EQ(rt().time().time, gameTime);
    EXPECT_NEAR(rt().time().unscaledTime - realTime, 0.6, 1e-6);
    EXPECT_EQ(rt().scenes().activeScene().index, -1) << "the load waits";

    rt().setSuspended(false);
    journal().clear();
    step(1, 0.02);
    EXPECT_EQ(rt().scenes().activeScene().index, 1);
    EXPECT_EQ(journal().front(), "r.onDisable");
}

}  // namespace
