#include <cmath>
#include <string>
#include <vector>

#include "HeliFixture.h"

namespace heli_test {
namespace {

class EngineControllerTest : public HeliFixture {};

TEST_F(EngineControllerTest, SpeedTrailsTheTargetWithAFirstOrderLag) {
    struct Case {
        float dt;
        float damping;
        int steps;
        float speed;  // 100 * (1 - (1 - damping * dt)^steps)
    };
    const std::vector<Case> cases = {
        {0.02f, 1, 1, 2},           // one step closes 2 % of the gap
        {0.02f, 1, 2, 3.96f},       // 2 + 98 * 0.02
        {0.02f, 1, 50, 63.5830f},   // about one time constant: 1 - 0.98^50
        {0.01f, 1, 100, 63.3968f},  // the same second in finer steps: 1 - 0.99^100
        {0.02f, 10, 3, 48.8f},      // 1 - 0.8^3
        {0.02f, 60, 1, 100},        // a factor above 1 is clamped: the target at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " damping " + std::to_string(c.damping) +
                     " steps " + std::to_string(c.steps));
        world().clearScene();
        makeHeli({tank(100, 100)});
        eng->engineSpeedDamping = c.damping;
        fixedSteps(c.steps, c.dt);
        EXPECT_TRUE(eng->isEngineRunning());
        EXPECT_FLOAT_EQ(eng->calculatedEngineSpeed, 100);
        EXPECT_NEAR(eng->getEngineSpeed(), c.speed, 1e-3);
    }
}

TEST_F(EngineControllerTest, AStartRampsTheTargetLinearly) {
    struct Case {
        float dt;
        float startTime;
        int steps;
        float target;
        bool starting;
    };
    const std::vector<Case> cases = {
        {0.02f, 30, 1, 0.0666667f, true},  // 100 / 30 * 0.02
        {0.02f, 30, 750, 50, true},        // halfway through 30 s
        {0.02f, 1, 49, 98, true},          // 2 % per step, one step short
        {0.02f, 1, 50, 100, false},        // reaches 100: running, no longer starting
        {0.02f, 1, 80, 100, false},        // and stays there
        {0.05f, 2, 10, 25, true},          // coarser steps: 2.5 % each
        {0.01f, 2, 200, 100, false},       // finer steps: 0.5 % each, done after 2 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " start time " + std::to_string(c.startTime) +
                     " steps " + std::to_string(c.steps));
        world().clearScene();
        makeHeli({tank(100, 100)}, false);
        eng->timeForFullEngineSpeed = c.startTime;
        fixedSteps(1, c.dt);
        ASSERT_FALSE(eng->isEngineRunning());
        eng->startEngine();
        fixedSteps(c.steps, c.dt);
        EXPECT_NEAR(eng->calculatedEngineSpeed, c.target, 2e-3);
        EXPECT_EQ(eng->engineIsStarting, c.starting);
        EXPECT_TRUE(eng->isEngineRunning());
    }
}

TEST_F(EngineControllerTest, ThirtySecondStartFinishesAtFifteenHundredSteps) {
    makeHeli({tank(100, 100)}, false);
    fixedSteps(1, 0.02f);
    eng->startEngine();
    fixedSteps(1499, 0.02f);
    EXPECT_TRUE(eng->engineIsStarting);
    EXPECT_NEAR(eng->calculatedEngineSpeed, 99.9333f, 2e-2);
    // Rounding in the float sum may need one more step to reach 100 exactly.
    fixedSteps(2, 0.02f);
    EXPECT_FALSE(eng->engineIsStarting);
    EXPECT_FLOAT_EQ(eng->calculatedEngineSpeed, 100);
}

TEST_F(EngineControllerTest, StartEngineDoesNothingUnlessStopped) {
    struct Case {
        const char* state;
        bool runningAtLoad;
        bool startFirst;  // already in a start before the second press
    };
    const std::vector<Case> cases = {
        {"running", true, false},   // a press while running must not drop the target to 0
        {"starting", false, true},  // a second press must not restart the ramp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        world().clearScene();
        makeHeli({tank(100, 100)}, c.runningAtLoad);
        eng->timeForFullEngineSpeed = 1;
        fixedSteps(1, 0.02f);
        if (c.startFirst) eng->startEngine();
        fixedSteps(10, 0.02f);
        const float target = eng->calculatedEngineSpeed;
        const bool starting = eng->engineIsStarting;
        eng->startEngine();
        EXPECT_FLOAT_EQ(eng->calculatedEngineSpeed, target);
        EXPECT_EQ(eng->engineIsStarting, starting);
    }
}

