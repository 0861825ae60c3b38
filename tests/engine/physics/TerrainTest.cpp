/*
 * Checks that a terrain gives the same ground to its own height queries and to the physics world.
 * Terrains are made from small PNG height maps, whose heights can be worked out by hand, or
 * generated from a seed. The tests compare sampleHeight and normalAt with rays cast down, change
 * fields on a live terrain, and let boxes drop, rest and slide on it. Heights from heightAt and
 * heights() start at the object's base, while sampleHeight takes and returns world coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"

using namespace engine;
using testing_support::PhysicsTest;
using testing_support::writePng;

namespace {

// Both helpers build the object while it is inactive and return a reference to the terrain
// component, which is good only until the object is destroyed.
class TerrainTest : public PhysicsTest {
protected:
    // A terrain read from a grey 16-bit PNG of samples given row by row from the top.
    Terrain& fromPng(const std::string& name, int w, int h,
                     const std::vector<std::uint16_t>& samples, Vec3 size, Vec3 corner = {}) {
        // Written before the terrain is activated, because the component reads its heights from
        // this file. The name is used for the file as well as the object, so two maps in one test
        // need different names.
        writePng(assets() / (name + ".png"), w, h, samples, 16);
        SceneObject& o = object(name, corner);
        o.setActive(false);  // fields first, then awake
        auto& t = o.addComponent<Terrain>();
        t.size = size;
        t.heightmap = {name + ".png", assets() / (name + ".png")};
        o.addComponent<TerrainCollider>();
        o.setActive(true);
        return t;
    }
    // The middle height is fixed at half of size.y, so amplitude 0 gives flat ground at corner.y +
    // size.y / 2: with corner -3 and height 10 that is y = 2.
    Terrain& generated(Vec3 corner, int resolution, Vec3 size, float amplitude, int seed = 7) {
        SceneObject& o = object("Hills", corner);
        o.setActive(false);
        auto& t = o.addComponent<Terrain>();
        t.resolution = resolution;
        t.size = size;
        t.amplitude = amplitude;
        t.baseHeight = 0.5f;
        t.frequency = 0.08f;
        t.seed = seed;
        o.addComponent<TerrainCollider>();
        o.setActive(true);
        return t;
    }
};

// A 3 x 3 map, 2 m cells, samples in millimetres (size.y 65.535 m makes 1 unit 1 mm).
// Heights in metres, x to the right, z up the page:
//   z=2:  0  8  0
//   z=1:  4  0  4
//   z=0:  0  2  6
// Each cell is split along the diagonal from (x, z+1) to (x+1, z); the other
// diagonal would give other values at every inside point below.
TEST_F(TerrainTest, SampleHeightInterpolatesOnTheCollisionTriangles) {
    // Image rows run from the top down, but z runs upwards, so the first three numbers are the far
    // row at z = 2.
    const std::vector<std::uint16_t> rows = {0,    8000, 0,  //
                                             4000, 0,    4000, 0, 2000, 6000};
    Terrain& t = fromPng("Cells", 3, 3, rows, {4, 65.535f, 4}, {10, 1, 20});
    struct Case {
        // x and z are world coordinates, and y is the expected world height, which includes the
        // object's own y of 1.
        float x, z, y;
        bool onGrid;  // a ray down finds the ground there too
        const char* why;
    };
    const Case cases[] = {
        {10, 20, 1, true, "the corner sample, plus the object's y"},
        {12, 20, 1 + 2, true, "sample (1, 0)"},
        {11, 20.5f, 1 + 2 * 0.5f + 4 * 0.25f, true,
         "cell (0,0) near the corner: h00 + dx fx + dz fz"},
        {11.5f, 21.5f, 1 + 4 * 0.25f + 2 * 0.25f, true, "cell (0,0) far half: from h11 = 0"},
        {11, 21, 1 + 3, true, "on the diagonal both halves agree"},
        {13, 21, 1 + 2 + 4 * 0.5f - 2 * 0.5f, true, "cell (1,0)"},
        {13.5f, 23, 1 + 8 * 0.25f + 4 * 0.5f, true, "cell (1,1) far half"},
        {10.5f, 22.5f, 1 + 4 - 4 * 0.25f - 4 * 0.25f, true, "cell (0,1) near half"},
        {-50, 20, 1, false, "west of the grid: the edge's height"},
        {14, 99, 1, false, "north-east of the grid: the far corner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // At (11, 20.5) fx is 0.5 and fz 0.25, so the height is 2 * 0.5 + 4 * 0.25 = 2 above the
        // base. A cell split along the other diagonal would give 0.5 there. The y passed in plays
        // no part in the result.
        EXPECT_NEAR(t.sampleHeight({c.x, 0, c.z}), c.y, 1e-4f);
        RaycastHit hit;
        // Beyond the edge sampleHeight returns the nearest edge height, but there is no ground for
        // a ray to hit.
        if (!c.onGrid) continue;
        ASSERT_TRUE(Physics::raycast({c.x, 50, c.z}, Vec3::down(), hit));
        EXPECT_NEAR(hit.point.y, c.y, 1e-3f) << "the ray agrees";
    }
    EXPECT_EQ(t.sampleCountX(), 3);
    EXPECT_NEAR(t.heightAt(1, 2), 8, 1e-5f) << "the top row is the far edge";
    EXPECT_NEAR(t.heightAt(2, 0), 6, 1e-5f);
}

TEST_F(TerrainTest, RaysCastDownHitTheSampledHeightAndNormal) {
    // 65 samples over 64 m make cells of exactly 1 m, so whole-metre offsets from the corner fall
    // on grid lines.
    Terrain& t = generated({-30, 2, 5}, 65, {64, 20, 64}, 0.45f);
    // Points spread over the grid (cell corners, edges, diagonals and insides).
    std::uint32_t s = 12345;
    // A small generator with a fixed start, so a failing point comes back on every run. The top 24
    // bits divided by 2^24 give a float from 0 up to but not including 1, which keeps the points
    // inside the grid.
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 300; ++i) {
        // The first 40 points form a lattice of 8 by 5, with x on grid lines, where rays may slip
        // between triangles. The other 260 are spread over the whole terrain.
        const float x = -30 + (i < 40 ? float(i % 8) * 8 : next() * 64);
        const float z = 5 + (i < 40 ? float(i / 8) * 12.75f : next() * 64);
        SCOPED_TRACE(::testing::Message() << "at x " << x << ", z " << z);
        RaycastHit hit;
        // The direction has length 3 on purpose: hit.distance must still come out in metres, not
        // in multiples of the direction.
        ASSERT_TRUE(Physics::raycast({x, 100, z}, {0, -3, 0}, hit));
        EXPECT_NEAR(hit.point.y, t.sampleHeight({x, 0, z}), 1e-3f);
        EXPECT_NEAR(hit.distance, 100 - hit.point.y, 1e-3f);
        // At grid lines several triangles meet and any of their normals is right.
        if (i >= 40) {
            EXPECT_NEAR(Vec3::dot(hit.normal, t.normalAt({x, 0, z})), 1, 1e-4f);
        }
        EXPECT_EQ(hit.collider, t.getComponent<TerrainCollider>());
        EXPECT_EQ(hit.rigidBody, nullptr);
    }
}

// Seed 1 is used twice and must give equal heights; seed 2 must differ. The spread of more than 5
// m guards against ground that stays in range only because it is almost flat.
TEST_F(TerrainTest, GeneratedHeightsFollowTheSeedAndStayInRange) {
    Terrain& a = generated({}, 33, {100, 30, 100}, 0.6f, 1);
    Terrain& b = generated({}, 33, {100, 30, 100}, 0.6f, 1);
    Terrain& c = generated({}, 33, {100, 30, 100}, 0.6f, 2);
    EXPECT_EQ(a.heights(), b.heights());
    EXPECT_NE(a.heights(), c.heights());
    float lo = 1e9f, hi = -1e9f;
    for (float h : a.heights()) {
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, 30);
    EXPECT_GT(hi - lo, 5) << "amplitude 0.6 of 30 m makes real hills";
}

// Both rows describe the same ground in different bit depths: 51 / 255 and 13107 / 65535 are both
// 0.2, or 10 m of 50. Scaling 8-bit samples by the 16-bit maximum would fail the first row.
TEST_F(TerrainTest, HeightmapBitsMapBlackToZeroAndWhiteToSizeY) {
    struct Case {
        int bits;
        std::vector<std::uint16_t> rows;  // 2 x 2, top row first
        const char* why;
    };
    const Case cases[] = {
        {8, {255, 0, 51, 102}, "8-bit"},
        {16, {65535, 0, 13107, 26214}, "16-bit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string name = "map" + std::to_string(c.bits);
        writePng(assets() / (name + ".png"), 2, 2, c.rows, c.bits);
        SceneObject& o = object(name);
        auto& t = o.addComponent<Terrain>();
        // Set on an active object, unlike in fromPng, so the heights must follow fields that
        // change after the component was added.
        t.size = {10, 50, 10};
        t.heightmap = {name + ".png", assets() / (name + ".png")};
        // Bottom row is z = 0.
        EXPECT_NEAR(t.heightAt(0, 0), 10, 1e-4f);
        EXPECT_NEAR(t.heightAt(1, 0), 20, 1e-4f);
        EXPECT_NEAR(t.heightAt(0, 1), 50, 1e-4f);
        EXPECT_NEAR(t.heightAt(1, 1), 0, 1e-4f);
    }
}

TEST_F(TerrainTest, ChangingAFieldRebuildsTheGroundForQueriesToo) {
    Terrain& t = generated({}, 33, {64, 20, 64}, 0.5f, 3);
    const Vec3 probe{20, 0, 30};
    const float before = t.sampleHeight(probe);
    // Three plain fields change with no call to announce it, and no step runs before the checks.
    // Both the height query and the ray must notice it themselves and see flat ground at 0.25 * 20
    // = 5 m.
    t.seed = 4;
    t.amplitude = 0;
    t.baseHeight = 0.25f;
    EXPECT_FLOAT_EQ(t.sampleHeight(probe), 5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({20, 50, 30}, Vec3::down(), hit));
    EXPECT_NEAR(hit.point.y, 5, 1e-3f);
    // Guards the test itself: if the old ground had been at 5 m here, the checks above would pass
    // without any rebuild.
    EXPECT_NE(before, 5);
}

TEST_F(TerrainTest, ABoxDroppedOnFlatGroundComesToRestOnIt) {
    const float steps[] = {0.02f, 0.01f};
    for (float dt : steps) {
        SCOPED_TRACE(::testing::Message() << "fixed step " << dt);
        Terrain& t = generated({-20, -3, -20}, 17, {40, 10, 40}, 0);  // flat at y = -3 + 5
        SceneObject& crate = object("Crate", {0.3f, 5, -0.7f});
        box(crate);
        RigidBody& rb = body(crate, 20);
        // The step count follows from dt, so both rows simulate 3 s: 150 steps or 300. The fall of
        // 2.5 m takes about 0.7 s, and the rest is for settling.
        fixedSteps(static_cast<int>(std::lround(3.0f / dt)), dt);
        EXPECT_NEAR(crate.transform().position().y - 0.5f, 2, 0.01f);
        EXPECT_LT(rb.velocity().magnitude(), 0.05f);
        EXPECT_NEAR(t.sampleHeight(crate.transform().position()), 2, 1e-5f);
        world().destroy(crate);
        // Each row makes its own terrain, so this one has to go as well, or the next would lie on
        // top of it.
        world().destroy(t.sceneObject());
        step(1, 0);
    }
}

// Lifted clear of the ground, a resting box makes no contact with it; let fall, it
// lands where it rested before, with no contact point left over from the first time.
TEST_F(TerrainTest, ABoxLiftedOffTheGroundAndDroppedRestsOnItAgain) {
    generated({-20, -3, -20}, 17, {40, 10, 40}, 0);  // flat at y = 2
    // Already at its resting height, with the centre half a box above the ground at y = 2, so
    // contacts form straight away.
    SceneObject& crate = object("Crate", {0.3f, 2.5f, -0.7f});
    box(crate);
    RigidBody& rb = body(crate, 20);
    fixedSteps(50, 0.02f);
    ASSERT_NEAR(crate.transform().position().y, 2.5f, 0.01f);
    crate.transform().setPosition({4, 4, 3});  // 1.5 m clear
    // A teleport keeps the velocity, so it is cleared to make the fall below start from rest: 0.2
    // s gives 0.196 m.
    rb.setVelocity({});
    fixedSteps(10, 0.02f);
    EXPECT_NEAR(crate.transform().position().y, 4 - 0.5f * 9.81f * 0.2f * 0.2f, 0.02f)
        << "a free fall, not held by a contact left behind";
    fixedSteps(100, 0.02f);
    EXPECT_NEAR(crate.transform().position().y, 2.5f, 0.01f);
    EXPECT_LT(rb.velocity().magnitude(), 0.05f);
}

// A plane rising 4 m over 20 m along x: tan(slope) = 0.2, below a friction of 0.6.
TEST_F(TerrainTest, OnASlopeFrictionHoldsABoxAndIceLetsItSlide) {
    // Both rows run from black to white, so the height depends on x alone and the single cell is a
    // true plane.
    const std::vector<std::uint16_t> rows = {0, 65535, 0, 65535};
    Terrain& ramp = fromPng("Ramp", 2, 2, rows, {20, 4, 20});
    const float slope = std::atan(0.2f);
    const Vec3 down{-std::cos(slope), -std::sin(slope), 0};  // along the surface
    struct Case {
        float friction;
        float dt;
        bool slides;
        const char* why;
    };
    const Case cases[] = {
        {0.6f, 0.02f, false, "friction 0.6 against tan 0.2"},
        {0.6f, 0.01f, false, "the same at 100 Hz"},
        {0, 0.02f, true, "frictionless: g sin(slope) down the plane"},
        {0, 0.01f, true, "the same at 100 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Vec3 normal{-std::sin(slope), std::cos(slope), 0};
        const Vec3 foot{10, ramp.sampleHeight({10, 0, 10}), 10};
        // Raised by half a box along the surface normal, not straight up, so that the tilted crate
        // lies flush with the ramp and neither sinks in nor drops onto it.
        SceneObject& crate = object("Crate", foot + normal * 0.5f);
        // angleAxis takes degrees, so the slope is converted from radians. A positive turn about z
        // lifts the +x side, which is the way the ramp rises.
        crate.transform().setRotation(Quat::angleAxis(slope * 57.29578f, Vec3::forward()));
        box(crate).setMaterial({.friction = c.friction});
        body(crate, 10);
        const Vec3 start = crate.transform().position();
        const float seconds = 2;
        fixedSteps(static_cast<int>(std::lround(seconds / c.dt)), c.dt);
        const Vec3 moved = crate.transform().position() - start;
        if (c.slides) {
            // About 3.85 m in 2 s. Starting from x = 10, the crate is still on the 20 m ramp at
            // the end.
            const float want = 0.5f * 9.81f * std::sin(slope) * seconds * seconds;
            EXPECT_NEAR(Vec3::dot(moved, down), want, 0.05f * want);
        } else {
            EXPECT_LT(moved.magnitude(), 0.01f);
        }
        world().destroy(crate);
        step(1, 0);
    }
}

}  // namespace
