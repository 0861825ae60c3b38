#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "backend/TerrainChunks.h"
#include "engine/physics/Terrain.h"
#include "engine/render/RenderTestSupport.h"

namespace {

using backend::ChunkSpan;
using backend::kTerrainLevels;

// Hills and hollows on a square grid, 1 m between samples, so no level is flat enough
// to hide a fault and a vertex's lattice place is its position.
engine::TerrainGrid bumpyGrid(int n) {
    engine::TerrainGrid g;
    g.countX = g.countZ = n;
    g.minHeight = 1e9f;
    g.maxHeight = -1e9f;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float h = 6 * std::sin(0.7f * static_cast<float>(x)) *
                                std::cos(0.45f * static_cast<float>(z)) +
                            0.3f * static_cast<float>(x);
            g.heights.push_back(h);
            g.minHeight = std::min(g.minHeight, h);
            g.maxHeight = std::max(g.maxHeight, h);
        }
    return g;
}

// Twice the area the triangles of a run cover seen from above, by the sign of their
// winding: skirts stand upright and add nothing, a gap would fall short and an overlap
// or a wrong-way triangle would not add up.
double coveredArea(const backend::MeshData& m, backend::IndexRange r) {
    double sum = 0;
    for (std::uint32_t i = r.first; i < r.first + r.count; i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        // Counter-clockwise from above in x-z numbers is the ground's front side.
        sum += (static_cast<double>(b.pz) - a.pz) * (static_cast<double>(c.px) - a.px) -
               (static_cast<double>(b.px) - a.px) * (static_cast<double>(c.pz) - a.pz);
    }
    return sum;
}

TEST(TerrainChunksTest, ChunksCoverEveryCellOnce) {
    struct Case {
        int samplesX, samplesZ, cells;
        std::size_t chunks;
    };
    const Case cases[] = {
        {257, 257, 32, 64},                 // the shipped terrains' lattice: 8 x 8 whole chunks
        {129, 129, 32, 16}, {10, 7, 4, 6},  // 9 x 6 cells: leftover column and row
        {2, 2, 32, 1},                      // one cell
        {33, 65, 32, 2},                    // exactly one chunk wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.samplesX) + " x " + std::to_string(c.samplesZ));
        const std::vector<ChunkSpan> layout = backend::chunkLayout(c.samplesX, c.samplesZ, c.cells);
        EXPECT_EQ(layout.size(), c.chunks);
        std::vector<int> hits(static_cast<std::size_t>((c.samplesX - 1) * (c.samplesZ - 1)), 0);
        for (const ChunkSpan& s : layout) {
            ASSERT_LT(s.x0, s.x1);
            ASSERT_LT(s.z0, s.z1);
            EXPECT_LE(s.x1 - s.x0, c.cells);
            EXPECT_LE(s.z1 - s.z0, c.cells);
            ASSERT_GE(s.x0, 0);
            ASSERT_GE(s.z0, 0);
            ASSERT_LT(s.x1, c.samplesX);
            ASSERT_LT(s.z1, c.samplesZ);
            for (int z = s.z0; z < s.z1; ++z)
                for (int x = s.x0; x < s.x1; ++x)
                    ++hits[static_cast<std::size_t>(z * (c.samplesX - 1) + x)];
        }
        for (int h : hits) ASSERT_EQ(h, 1);
    }
    EXPECT_TRUE(backend::chunkLayout(1, 5, 32).empty()) << "no cell, no chunk";
}

TEST(TerrainChunksTest, EveryLevelCoversItsChunkWithoutGapOrOverlap) {
    // 40 x 40 cells in chunks of 16: whole chunks and leftover ones, at every level.
    const engine::TerrainGrid g = bumpyGrid(41);
    const backend::TerrainChunks t = backend::buildTerrainChunks(g, 0, 257, 16);
    ASSERT_EQ(t.chunks.size(), 9u);
    EXPECT_FLOAT_EQ(t.chunkSide, 16);
    for (const auto& chunk : t.chunks)
        for (int level = 0; level < kTerrainLevels; ++level) {
            SCOPED_TRACE("chunk at " + std::to_string(chunk.span.x0) + ", " +
                         std::to_string(chunk.span.z0) + ", level " + std::to_string(level));
            const double area =
                2.0 * (chunk.span.x1 - chunk.span.x0) * (chunk.span.z1 - chunk.span.z0);
            EXPECT_NEAR(coveredArea(t.mesh, chunk.levels[level]), area, 1e-3);
        }
    // Coarser levels really are cheaper.
    const auto& whole = t.chunks.front().levels;
    for (int level = 1; level < kTerrainLevels; ++level)
        EXPECT_LT(whole[level].count, whole[level - 1].count);
}

