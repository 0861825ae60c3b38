/*
 * Drives the frame loop with chosen time steps and checks when delayed calls and coroutine
 * routines run. Both leave entries in the shared journal, routines through note and delayed calls
 * through the reflected ping method, and the tests mainly count those entries. The fixture empties
 * the journal before each test, and some tests clear it again midway to count from a certain
 * moment. Tables of cases use a fresh Runtime for each row, so that its clock starts from zero.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "common/SimFixture.h"
#include "engine/scene/World.h"

using namespace engine;
using testing_support::journal;
using testing_support::Recorder;

namespace {

class TimeAndRoutineTest : public testing_support::SimFixture {
protected:
    TimeAndRoutineTest() {
        Recorder::registerType();
        // The journal is shared by the whole process, so entries of an earlier test would be
        // counted in this one.
        journal().clear();
    }
    // Compares whole entries, so the label has to be part of the argument, as in "r.update".
    static long count(const std::string& entry) {
        return std::count(journal().begin(), journal().end(), entry);
    }
};

// A routine that notes each step it reaches.
Routine ticker(Recorder& r, float wait, int laps) {
    // The wait comes before the note, so starting the routine adds no entry. The coroutine holds r
    // as a reference, so the component must still exist whenever it resumes.
    for (int i = 0; i < laps; ++i) {
        co_await waitSeconds(wait);
        r.note("lap");
    }
}

Routine everyFrame(Recorder& r, int frames) {
    // Gives one entry for each resumption: after two frames there are two entries, however many
    // frames were asked for beyond that.
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
        r.note("frame");
    }
}

TEST_F(TimeAndRoutineTest, TimeScaleZeroFreezesDelayedCallsRoutinesAndFixedSteps) {
    auto& r = world().createObject("o").addComponent<Recorder>();
    step(1, 0.02);
    r.invoke("ping", 0.1f);
    r.startRoutine(ticker(r, 0.1f, 1));
    Time::setTimeScale(0);
    // Drops what the first frame noted, so the zeros below speak for the frozen frames alone.
    journal().clear();
    step(100, 0.02);  // two real seconds
    EXPECT_EQ(count("r.fixedUpdate"), 0);
    EXPECT_EQ(count("r.ping"), 0);
    EXPECT_EQ(count("r.lap"), 0);
    EXPECT_EQ(count("r.update"), 100) << "frames still run at time scale 0";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.02, 1e-6);

    Time::setTimeScale(1);
    step(10, 0.02);  // 0.2 s on: both were due 0.1 s after they were asked
    EXPECT_EQ(count("r.ping"), 1);
    EXPECT_EQ(count("r.lap"), 1);
    // Ten frames of 0.02 s give ten fixed steps. The two frozen seconds are not made up
    // afterwards; at the same rate they would add another hundred.
    EXPECT_EQ(count("r.fixedUpdate"), 10);
}

TEST_F(TimeAndRoutineTest, NextFrameStillResumesAtTimeScaleZero) {
    auto& r = world().createObject("o").addComponent<Recorder>();
    Time::setTimeScale(0);
    // Three frames are asked for and five are run, so the count also shows that the routine ends
    // by itself.
    r.startRoutine(everyFrame(r, 3));
    step(5);
    EXPECT_EQ(count("r.frame"), 3);
}

TEST_F(TimeAndRoutineTest, WaitSecondsResumesInTheFirstFrameAtOrAfterTheTime) {
    struct Case {
        double dt;
        float wait;
        int framesBefore;  // frames that must pass without the lap
        const char* why;
    };
    const Case cases[] = {
        {0.1, 0.25f, 2, "0.1 and 0.2 s are early; 0.3 s is due"},
        {0.05, 0.1f, 1, "0.05 is early; 0.10 is due"},
        {0.1, 0.0f, 0, "a zero wait asked between frames resumes in the next frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Runtime fresh(testing_support::quietRuntime());
        auto& r = fresh.world().createObject("o").addComponent<Recorder>();
        r.startRoutine(ticker(r, c.wait, 1));
        journal().clear();
        // Runs the frames that are too early, and the single tick after the check has to bring the
        // lap. With 0.1 s frames and a 0.25 s wait, two ticks reach 0.2 s and the third passes the
        // due time at 0.3 s.
        for (int i = 0; i < c.framesBefore; ++i) fresh.tick(c.dt);
        EXPECT_EQ(count("r.lap"), 0);
        fresh.tick(c.dt);
        EXPECT_EQ(count("r.lap"), 1);
    }
}

TEST_F(TimeAndRoutineTest, RoutineStopsWhenItsObjectIsDeactivatedOrDestroyed) {
    auto& r = world().createObject("o").addComponent<Recorder>();
    r.startRoutine(everyFrame(r, 100));
    step(2);
    EXPECT_EQ(count("r.frame"), 2);
    r.sceneObject().setActive(false);
    step(3);
    EXPECT_EQ(count("r.frame"), 2);
    // Deactivating removes the routine from the scheduler; it is not just paused.
    EXPECT_EQ(world().scheduler().runningRoutines(), 0u);

    // The old routine does not come back with its object, so a new one is started. The count goes
    // on from 2: one more in the step below, and one in the first of the three steps after
    // destroy, which makes 4.
    r.sceneObject().setActive(true);
    r.startRoutine(everyFrame(r, 100));
    step(1);
    world().destroy(r.sceneObject());
    step(3);
    EXPECT_EQ(count("r.frame"), 4) << "it runs in the frame whose end destroys it, then never";
    EXPECT_EQ(world().scheduler().runningRoutines(), 0u);
}

TEST_F(TimeAndRoutineTest, StartingARoutineOnAnInactiveObjectIsRefused) {
    SceneObject& o = world().createObject("o");
    auto& r = o.addComponent<Recorder>();
    o.setActive(false);
    EXPECT_FALSE(r.startRoutine(everyFrame(r, 1)));
    EXPECT_TRUE(log().contains("wildshot: cannot start a routine on inactive object 'o'"));
}

TEST_F(TimeAndRoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
    auto& r = world().createObject("o").addComponent<Recorder>();
    // The recorder is passed as a parameter because a coroutine frame keeps its parameters, while
    // captures would stay in the lambda object and depend on its lifetime.
    auto outer = [](Recorder& rec) -> Routine {
        rec.note("outer-begin");
        co_await ticker(rec, 0.1f, 2);
        rec.note("outer-end");
    };
    r.startRoutine(outer(r));
    // No frame has run yet: startRoutine itself runs the body up to its first wait.
    EXPECT_EQ(journal().back(), "r.outer-begin");
    run(0.5, 0.05);
    // The journal also holds the component's hooks, so the routine's entries are picked out before
    // their order is compared.
    std::vector<std::string> seen;
    for (const auto& e : journal())
        if (e == "r.outer-begin" || e == "r.lap" || e == "r.outer-end") seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"r.outer-begin", "r.lap", "r.lap", "r.outer-end"}));
}

TEST_F(TimeAndRoutineTest, StopRoutineStopsOnlyThatOne) {
    auto& r = world().createObject("o").addComponent<Recorder>();
    RoutineId a = r.startRoutine(everyFrame(r, 10));
    // A zero wait still gives up the rest of the frame, so the three steps counted below bring
    // three laps and not all ten at once.
    r.startRoutine(ticker(r, 0.0f, 10));
    step(1);
    r.stopRoutine(a);
    journal().clear();
    step(3);
    EXPECT_EQ(count("r.frame"), 0);
    EXPECT_EQ(count("r.lap"), 3);
}

TEST_F(TimeAndRoutineTest, DelayedCallsByNameRunOnScaledTimeAndCanBeCancelled) {
    auto& r = world().createObject("o").addComponent<Recorder>();
    r.invoke("ping", 0.5f);
    EXPECT_TRUE(r.isInvoking("ping"));
    run(0.4, 0.1);
    EXPECT_EQ(count("r.ping"), 0);
    run(0.1, 0.1);
    EXPECT_EQ(count("r.ping"), 1);
    EXPECT_FALSE(r.isInvoking("ping"));

    r.invoke("ping", 0.1f);
    r.cancelInvoke("ping");
    run(0.5, 0.1);
    EXPECT_EQ(count("r.ping"), 1);

    // The first call comes after 0.1 s and the others 0.2 s apart. The run ends at 0.55 s, clear
    // of the calls due at 0.5 and 0.7, so rounding cannot change the number: three calls here and
    // one from before make 4.
    r.invokeRepeating("ping", 0.1f, 0.2f);
    run(0.55, 0.05);  // due at 0.1, 0.3, 0.5
    EXPECT_EQ(count("r.ping"), 4);
}

// Times a float holds exactly, so "due" is not blurred by rounding: a call or a wait that
// falls due exactly on a frame's time runs in that frame, not the next.
TEST_F(TimeAndRoutineTest, WhatFallsDueExactlyOnAFramesTimeRunsInThatFrame) {
    struct Case {
        double dt;
        float delay;
        int dueFrame;
    };
    const Case cases[] = {{0.25, 0.5f, 2}, {0.125, 0.375f, 3}, {0.25, 0.25f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Runtime fresh(testing_support::quietRuntime());
        auto& r = fresh.world().createObject("o").addComponent<Recorder>();
        fresh.tick(c.dt);  // started, so that time counts from a frame's end
        r.invoke("ping", c.delay);
        r.startRoutine(ticker(r, c.delay, 1));
        journal().clear();
        // Counting from 1 leaves out the due frame. For frames of 0.125 s and a delay of 0.375 s,
        // two ticks reach 0.25 s, and the tick after the check lands exactly on 0.375 s.
        for (int i = 1; i < c.dueFrame; ++i) fresh.tick(c.dt);
        EXPECT_EQ(count("r.ping") + count("r.lap"), 0) << "early";
        fresh.tick(c.dt);
        EXPECT_EQ(count("r.ping"), 1);
        EXPECT_EQ(count("r.lap"), 1);
    }
}

TEST_F(TimeAndRoutineTest, UnknownMethodNamesAreReported) {
    auto& r = world().createObject("o").addComponent<Recorder>();
    r.invoke("pong", 0);
    step(1);
    EXPECT_TRUE(log().contains("wildshot: invoke: Recorder on 'o' has no method 'pong'"));
}

TEST_F(TimeAndRoutineTest, DelayedCallsDieWithTheirComponent) {
    auto& r = world().createObject("o").addComponent<Recorder>();
    r.invoke("ping", 0.2f);
    // Destroys the component alone and not its object; the run below goes well past the 0.2 s at
    // which the call was due.
    world().destroy(r);
    run(0.5, 0.1);
    EXPECT_EQ(count("r.ping"), 0);
}

TEST_F(TimeAndRoutineTest, NegativeTimeScaleIsRefused) {
    Time::setTimeScale(-1);
    // The old scale stays in force; the bad value is not clamped to 0, which would have frozen the
    // game.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(log().contains("wildshot: time scale must be 0 or more, not -1"));
}

}  // namespace
