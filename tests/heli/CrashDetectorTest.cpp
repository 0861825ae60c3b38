// The crash rule on the shipped helicopter: how fast and how banked it may touch the
// ground or the water, its rotor meeting a hillside, and the sea as a floor.

#include <string>
#include <vector>

#include "ShippedHelicopterFixture.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

namespace heli_test {
namespace {

class CrashDetectorTest : public ShippedHelicopterFixture {
protected:
    // Down at `sink` m/s with its lowest point a hand's width above the ground (or the
    // water at y = 0), banked `bank` degrees, until it has touched and settled.
    void touchDown(float sink, float bank, bool overWater = false) {
        const engine::DataResult error = load(!overWater);
        ASSERT_TRUE(error.ok()) << error.text();
        // Over the middle of the sea's first stretch of water, or the ground at the origin.
        const Json& water = sea["children"].at(0)["transform"]["position"];
        if (overWater)
            place({0, 0, bank}, 0.01f, 0, water[0].get<float>(), water[2].get<float>());
        else
            place({0, 0, bank}, 0.01f);
        body->setVelocity({0, -sink, 0});
        run(2, 0.02);
    }
};

TEST_F(CrashDetectorTest, TouchingDownTooFastIsACrash) {
    struct Case {
        const char* what;
        float sink;  // m/s
        bool crashes;
        const char* cause;
    };
    const std::vector<Case> cases = {
        {"a gentle landing", 1, false, ""},
        {"a firm one, still under the limit", 2.8f, false, ""},
        {"too fast", 4, true, "Crashed: 4.0 m/s down on touching the ground"},
        {"far too fast", 12, true, "Crashed: 12.0 m/s down on touching the ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time::setTimeScale(1);
        touchDown(c.sink, 0);
        EXPECT_EQ(crash->crashed(), c.crashes) << crash->cause();
        EXPECT_EQ(crash->cause(), c.cause);
        // A crash stops the flight where it happened.
        EXPECT_EQ(engine::Time::timeScale(), c.crashes ? 0.0f : 1.0f);
        if (c.crashes) {
            EXPECT_TRUE(log().contains(c.cause));
        }
    }
}

TEST_F(CrashDetectorTest, TouchingDownBankedTooFarIsACrash) {
    struct Case {
        const char* what;
        float bank;  // degrees, right positive
        bool crashes;
    };
    const std::vector<Case> cases = {
        {"20 degrees right: one skid first, then it rocks level", 20, false},
        {"29 degrees left", -29, false},
        {"35 degrees right", 35, true},
        {"on its side", -85, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time::setTimeScale(1);
        touchDown(0.5f, c.bank);
        EXPECT_EQ(crash->crashed(), c.crashes) << crash->cause();
        if (c.crashes) {
            EXPECT_NE(crash->cause().find(" degrees of bank on touching the ground"),
                      std::string::npos)
                << crash->cause();
        }
    }
}

TEST_F(CrashDetectorTest, ARotorBladeMeetingAHillsideIsACrash) {
    // Hovering level beside a hillside that rises 40 degrees to its right: the hub 4.15 m
    // above the ground under it, the right skid 0.13 m clear of the slope, but the ground
    // under the right blade tip, 5.1 m out, higher than the hub.
    ASSERT_TRUE(load(true, {0, 0, 40}).ok());
    heli->transform().setPosition({0, 10 + 4.15f - 1.85f, 0});
    step(3, 0.02);
    EXPECT_TRUE(crash->crashed());
    EXPECT_EQ(crash->cause(), "Crashed: a main rotor blade struck the ground");
}

TEST_F(CrashDetectorTest, TheSeaIsAFloorAtSeaLevel) {
    // No land under it: only the water stops it, where the sea's surface is drawn.
    touchDown(1, 0, true);
    run(3, 0.02);
    EXPECT_FALSE(crash->crashed()) << crash->cause();
    float lowest = 1e9f;
    for (const auto& p : skids->contactPoints) lowest = std::min(lowest, p->position().y);
    EXPECT_NEAR(lowest, 0, 0.1f);
    EXPECT_NEAR(body->velocity().y, 0, 0.05f);
    // The flight model's ray, and so its ground effect and the radio altitude, see it.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::raycast(model->mainRotorTransform->position(), {0, -1, 0}, hit,
                                         100, model->terrainLayers));
    EXPECT_NEAR(hit.point.y, 0, 0.02f);
    EXPECT_GT(model->groundEffectLift, 0);
}

TEST_F(CrashDetectorTest, HittingTheWaterTooFastSaysSo) {
    touchDown(5, 0, true);
    EXPECT_EQ(crash->cause(), "Crashed: 5.0 m/s down on touching the water");
}

TEST_F(CrashDetectorTest, OutOfRangeLimitsAreRefusedAtLoad) {
    struct Case {
        const char* field;
        Json value;
        const char* complaint;
    };
    const std::vector<Case> cases = {
        {"maximumSinkRate", 0, "must be more than 0 and at most 100 (m/s)"},
        {"maximumBank", 200, "must be more than 0 and at most 180 (degrees)"},
        {"contactDistance", -0.1, "must be from 0 to 1 (metres)"},
        {"bladeChecks", 1000, "must be from 0 to 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        expectRefusedAtLoad("CrashDetector", c.field, c.value, c.complaint);
    }
}

}  // namespace
}  // namespace heli_test
