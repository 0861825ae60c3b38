/*
 * Turns a height grid into one vertex lattice, then lets each chunk append its lowered edge copies
 * and one index range per level to that same mesh. Building runs once, in buildTerrainChunks.
 * After that chunksInView and seaPatches only read the result, for each pass and eye. Chunk boxes
 * stay relative to the terrain's corner, so both functions take the corner and add it themselves.
 * The drawing code can use a chunk's index and level to look up the range to draw.
 */
#include "backend/TerrainChunks.h"

#include <algorithm>
#include <cmath>

#include "backend/TerrainMesh.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"

namespace backend {

using engine::Vec3;

namespace {

// A skirt reaches this much further down than the heights along its edge differ, so
// that no level's edge can rise or sink past its neighbour's skirt.
constexpr float kSkirtMargin = 0.5f;

// Samples from a to b every step-th, and always b itself.
std::vector<int> samplesAlong(int a, int b, int step) {
    // From 0 to 10 by 4 this gives 0, 4, 8, 10: the last step may be shorter. Ending on b at every
    // level is what makes neighbouring chunks meet on the same line of samples.
    std::vector<int> v;
    for (int i = a; i < b; i += step) v.push_back(i);
    v.push_back(b);
    return v;
}

// Works on the mesh in place. The lattice vertices must already be at the front of it, because
// at() computes their index from row and column alone; skirt vertices go behind them and are
// reached through Edge::first.
struct ChunkBuilder {
    MeshData& mesh;
    int samplesX;  // lattice samples to a row
    int samplesZ;

    std::uint32_t at(int ix, int iz) const {
        return static_cast<std::uint32_t>(iz * samplesX + ix);
    }
    // The reference points into mesh.vertices, so it is stale once a vertex is added.
    const Vertex& vertex(int ix, int iz) const { return mesh.vertices[at(ix, iz)]; }

    // Both windings, as the skirt is seen from either side depending on which neighbour
    // stands higher.
    void wall(std::uint32_t a, std::uint32_t b, std::uint32_t aLow, std::uint32_t bLow) {
        mesh.addTriangle(a, aLow, bLow);
        mesh.addTriangle(a, bLow, b);
        mesh.addTriangle(a, bLow, aLow);
        mesh.addTriangle(a, b, bLow);
    }

    // Lowered copies of the edge's samples (every one, as each level uses its own subset),
    // from (ix0, iz0) along (dx, dz) for `count` samples. Returns the first copy's index.
    std::uint32_t skirtVertices(int ix0, int iz0, int dx, int dz, int count) {
        float lo = vertex(ix0, iz0).py, hi = lo;
        for (int i = 0; i < count; ++i) {
            const float y = vertex(ix0 + dx * i, iz0 + dz * i).py;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        // One depth serves the whole edge. With heights from 3 to 5 it is 2.5, so the copies lie
        // between 0.5 and 2.5, all below the lowest edge sample. A coarser edge only joins samples
        // by straight lines and so stays between 3 and 5.
        const float depth = hi - lo + kSkirtMargin;
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int i = 0; i < count; ++i) {
            // A copy, not a reference, as push_back may move the vertices. Only the height
            // changes, so the skirt keeps the edge's other vertex data.
            Vertex v = vertex(ix0 + dx * i, iz0 + dz * i);
            v.py -= depth;
            mesh.vertices.push_back(v);
        }
        return first;
    }

