#include "engine/physics/ValueNoise.h"

#include <cmath>
#include <cstdint>

namespace engine::physics_detail {

namespace {

// A well-mixed value in [-1, 1] for one lattice point.
float lattice(std::int32_t ix, std::int32_t iz, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(ix) * 0x27d4eb2du;
    h ^= static_cast<std::uint32_t>(iz) * 0x165667b1u;
    h ^= seed * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

// Quintic fade: the slope is continuous across lattice lines, so there are no creases.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float valueNoise(float x, float z, std::uint32_t seed) {
    const float fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
    const float u = fade(x - fx), v = fade(z - fz);
    const float a = lattice(ix, iz, seed), b = lattice(ix + 1, iz, seed);
    const float c = lattice(ix, iz + 1, seed), d = lattice(ix + 1, iz + 1, seed);
    const float near = a + (b - a) * u;
    const float far = c + (d - c) * u;
    return near + (far - near) * v;
}

}  // namespace

float fractalNoise(float x, float z, int seed, int octaves) {
    float sum = 0, weight = 1, total = 0, scale = 1;
    for (int o = 0; o < octaves; ++o) {
        // Each octave its own lattice, so that their features do not line up.
        const auto s =
            static_cast<std::uint32_t>(seed) + 0x632be5abu * static_cast<std::uint32_t>(o);
        sum += weight * valueNoise(x * scale, z * scale, s);
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return total > 0 ? sum / total : 0.0f;
}

}  // namespace engine::physics_detail
