#include "backend/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/MathUtil.h"
#include "engine/physics/Terrain.h"

namespace backend {

using engine::Color;
using engine::Vec3;
namespace math = engine::math;

namespace {

constexpr Color kSand{0.76f, 0.70f, 0.50f, 1};
constexpr Color kWetSand{0.55f, 0.50f, 0.36f, 1};
constexpr Color kGrass{0.30f, 0.52f, 0.22f, 1};
constexpr Color kHighGrass{0.42f, 0.52f, 0.28f, 1};
constexpr Color kDryGrass{0.56f, 0.54f, 0.30f, 1};
constexpr Color kDirt{0.46f, 0.37f, 0.26f, 1};
constexpr Color kRock{0.46f, 0.42f, 0.38f, 1};
constexpr Color kSnow{0.94f, 0.95f, 0.97f, 1};

constexpr float kBeachMetres = 1.5f;
// Metres across a typical patch of dry grass or dirt: a few strides, seen from afar.
constexpr float kPatchMetres = 28;

// Smooth lattice noise in [0, 1] at (x, z) in patch units: two layers, so patches have
// ragged edges. Integer hashing only, so the same ground looks the same on every run.
float hash(int x, int z) {
    auto h =
        static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(z) * 0xd8163841u;
    h = (h ^ (h >> 13)) * 0x85ebca6bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

float smoothNoise(float x, float z) {
    const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(ix), fz = z - static_cast<float>(iz);
    const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    const float a = math::lerp(hash(ix, iz), hash(ix + 1, iz), sx);
    const float b = math::lerp(hash(ix, iz + 1), hash(ix + 1, iz + 1), sx);
    return math::lerp(a, b, sz);
}

}  // namespace

float groundPatch(float x, float z) {
    const float u = x / kPatchMetres, v = z / kPatchMetres;
    return (2 * smoothNoise(u, v) + smoothNoise(u * 2.7f + 17.3f, v * 2.7f - 4.1f)) / 3;
}

Color groundColour(float metresAboveSea, float relativeHeight, float upness, float patch) {
    if (metresAboveSea < 0) return kWetSand;
    Color c = Color::lerp(kGrass, kHighGrass, relativeHeight);
    // Patches: dry grass where the noise runs high, bare dirt in the middle of the driest.
    c = Color::lerp(c, kDryGrass, math::inverseLerp(0.5f, 0.66f, patch));
    c = Color::lerp(c, kDirt, math::inverseLerp(0.74f, 0.82f, patch));
    // The beach fades into grass over its last half metre.
    c = Color::lerp(kSand, c, math::inverseLerp(kBeachMetres - 0.5f, kBeachMetres, metresAboveSea));
    // Steep ground shows bare rock whatever its height.
    c = Color::lerp(c, kRock, math::inverseLerp(0.85f, 0.65f, upness));
    // Snow lies only where the top is flat enough to hold it.
    const float snow =
        math::inverseLerp(0.85f, 0.92f, relativeHeight) * math::inverseLerp(0.6f, 0.75f, upness);
    return Color::lerp(c, kSnow, snow);
}

TerrainLattice buildTerrainLattice(const engine::TerrainGrid& grid, float seaLevel, int maxSide) {
    TerrainLattice lattice;
    if (grid.countX < 2 || grid.countZ < 2 ||
        grid.heights.size() < std::size_t(grid.countX) * grid.countZ)
        return lattice;
    MeshData& m = lattice.mesh;
    maxSide = std::max(maxSide, 2);
    const int longest = std::max(grid.countX, grid.countZ);
    const int stride = std::max(1, (longest - 1 + maxSide - 2) / (maxSide - 1));
    auto height = [&](int ix, int iz) {
        ix = std::clamp(ix, 0, grid.countX - 1);
        iz = std::clamp(iz, 0, grid.countZ - 1);
        return grid.heights[std::size_t(iz) * grid.countX + ix];
    };
    // Sample columns used: every stride-th, and always the far edge.
    auto columns = [stride](int count) {
        std::vector<int> v;
        for (int i = 0; i < count - 1; i += stride) v.push_back(i);
        v.push_back(count - 1);
        return v;
    };
    const std::vector<int> xs = columns(grid.countX), zs = columns(grid.countZ);
    const float range = grid.maxHeight - grid.minHeight;
    for (int iz : zs)
        for (int ix : xs) {
            const float h = height(ix, iz);
            // Normal from the neighbouring samples; the grid's own spacing keeps slopes true.
            const float dx = (height(ix + 1, iz) - height(ix - 1, iz)) /
                             (grid.spacingX * static_cast<float>(std::min(ix + 1, grid.countX - 1) -
                                                                 std::max(ix - 1, 0)));
            const float dz = (height(ix, iz + 1) - height(ix, iz - 1)) /
                             (grid.spacingZ * static_cast<float>(std::min(iz + 1, grid.countZ - 1) -
                                                                 std::max(iz - 1, 0)));
            const Vec3 n = Vec3{-dx, 1, -dz}.normalized();
            const float rel = range > 0 ? (h - grid.minHeight) / range : 0.0f;
            m.addVertex(
                {grid.spacingX * static_cast<float>(ix), h, grid.spacingZ * static_cast<float>(iz)},
                n,
                groundColour(h - seaLevel, rel, n.y,
                             groundPatch(grid.spacingX * static_cast<float>(ix),
                                         grid.spacingZ * static_cast<float>(iz))));
        }
    lattice.samplesX = static_cast<int>(xs.size());
    lattice.samplesZ = static_cast<int>(zs.size());
    return lattice;
}

MeshData buildTerrainMesh(const engine::TerrainGrid& grid, float seaLevel, int maxSide) {
    TerrainLattice lattice = buildTerrainLattice(grid, seaLevel, maxSide);
    MeshData& m = lattice.mesh;
    const auto w = static_cast<std::uint32_t>(lattice.samplesX);
    const auto rows = static_cast<std::uint32_t>(lattice.samplesZ);
    for (std::uint32_t r = 0; r + 1 < rows; ++r)
        for (std::uint32_t c = 0; c + 1 < w; ++c) {
            const std::uint32_t a = r * w + c, b = a + 1, d = a + w, e = d + 1;
            // Seen from above, +z then +x is counter-clockwise in plain numbers.
            m.addTriangle(a, d, e);
            m.addTriangle(a, e, b);
        }
    return std::move(lattice.mesh);
}

}  // namespace backend