    TerrainChunks::Chunk build(const ChunkSpan& s) {
        TerrainChunks::Chunk chunk;
        chunk.span = s;
        Vec3 lo = {vertex(s.x0, s.z0).px, vertex(s.x0, s.z0).py, vertex(s.x0, s.z0).pz};
        Vec3 hi = lo;
        // Both ends are included: samples on a shared edge belong to the chunks on either side.
        for (int iz = s.z0; iz <= s.z1; ++iz)
            for (int ix = s.x0; ix <= s.x1; ++ix) {
                const Vertex& v = vertex(ix, iz);
                lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
                hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
            }
        // Taken before the skirts pull lo.y down, since seaPatches asks where the ground itself
        // dips under the water.
        chunk.lowest = lo.y;

        // Skirts only where a neighbour is: the terrain's own border has nothing to meet.
        struct Edge {
            bool present;
            int ix0, iz0, dx, dz, count;
            std::uint32_t first = 0;
        };
        // The first two edges run along x, the last two along z. The count is in samples, so a
        // span from 0 to 32 has 33.
        std::array<Edge, 4> edges = {{
            {s.z0 > 0, s.x0, s.z0, 1, 0, s.x1 - s.x0 + 1},
            {s.z1 < samplesZ - 1, s.x0, s.z1, 1, 0, s.x1 - s.x0 + 1},
            {s.x0 > 0, s.x0, s.z0, 0, 1, s.z1 - s.z0 + 1},
            {s.x1 < samplesX - 1, s.x1, s.z0, 0, 1, s.z1 - s.z0 + 1},
        }};
        // Skirt vertices are made once per chunk, before any level, and the levels' walls share
        // them.
        for (Edge& e : edges) {
            if (!e.present) continue;
            e.first = skirtVertices(e.ix0, e.iz0, e.dx, e.dz, e.count);
            // The skirt counts for culling too: through a crack it is what shows.
            for (int i = 0; i < e.count; ++i)
                lo.y = std::min(lo.y, mesh.vertices[e.first + static_cast<std::uint32_t>(i)].py);
        }
        chunk.bounds = engine::Bounds((lo + hi) * 0.5f, hi - lo);

        // A level's surface and its skirts are added without a break, so a single index range
        // draws both. A chunk of 32 x 32 cells has 2048 surface triangles at level 0 and 32 at
        // level 3.
        for (int level = 0; level < kTerrainLevels; ++level) {
            const int step = 1 << level;
            const auto first = static_cast<std::uint32_t>(mesh.indices.size());
            const std::vector<int> xs = samplesAlong(s.x0, s.x1, step);
            const std::vector<int> zs = samplesAlong(s.z0, s.z1, step);
            for (std::size_t r = 0; r + 1 < zs.size(); ++r)
                for (std::size_t c = 0; c + 1 < xs.size(); ++c) {
                    const std::uint32_t a = at(xs[c], zs[r]), b = at(xs[c + 1], zs[r]);
                    const std::uint32_t d = at(xs[c], zs[r + 1]), e = at(xs[c + 1], zs[r + 1]);
                    // Seen from above, +z then +x is counter-clockwise in plain numbers.
                    mesh.addTriangle(a, d, e);
                    mesh.addTriangle(a, e, b);
                }
            for (const Edge& e : edges) {
                if (!e.present) continue;
                // The wall must use the same samples as this level's surface edge, or it would
                // open a crack of its own.
                const std::vector<int>& along = e.dx ? xs : zs;
                const int start = e.dx ? s.x0 : s.z0;
                for (std::size_t i = 0; i + 1 < along.size(); ++i) {
                    // Offsets from the chunk's start, which also number the skirt copies. In a
                    // chunk starting at 32, samples 36 and 40 give p = 4 and q = 8.
                    const int p = along[i] - start, q = along[i + 1] - start;
                    wall(at(e.ix0 + e.dx * p, e.iz0 + e.dz * p),
                         at(e.ix0 + e.dx * q, e.iz0 + e.dz * q),
                         e.first + static_cast<std::uint32_t>(p),
                         e.first + static_cast<std::uint32_t>(q));
                }
            }
            chunk.levels[level] = {first, static_cast<std::uint32_t>(mesh.indices.size()) - first};
        }
        return chunk;
    }
};

// Distance from a point to the nearest point of a box; 0 inside it.
float distanceTo(const engine::Bounds& b, Vec3 p) {
    const Vec3 lo = b.min(), hi = b.max();
    // On each axis at most one difference is positive. For a box from 0 to 10 and a point at 13
    // the terms are -13, 0 and 3, so the distance is 3.
    const Vec3 d{std::max({lo.x - p.x, 0.0f, p.x - hi.x}), std::max({lo.y - p.y, 0.0f, p.y - hi.y}),
                 std::max({lo.z - p.z, 0.0f, p.z - hi.z})};
    return d.magnitude();
}

}  // namespace

std::vector<ChunkSpan> chunkLayout(int samplesX, int samplesZ, int cellsPerChunk) {
    std::vector<ChunkSpan> out;
    if (samplesX < 2 || samplesZ < 2) return out;
    // A chunk size of zero or less would keep the loops below from advancing.
    const int n = std::max(cellsPerChunk, 1);
    // Neighbouring spans share their border sample. With 70 samples and 32 cells per chunk, a row
    // is cut into 0..32, 32..64 and 64..69.
    for (int z0 = 0; z0 < samplesZ - 1; z0 += n)
        for (int x0 = 0; x0 < samplesX - 1; x0 += n)
            out.push_back({x0, z0, std::min(x0 + n, samplesX - 1), std::min(z0 + n, samplesZ - 1)});
    return out;
}

int chunkLevel(float distance, float chunkSide) {
    // Written as negations so that NaN also ends up at full detail. Past this line the ratio is at
    // least 1 and its logarithm is not negative.
    if (!(chunkSide > 0) || !(distance >= chunkSide)) return 0;
    // For chunks 32 metres across, distance 32 gives level 1, 64 gives 2 and 128 gives 3; 256
    // would give 4 and is held at 3.
    const int level = 1 + static_cast<int>(std::floor(std::log2(distance / chunkSide)));
    return std::clamp(level, 0, kTerrainLevels - 1);
}

TerrainChunks buildTerrainChunks(const engine::TerrainGrid& grid, float seaLevel, int maxSide,
                                 int cellsPerChunk) {
    TerrainChunks out;
    TerrainLattice lattice = buildTerrainLattice(grid, seaLevel, maxSide);
    out.mesh = std::move(lattice.mesh);
    // The builder keeps a reference to out.mesh, so the lattice's vertices have to be moved there
    // first.
    ChunkBuilder builder{out.mesh, lattice.samplesX, lattice.samplesZ};
    for (const ChunkSpan& s : chunkLayout(lattice.samplesX, lattice.samplesZ, cellsPerChunk))
        out.chunks.push_back(builder.build(s));
    if (!out.chunks.empty()) {
        // The first chunk is a whole one whenever the lattice has cells enough, while those at the
        // far edges may be narrower. Height is left out, as levels go by ground width.
        const Vec3 size = out.chunks.front().bounds.size();
        out.chunkSide = std::max(size.x, size.z);
    }
    return out;
}

float detailScaleOf(float pixelsHigh, float fieldOfView) {
    constexpr float kScreenPixels = 720;
    const float tanScreen = std::tan(30.0f * engine::math::kDeg2Rad);
    // The clamp keeps the tangent positive and finite. A 720-pixel picture at 90 degrees gives 1 /
    // 0.577, about 1.73; results under 1 are raised to 1, so no view gets finer levels than the
    // reference screen.
    const float tanView =
        std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * engine::math::kDeg2Rad);
    if (!(pixelsHigh >= 1)) return 1;
    // Pixels per metre at a distance go with the height over the view's tangent.
    return std::max(1.0f, (kScreenPixels / pixelsHigh) * (tanView / tanScreen));
}

