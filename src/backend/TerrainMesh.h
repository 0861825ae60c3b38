#pragma once
// The ground as triangles: a terrain's height grid, thinned to a size a software
// renderer can draw every frame, coloured by height and slope (sand at the water,
// grass, rock on steep ground, snow on the highest tops).

#include "backend/MeshData.h"
#include "engine/core/Color.h"

namespace engine {
struct TerrainGrid;
}

namespace backend {

// Ground colour for a point metresAboveSea above the water, at `relativeHeight` (0 the
// lowest sample, 1 the highest) where the surface normal's y is `upness` (1 flat), in a
// patch whose dryness is `patch` (0 to 1: up to about half is green, the top is dirt).
engine::Color groundColour(float metresAboveSea, float relativeHeight, float upness,
                           float patch = 0);
// Dryness of the ground at (x, z) metres of a terrain, in [0, 1], smooth over metres.
float groundPatch(float x, float z);

// The samples a mesh of the grid uses, as vertices row by row (+x along a row, rows
// towards +z), samplesX to a row; no triangles yet.
struct TerrainLattice {
    MeshData mesh;
    int samplesX = 0, samplesZ = 0;
};

// Vertices relative to the terrain object (its corner); seaLevel is the water's height
// above the object. At most maxSide samples per side are used (every n-th sample, and
// always the far edge). An unusable grid gives no samples.
TerrainLattice buildTerrainLattice(const engine::TerrainGrid& grid, float seaLevel,
                                   int maxSide = 257);
// The lattice with every cell in two triangles.
MeshData buildTerrainMesh(const engine::TerrainGrid& grid, float seaLevel, int maxSide = 257);

}  // namespace backend