TEST(TerrainChunksTest, SkirtsHangBelowEveryHeightAlongTheirEdgeAndOnlyBetweenChunks) {
    // Between two chunks drawn at different levels each edge follows its own samples, but
    // both stay within the heights along the edge; a skirt that reaches below all of them
    // closes any crack. The outer border meets nothing and gets none.
    const int n = 33;
    const engine::TerrainGrid g = bumpyGrid(n);
    const backend::TerrainChunks t = backend::buildTerrainChunks(g, 0, 257, 8);
    const auto lattice = static_cast<std::size_t>(n * n);
    ASSERT_GT(t.mesh.vertices.size(), lattice);
    auto height = [&](int x, int z) { return g.heights[static_cast<std::size_t>(z * n + x)]; };
    for (std::size_t i = lattice; i < t.mesh.vertices.size(); ++i) {
        const auto& v = t.mesh.vertices[i];
        const int x = static_cast<int>(std::lround(v.px)), z = static_cast<int>(std::lround(v.pz));
        SCOPED_TRACE("skirt under " + std::to_string(x) + ", " + std::to_string(z));
        EXPECT_LT(v.py, height(x, z));
        // The edges through this point: a chunk's side along x or along z.
        bool below = false;
        for (const auto& c : t.chunks) {
            const ChunkSpan& s = c.span;
            auto lowest = [&](bool alongX) {
                float lo = 1e9f;
                for (int k = alongX ? s.x0 : s.z0; k <= (alongX ? s.x1 : s.z1); ++k)
                    lo = std::min(lo, alongX ? height(k, z) : height(x, k));
                return lo;
            };
            if ((z == s.z0 || z == s.z1) && z > 0 && z < n - 1 && x >= s.x0 && x <= s.x1)
                below = below || v.py < lowest(true);
            if ((x == s.x0 || x == s.x1) && x > 0 && x < n - 1 && z >= s.z0 && z <= s.z1)
                below = below || v.py < lowest(false);
        }
        EXPECT_TRUE(below) << "on an inner edge, and below all of it";
    }
}

