#pragma once
// Private to engine/physics: the fractal value noise terrains are generated from.
// Integer hashing and float arithmetic only, so a seed gives the same ground on
// every run and every machine that rounds floats the same way.

namespace engine::physics_detail {

// In [-1, 1]: `octaves` layers of smoothly interpolated lattice noise at (x, z),
// each twice the frequency and half the weight of the one before.
float fractalNoise(float x, float z, int seed, int octaves);

}  // namespace engine::physics_detail
