#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "backend/TerrainMesh.h"
#include "engine/physics/Terrain.h"

namespace {

using engine::Color;

enum class Ground { Sand, WetSand, Grass, Rock, Snow };

Ground classify(Color c) {
    if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) return Ground::Snow;
    if (c.g > c.r + 0.1f) return Ground::Grass;
    if (c.r > 0.7f && c.b < 0.6f) return Ground::Sand;
    if (c.r > c.b + 0.12f) return Ground::WetSand;
    return Ground::Rock;
}

TEST(TerrainMeshTest, GroundIsColouredByHeightAndSlope) {
    struct Case {
        const char* what;
        float aboveSea, relative, upness;
        Ground expected;
    };
    const Case cases[] = {
        {"beach", 0.5f, 0.05f, 1, Ground::Sand},
        {"under water", -2, 0.0f, 1, Ground::WetSand},
        {"meadow", 12, 0.4f, 0.98f, Ground::Grass},
        {"cliff at meadow height", 12, 0.4f, 0.5f, Ground::Rock},
        {"flat summit", 60, 0.97f, 0.95f, Ground::Snow},
        {"steep summit holds no snow", 60, 0.97f, 0.5f, Ground::Rock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(classify(backend::groundColour(c.aboveSea, c.relative, c.upness)), c.expected);
    }
}

// Dry grass and dirt come in patches a few strides across: smooth from one metre to
// the next, yet varied over a hunting ground; a meadow's driest patch is bare earth.
TEST(TerrainMeshTest, GroundPatchesAreSmoothAndVariedAndTheDriestAreDirt) {
    float lo = 1, hi = 0, steepest = 0;
    for (int z = 0; z < 300; z += 3)
        for (int x = 0; x < 300; x += 3) {
            const float p = backend::groundPatch(float(x), float(z));
            lo = std::min(lo, p);
            hi = std::max(hi, p);
            steepest =
                std::max(steepest, std::fabs(backend::groundPatch(float(x) + 1, float(z)) - p));
        }
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, 1);
    EXPECT_GT(hi - lo, 0.4f);
    EXPECT_LT(steepest, 0.1f);
    const Color meadow = backend::groundColour(12, 0.4f, 0.98f, 0);
    const Color dirt = backend::groundColour(12, 0.4f, 0.98f, 1);
    EXPECT_EQ(classify(meadow), Ground::Grass);
    EXPECT_GT(dirt.r, dirt.g) << "bare earth, not grass";
    EXPECT_EQ(classify(backend::groundColour(0.5f, 0.05f, 1, 1)), Ground::Sand)
        << "a beach stays sand";
}

engine::TerrainGrid rampGrid(int n, float spacing) {
    engine::TerrainGrid g;
    g.countX = g.countZ = n;
    g.spacingX = g.spacingZ = spacing;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) g.heights.push_back(static_cast<float>(x) * 0.5f);
    g.minHeight = 0;
    g.maxHeight = static_cast<float>(n - 1) * 0.5f;
    return g;
}

TEST(TerrainMeshTest, BigGridsAreThinnedButKeepTheirEdges) {
    struct Case {
        int samples, maxSide;
        std::size_t side;  // vertices per side of the mesh
    };
    const Case cases[] = {
        {5, 257, 5},      // small grids are used whole
        {9, 5, 5},        // every second sample
        {10, 5, 4},       // every third (0, 3, 6) and the far edge 9
        {513, 257, 257},  // the largest fine grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samples);
        const engine::TerrainGrid g = rampGrid(c.samples, 2);
        const backend::MeshData m = backend::buildTerrainMesh(g, 0, c.maxSide);
        ASSERT_EQ(m.vertices.size(), c.side * c.side);
        EXPECT_EQ(m.indices.size(), (c.side - 1) * (c.side - 1) * 6);
        const auto& far = m.vertices.back();
        EXPECT_FLOAT_EQ(far.px, 2.0f * static_cast<float>(c.samples - 1))
            << "the far corner is kept";
        EXPECT_FLOAT_EQ(far.py, 0.5f * static_cast<float>(c.samples - 1));
    }
}

TEST(TerrainMeshTest, NormalsLeanAwayFromTheRise) {
    // Height rises 0.5 m per 2 m along +x: the surface faces up and back towards -x.
    const backend::MeshData m = backend::buildTerrainMesh(rampGrid(5, 2), 0);
    const auto& v = m.vertices[2 * 5 + 2];
    EXPECT_NEAR(v.nx, -0.25f / std::sqrt(1 + 0.0625f), 1e-4);
    EXPECT_NEAR(v.nz, 0, 1e-5);
    // Every triangle faces up, as the ground is seen from above.
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        const engine::Vec3 n = engine::Vec3::cross({b.px - a.px, b.py - a.py, b.pz - a.pz},
                                                   {c.px - a.px, c.py - a.py, c.pz - a.pz});
        ASSERT_GT(n.y, 0);
    }
}

}  // namespace
