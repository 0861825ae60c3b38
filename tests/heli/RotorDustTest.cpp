// The dust under the shipped helicopter's rotor: thick on the ground, thinner as it
// climbs, none once the ground is out of the flight model's reach.

#include <gtest/gtest.h>

#include "ShippedHelicopterFixture.h"
#include "engine/render/ParticleSystem.h"
#include "heli/RotorDust.h"

namespace {

using heli_test::ShippedHelicopterFixture;

class RotorDustTest : public ShippedHelicopterFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(load().ok());
        dust = heli->getComponent<RotorDust>();
        ASSERT_NE(dust, nullptr);
        cloud = dust->dust.get();
        ASSERT_NE(cloud, nullptr);
    }
    // Held at `clearance` above the ground for a few steps, so the rotor's push is the
    // flight model's at that height and not what a fall or a climb adds.
    float strengthAt(float clearance) {
        for (int i = 0; i < 10; ++i) {
            place({}, clearance);
            step(1, 0.02);
        }
        return dust->strength();
    }
    RotorDust* dust = nullptr;
    engine::ParticleSystem* cloud = nullptr;
};

TEST_F(RotorDustTest, TheDustThinsWithHeightFromTheGroundEffect) {
    place({}, 0);
    run(1.0, 0.02);  // the rotor up to speed on the ground
    const float onGround = strengthAt(0);
    const float low = strengthAt(4);
    const float high = strengthAt(12);
    EXPECT_GT(onGround, 0.3f);
    EXPECT_GT(onGround, low);
    EXPECT_GT(low, high);
    EXPECT_EQ(strengthAt(40), 0) << "beyond the ground-effect ray";
    EXPECT_FALSE(cloud->emitting);
}

TEST_F(RotorDustTest, ItRisesFromTheGroundUnderTheHub) {
    place({}, 0);
    run(1.0, 0.02);
    strengthAt(1);
    ASSERT_TRUE(cloud->emitting);
    EXPECT_GT(cloud->emissionRate, 0);
    const engine::Vec3 hub = model->mainRotorTransform->position();
    const engine::Vec3 at = cloud->transform().position();
    EXPECT_NEAR(at.y, 10, 0.05f) << "on the ground slab's top";
    EXPECT_NEAR(at.x, hub.x, 1e-3f);
    EXPECT_NEAR(at.z, hub.z, 1e-3f);
    EXPECT_NEAR(cloud->transform().forward().y, 1, 1e-3f) << "blown up off level ground";
    run(0.5, 0.02);
    EXPECT_GT(cloud->particleCount(), 0);
}

}  // namespace