std::vector<ChunkDraw> chunksInView(const TerrainChunks& terrain, Vec3 corner,
                                    const engine::Camera* camera, Vec3 eye, float detailScale) {
    std::vector<ChunkDraw> out;
    for (std::size_t i = 0; i < terrain.chunks.size(); ++i) {
        engine::Bounds b = terrain.chunks[i].bounds;
        b.center = b.center + corner;
        if (camera && !camera->sees(b)) continue;
        // Measured to the box, not its centre, so the chunk under the eye counts as near however
        // wide it is. At 50 metres with scale 2.8 and chunks of 64, the distance counts as 140 and
        // the level is 2.
        out.push_back(
            {static_cast<int>(i), chunkLevel(distanceTo(b, eye) * detailScale, terrain.chunkSide)});
    }
    return out;
}

std::vector<SeaRect> seaPatches(const TerrainChunks* terrain, Vec3 corner, Vec3 eye, float reach,
                                float seaLevel) {
    const SeaRect all{eye.x - reach, eye.z - reach, eye.x + reach, eye.z + reach};
    // Here seaLevel is a height in the world, whereas buildTerrainChunks takes it relative to the
    // corner.
    if (!terrain || terrain->chunks.empty() || eye.y < seaLevel) return {all};
    // The ground's footprint, from its chunks.
    float x0 = 1e30f, z0 = 1e30f, x1 = -1e30f, z1 = -1e30f;
    for (const TerrainChunks::Chunk& c : terrain->chunks) {
        x0 = std::min(x0, c.bounds.min().x);
        z0 = std::min(z0, c.bounds.min().z);
        x1 = std::max(x1, c.bounds.max().x);
        z1 = std::max(z1, c.bounds.max().z);
    }
    std::vector<SeaRect> out;
    auto add = [&](SeaRect r) {
        // Pieces are cut to the square, and those left without area are dropped, so callers of add
        // need not check whether the ground lies within reach.
        r = {std::max(r.minX, all.minX), std::max(r.minZ, all.minZ), std::min(r.maxX, all.maxX),
             std::min(r.maxZ, all.maxZ)};
        if (r.minX < r.maxX && r.minZ < r.maxZ) out.push_back(r);
    };
    const float fx0 = corner.x + x0, fz0 = corner.z + z0, fx1 = corner.x + x1, fz1 = corner.z + z1;
    // South and north take the full width, west and east only the ground's own depth, so the four
    // strips do not overlap at the corners.
    add({all.minX, all.minZ, all.maxX, fz0});  // south of the ground
    add({all.minX, fz1, all.maxX, all.maxZ});  // north
    add({all.minX, fz0, fx0, fz1});            // west
    add({fx1, fz0, all.maxX, fz1});            // east
    for (const TerrainChunks::Chunk& c : terrain->chunks) {
        const Vec3 lo = c.bounds.min(), hi = c.bounds.max();
        // Comparing floats directly works because x0, z0, x1 and z1 were picked from these same
        // bounds.
        const bool border = lo.x <= x0 || lo.z <= z0 || hi.x >= x1 || hi.z >= z1;
        if (border || corner.y + c.lowest < seaLevel)
            add({corner.x + lo.x, corner.z + lo.z, corner.x + hi.x, corner.z + hi.z});
    }
    return out;
}

}  // namespace backend