TEST_F(EngineControllerTest, StopDropsTheTargetAndTheSpeedDecays) {
    struct Case {
        const char* from;
        bool startFirst;
    };
    const std::vector<Case> cases = {
        {"running", false},  // stop from full power
        {"starting", true},  // stop in the middle of a start ends the start too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        world().clearScene();
        makeHeli({tank(100, 100)}, !c.startFirst);
        eng->engineSpeedDamping = 10;
        fixedSteps(1, 0.02f);
        if (c.startFirst) eng->startEngine();
        fixedSteps(20, 0.02f);
        const float before = eng->getEngineSpeed();
        ASSERT_GT(before, 0);
        eng->stopEngine();
        EXPECT_FALSE(eng->isEngineRunning());
        EXPECT_FALSE(eng->engineIsStarting);
        fixedSteps(1, 0.02f);
        EXPECT_FLOAT_EQ(eng->calculatedEngineSpeed, 0);
        EXPECT_NEAR(eng->getEngineSpeed(), before * 0.8f, 1e-3);  // lerp factor 10 * 0.02
    }
}

TEST_F(EngineControllerTest, SetEngineRunningChangesOnlyTheFlag) {
    // During a start the ramp still finishes, after which the target falls to 0.
    makeHeli({tank(100, 100)}, false);
    eng->timeForFullEngineSpeed = 1;
    fixedSteps(1, 0.02f);
    eng->startEngine();
    fixedSteps(10, 0.02f);
    eng->setEngineRunning(false);
    EXPECT_TRUE(eng->engineIsStarting);
    fixedSteps(39, 0.02f);
    EXPECT_NEAR(eng->calculatedEngineSpeed, 98, 1e-3);
    fixedSteps(1, 0.02f);
    EXPECT_FLOAT_EQ(eng->calculatedEngineSpeed, 100);
    EXPECT_FALSE(eng->engineIsStarting);
    fixedSteps(1, 0.02f);
    EXPECT_FLOAT_EQ(eng->calculatedEngineSpeed, 0);

    // When stopped, the flag alone jumps the target to 100 without a start.
    eng->setEngineRunning(true);
    fixedSteps(1, 0.02f);
    EXPECT_FLOAT_EQ(eng->calculatedEngineSpeed, 100);
    EXPECT_FALSE(eng->engineIsStarting);
}

TEST_F(EngineControllerTest, EmptyTanksStopTheEngine) {
    struct Case {
        const char* what;
        bool runningAtLoad;
    };
    const std::vector<Case> cases = {
        {"running at load", true},   // stops in the first step
        {"started by hand", false},  // the start is cancelled in the next step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().clearScene();
        makeHeli({tank(0, 50), tank(0, 50)}, c.runningAtLoad);
        fixedSteps(1, 0.02f);
        eng->startEngine();
        fixedSteps(1, 0.02f);
        EXPECT_FALSE(eng->isEngineRunning());
        EXPECT_FALSE(eng->engineIsStarting);
        EXPECT_FLOAT_EQ(eng->calculatedEngineSpeed, 0);
        EXPECT_FLOAT_EQ(eng->getEngineSpeed(), 0);
    }
}

TEST_F(EngineControllerTest, RunningDryStopsTheEngineInTheStepAfterTheLastFuel) {
    // 0.01 lb at 0.0023833 lb a step: four full steps, a fifth takes the last 0.000467.
    makeHeli({tank(0.01f, 50)});
    fixedSteps(4, 0.02f);
    EXPECT_NEAR(fuel->totalFuelRemaining(), 0.01f - 4 * 429.0f / 3600 * 0.02f, 1e-6);
    fixedSteps(1, 0.02f);
    EXPECT_FLOAT_EQ(fuel->totalFuelRemaining(), 0);
    // The fuel and engine steps run in either order, so the stop shows within a step.
    fixedSteps(1, 0.02f);
    EXPECT_FALSE(eng->isEngineRunning());
    EXPECT_FLOAT_EQ(eng->calculatedEngineSpeed, 0);
}

TEST_F(EngineControllerTest, WithoutTanksTheEngineNeverRunsDry) {
    makeHeli({});
    fixedSteps(200, 0.05f);  // 10 s
    EXPECT_TRUE(eng->isEngineRunning());
    EXPECT_FLOAT_EQ(fuel->totalFuelRemaining(), 1000);
}

TEST_F(EngineControllerTest, AMissingFuelControllerIsReported) {
    engine::SceneObject& o = world().createObject("Lonely Heli");
    auto* e = &o.addComponent<EngineController>();
    fixedSteps(3, 0.02f);
    bool reported = false;
    for (const std::string& line : log().lines())
        reported |= line.find("EngineController on 'Lonely Heli'") != std::string::npos &&
                    line.find("no FuelController") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_TRUE(e->isEngineRunning());
    EXPECT_NEAR(e->getEngineSpeed(), 100 * (1 - std::pow(0.98f, 3.0f)), 1e-3);
}

}  // namespace
}  // namespace heli_test
