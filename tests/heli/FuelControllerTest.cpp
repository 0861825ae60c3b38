#include <string>
#include <vector>

#include "HeliFixture.h"

namespace heli_test {
namespace {

class FuelControllerTest : public HeliFixture {};

TEST_F(FuelControllerTest, BurnsBurnRateFromTheFirstTank) {
    struct Case {
        float dt;
        float burnRate;
        int steps;
        float left;  // of 1 lb, small so that float rounding stays below the checks
    };
    const std::vector<Case> cases = {
        {0.02f, 429, 1, 0.9976167f},   // 429 / 3600 * 0.02 = 0.0023833 lb
        {0.02f, 429, 100, 0.761667f},  // two seconds
        {0.01f, 429, 200, 0.761667f},  // the same two seconds in finer steps
        {0.05f, 3600, 10, 0.5f},       // 3600 lb/h is a pound a second: half a pound in 0.5 s
        {0.02f, 0, 50, 1},             // no flow, no burn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " rate " + std::to_string(c.burnRate) +
                     " steps " + std::to_string(c.steps));
        world().clearScene();
        makeHeli({tank(1, 120)});
        fuel->burnRate = c.burnRate;
        fixedSteps(c.steps, c.dt);
        EXPECT_NEAR(fuel->fuelTanks[0].fuelQuantity, c.left, 2e-5);
    }
}

TEST_F(FuelControllerTest, TanksEmptyInOrderWithoutSpillingIntoTheNext) {
    // 180000 lb/h at 0.02 s: one pound a step.
    makeHeli({tank(2.5f, 10), tank(10, 10), tank(1, 5)});
    fuel->burnRate = 180000;
    struct Row {
        float first, second, third;
    };
    const std::vector<Row> afterEachStep = {
        {1.5f, 10, 1},  // only the first tank burns
        {0.5f, 10, 1},
        {0, 10, 1},  // the first runs dry; the missing half pound is not taken elsewhere
        {0, 9, 1},   // now the second
        {0, 8, 1},
    };
    for (std::size_t i = 0; i < afterEachStep.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        fixedSteps(1, 0.02f);
        EXPECT_NEAR(fuel->fuelTanks[0].fuelQuantity, afterEachStep[i].first, 1e-4);
        EXPECT_NEAR(fuel->fuelTanks[1].fuelQuantity, afterEachStep[i].second, 1e-4);
        EXPECT_NEAR(fuel->fuelTanks[2].fuelQuantity, afterEachStep[i].third, 1e-4);
    }
}

TEST_F(FuelControllerTest, TotalsSumTheTanksOrReportTheDefaults) {
    struct Case {
        const char* what;
        std::vector<HelicopterSetup::fuelTank> tanks;
        float remaining;
        float capacity;
    };
    const std::vector<Case> cases = {
        {"no tanks", {}, 1000, 2000},  // the no-tank defaults
        {"one tank", {tank(30, 40)}, 30, 40},
        {"two tanks", {tank(3, 5), tank(4, 6)}, 7, 11},
        {"all empty", {tank(0, 50), tank(0, 60)}, 0, 110},  // empty is 0, not the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FuelController f;
        f.fuelTanks = c.tanks;
        EXPECT_FLOAT_EQ(f.totalFuelRemaining(), c.remaining);
        EXPECT_FLOAT_EQ(f.totalFuelCapacity(), c.capacity);
    }
}

TEST_F(FuelControllerTest, BurnsOnlyWhileTheEngineRuns) {
    struct Case {
        const char* what;
        bool runningAtLoad;
        bool start;
        float burned;  // lb after 10 steps at 3600 lb/h and 0.02 s
    };
    const std::vector<Case> cases = {
        {"stopped", false, false, 0},
        {"starting", false, true, 0.2f},  // a start in progress burns too
        {"running", true, false, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().clearScene();
        makeHeli({tank(50, 50)}, c.runningAtLoad);
        fuel->burnRate = 3600;
        fixedSteps(1, 0.02f);
        const float before = fuel->totalFuelRemaining();
        if (c.start) eng->startEngine();
        fixedSteps(10, 0.02f);
        EXPECT_NEAR(before - fuel->totalFuelRemaining(), c.burned, 1e-4);
    }
}

TEST_F(FuelControllerTest, AMissingEngineControllerIsReportedAndNothingBurns) {
    engine::SceneObject& o = world().createObject("Glider");
    auto* f = &o.addComponent<FuelController>();
    f->fuelTanks = {tank(10, 10)};
    fixedSteps(5, 0.02f);
    bool reported = false;
    for (const std::string& line : log().lines())
        reported |= line.find("FuelController on 'Glider'") != std::string::npos &&
                    line.find("no EngineController") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_FLOAT_EQ(f->totalFuelRemaining(), 10);
}

}  // namespace
}  // namespace heli_test
