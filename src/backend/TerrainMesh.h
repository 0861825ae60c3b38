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
// lowest sample, 1 the highest) where the surface normal's y is `upness` (1 flat).
engine::Color groundColour(float metresAboveSea, float relativeHeight, float upness);

// Vertices relative to the terrain object (its corner); seaLevel is the water's height
// above the object. At most maxSide samples per side are used (every n-th sample).
MeshData buildTerrainMesh(const engine::TerrainGrid& grid, float seaLevel, int maxSide = 257);

}  // namespace backend