TEST(TerrainChunksTest, DetailFallsOffWithDistance) {
    struct Case {
        float distance;
        int level;
    };
    const Case cases[] = {{0, 0}, {499, 0}, {500, 1}, {999, 1}, {1000, 2}, {2000, 3}, {1e6f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(backend::chunkLevel(c.distance, 500), c.level);
    }
    EXPECT_EQ(backend::chunkLevel(100, 0), 0) << "no size, no coarsening";

    // The screen the levels were judged on, a display a third of its height, and views
    // that zoom in, which keep the screen's levels rather than going finer.
    EXPECT_FLOAT_EQ(backend::detailScaleOf(720, 60), 1);
    EXPECT_NEAR(backend::detailScaleOf(256, 60), 720.0f / 256, 1e-4);
    EXPECT_FLOAT_EQ(backend::detailScaleOf(1080, 60), 1);
    EXPECT_FLOAT_EQ(backend::detailScaleOf(720, 10), 1);
    EXPECT_FLOAT_EQ(backend::detailScaleOf(0, 60), 1);
}

class TerrainChunksViewTest : public testing_support::RenderTest {};

TEST_F(TerrainChunksViewTest, OnlyChunksInTheViewAreDrawnAndFarOnesCoarser) {
    // 64 x 64 m in chunks of 8 m, placed so that the eye stands 1 m south of the middle
    // of its south edge, among the heights there, looking north across it with a narrow view.
    const backend::TerrainChunks t = backend::buildTerrainChunks(bumpyGrid(65), 0, 257, 8);
    ASSERT_EQ(t.chunks.size(), 64u);
    const engine::Vec3 corner{-32, -10, 0};
    engine::Camera& cam = makeCamera({0, 0, -1}, {0, 0, 0}, 20);
    cam.farClipPlane = 1000;
    const engine::Vec3 eye = cam.transform().position();

    const std::vector<backend::ChunkDraw> drawn = backend::chunksInView(t, corner, &cam, eye);
    ASSERT_FALSE(drawn.empty());
    EXPECT_LT(drawn.size(), t.chunks.size() / 2) << "the chunks off to the sides are left out";
    bool near = false, coarse = false;
    for (const backend::ChunkDraw& d : drawn) {
        const ChunkSpan& s = t.chunks[static_cast<std::size_t>(d.chunk)].span;
        SCOPED_TRACE("chunk at " + std::to_string(s.x0) + ", " + std::to_string(s.z0));
        // At the far end the view is about 40 m wide: the outer columns stay out.
        EXPECT_TRUE(s.x0 >= 8 && s.x1 <= 56);
        if (s.z0 == 0) {
            near = true;
            EXPECT_EQ(d.level, 0);
        }
        coarse = coarse || d.level == kTerrainLevels - 1;
    }
    EXPECT_TRUE(near) << "the row at the eye is drawn";
    EXPECT_TRUE(coarse) << "the far end is drawn at the coarsest level";

    // A smaller picture takes the same chunks, none finer and some coarser.
    const std::vector<backend::ChunkDraw> small =
        backend::chunksInView(t, corner, &cam, eye, backend::detailScaleOf(128, 60));
    ASSERT_EQ(small.size(), drawn.size());
    bool coarser = false;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(small[i].chunk, drawn[i].chunk);
        EXPECT_GE(small[i].level, drawn[i].level);
        coarser = coarser || small[i].level > drawn[i].level;
    }
    EXPECT_TRUE(coarser);

    // Turned round, the terrain is behind the camera and nothing of it is drawn.
    cam.transform().setEulerAngles({0, 180, 0});
    EXPECT_TRUE(backend::chunksInView(t, corner, &cam, eye).empty());
    // The default viewpoint has no camera to cull by: every chunk.
    EXPECT_EQ(backend::chunksInView(t, corner, nullptr, eye).size(), t.chunks.size());
}

TEST(TerrainChunksTest, SeaIsLeftOutOnlyUnderGroundThatHidesIt) {
    // 32 x 32 m in chunks of 8, 1 m above the water everywhere but one dip in the middle
    // chunk (16..24, 8..16) that reaches under it.
    engine::TerrainGrid g = bumpyGrid(33);
    for (float& h : g.heights) h = 1;
    g.heights[static_cast<std::size_t>(12 * 33 + 20)] = -2;
    const backend::TerrainChunks t = backend::buildTerrainChunks(g, 0, 257, 8);
    const engine::Vec3 corner{-16, 0, -16};
    const engine::Vec3 eye{0, 10, 0};
    const std::vector<backend::SeaRect> patches = backend::seaPatches(&t, corner, eye, 100, 0);
    auto covered = [&](float x, float z) {
        return std::any_of(patches.begin(), patches.end(), [&](const backend::SeaRect& r) {
            return x >= r.minX && x <= r.maxX && z >= r.minZ && z <= r.maxZ;
        });
    };
    struct Case {
        const char* why;
        float x, z;
        bool sea;
    };
    const Case cases[] = {
        {"out at sea to the south", 0, -60, true},
        {"out at sea to the east", 60, 0, true},
        {"far corner of the square", -99, 99, true},
        {"a border chunk: seen from outside under its edge", -14, 0, true},
        {"an inner chunk above the water", -4, -4, false},
        {"another one", 4, 4, false},
        {"the inner chunk with the dip", 5, -3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(covered(c.x, c.z), c.sea);
    }
    for (const backend::SeaRect& r : patches) {
        EXPECT_GE(r.minX, -100);
        EXPECT_LE(r.maxZ, 100);
    }

    // Nothing to go by, or the eye under the water: the whole square.
    for (const auto& [terrain, at] : {std::pair{(const backend::TerrainChunks*)nullptr, eye},
                                      std::pair{&t, engine::Vec3{0, -1, 0}}}) {
        const std::vector<backend::SeaRect> whole =
            backend::seaPatches(terrain, corner, at, 100, 0);
        ASSERT_EQ(whole.size(), 1u);
        EXPECT_FLOAT_EQ(whole[0].minX, -100);
        EXPECT_FLOAT_EQ(whole[0].maxZ, 100);
    }
}

}  // namespace
