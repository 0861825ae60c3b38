// The skids hold the shipped helicopter where it stands, as static friction would, and only
// as far as friction can on the load they carry.

#include <string>
#include <vector>

#include "ShippedHelicopterFixture.h"
#include "heli/EngineController.h"

namespace heli_test {
namespace {

class SkidsTest : public ShippedHelicopterFixture {
protected:
    // Loads the ground tilted by `slope`, stands the helicopter on it and lets it settle:
    // engine spooled up (when running) and the lever as asked.
    void standOn(engine::Vec3 slope, bool engineRunning, bool leverDown) {
        component("EngineController")["fields"]["engineRunningAtLoad"] = engineRunning;
        const engine::DataResult error = load(true, slope);
        ASSERT_TRUE(error.ok()) << error.text();
        place(slope, 0.02f);
        if (leverDown) input().keyDown(engine::KeyCode::S, engine::InputSource::Test);
        run(8, 0.02);
        input().keyUp(engine::KeyCode::S, engine::InputSource::Test);
    }
};

TEST_F(SkidsTest, AtRestOnTheGroundItStaysPut) {
    struct Case {
        const char* what;
        engine::Vec3 slope;  // degrees
        bool engineRunning, leverDown;
    };
    const std::vector<Case> cases = {
        // The rotor carries all but a few hundred newtons here: the old creep.
        {"level, rotor turning, lever where a new pilot finds it", {0, 0, 0}, true, false},
        {"5 degrees across the slope, engine off", {0, 0, 5}, false, false},
        {"5 degrees across the slope, rotor turning, lever down", {0, 0, 5}, true, true},
        {"nose 5 degrees up the slope, rotor turning, lever down", {-5, 0, 0}, true, true},
        {"nose 5 degrees down the slope, rotor turning, lever down", {5, 0, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standOn(c.slope, c.engineRunning, c.leverDown);
        const engine::Vec3 at = heli->transform().position();
        const float facing = heading();
        run(20, 0.02);
        EXPECT_LT(engine::Vec3::distance(heli->transform().position(), at), 0.02f);
        EXPECT_NEAR(engine::math::deltaAngle(facing, heading()), 0, 0.5f);
        EXPECT_TRUE(skids->onGround());
        EXPECT_FALSE(skids->sliding());
        EXPECT_FALSE(crash->crashed()) << crash->cause();
    }
}

// With the lever at its middle the rotor carries nearly all the weight, and what is left
// on the skids cannot hold against a 5 degree slope: the hold is friction, not a brake.
TEST_F(SkidsTest, LightOnItsSkidsItSlidesDownASlope) {
    standOn({0, 0, 5}, true, false);
    const engine::Vec3 at = heli->transform().position();
    run(10, 0.02);
    EXPECT_GT(engine::Vec3::distance(heli->transform().position(), at), 1.0f);
    EXPECT_LT(skids->load(), 0.1f * body->mass * 9.81f);
}

// Touching down with the lever down at 10 knots over the ground: it slides, slows and is
// then held where it stopped.
TEST_F(SkidsTest, ARunOnLandingSlidesToAStopAndStays) {
    component("EngineController")["fields"]["engineRunningAtLoad"] = false;
    ASSERT_TRUE(load().ok());
    place({}, 0.01f);
    body->setVelocity({0, -0.5f, 5});
    run(5, 0.02);
    const engine::Vec3 stopped = heli->transform().position();
    EXPECT_GT(stopped.z, 0.5f) << "it slid";
    EXPECT_LT(stopped.z, 5.0f) << "and stopped";
    run(10, 0.02);
    EXPECT_LT(engine::Vec3::distance(heli->transform().position(), stopped), 0.02f);
    EXPECT_FALSE(crash->crashed()) << crash->cause();
}

}  // namespace
}  // namespace heli_test
