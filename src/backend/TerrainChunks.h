#pragma once
// The ground cut into square chunks, so a pass draws only the chunks its camera sees,
// and far ones with fewer triangles. Every chunk holds its triangles at four levels of
// detail (every 1st, 2nd, 4th or 8th sample) in one shared index list; where a chunk
// meets a neighbour drawn at another level, skirts hanging from both edges hide the
// crack between them.

#include <array>
#include <vector>

#include "backend/MeshData.h"
#include "engine/core/Bounds.h"
#include "engine/core/Vec3.h"

namespace engine {
class Camera;
struct TerrainGrid;
}  // namespace engine

namespace backend {

constexpr int kTerrainLevels = 4;

// The cells of one chunk: [x0, x1) x [z0, z1) between lattice samples x0..x1, z0..z1.
struct ChunkSpan {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool operator==(const ChunkSpan&) const = default;
};

// The cells of a samplesX x samplesZ lattice in chunks of cellsPerChunk a side, row by
// row from the corner; the last row and column take what is left over. Empty when the
// lattice has no cell.
std::vector<ChunkSpan> chunkLayout(int samplesX, int samplesZ, int cellsPerChunk);

// The level of detail (0 the finest) of a chunk `distance` metres from the eye, for
// chunks `chunkSide` metres across: full detail within one chunk's width, then one level
// coarser each time the distance doubles.
int chunkLevel(float distance, float chunkSide);

struct TerrainChunks {
    struct Chunk {
        ChunkSpan span;
        engine::Bounds bounds;  // relative to the terrain's corner, skirts included
        float lowest = 0;       // the lowest sample of its surface, relative to the corner
        std::array<IndexRange, kTerrainLevels> levels;
    };
    MeshData mesh;  // vertices relative to the terrain's corner, every level's indices
    std::vector<Chunk> chunks;
    float chunkSide = 0;  // metres across a whole chunk
};

// The chunked mesh of a height grid; seaLevel is the water's height above the terrain's
// corner. At most maxSide samples per side are used, as buildTerrainMesh does.
TerrainChunks buildTerrainChunks(const engine::TerrainGrid& grid, float seaLevel, int maxSide = 257,
                                 int cellsPerChunk = 32);

struct ChunkDraw {
    int chunk = 0;
    int level = 0;
    bool operator==(const ChunkDraw&) const = default;
};

// The chunks a pass from `eye` draws, and at which level. With a camera only those whose
// box it may see; without one (the default viewpoint) all of them. Distances count
// `detailScale` times over: a smaller picture or a narrower view shows a chunk in fewer
// pixels, so it takes coarser levels nearer the eye (see detailScaleOf).
std::vector<ChunkDraw> chunksInView(const TerrainChunks& terrain, engine::Vec3 corner,
                                    const engine::Camera* camera, engine::Vec3 eye,
                                    float detailScale = 1);

// How much farther things look through a view `pixelsHigh` pixels tall with a vertical
// field of view of `fieldOfView` degrees than on a 720-pixel screen at 60 degrees, where
// the levels were judged: 1 there, about 2.8 for a 256-pixel display at the same angle.
float detailScaleOf(float pixelsHigh, float fieldOfView);

// A rectangle of the sea in world x-z.
struct SeaRect {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// The pieces of the square of sea within `reach` of the eye that ground may leave in
// sight: all of it around the terrain, and over it only the chunks whose surface dips
// below the water, or that lie on the terrain's border (where a view from outside can
// pass under the edge). Elsewhere the ground hides the water beneath it from any eye
// above the water. With no terrain, or the eye under water, the whole square.
std::vector<SeaRect> seaPatches(const TerrainChunks* terrain, engine::Vec3 corner, engine::Vec3 eye,
                                float reach, float seaLevel);

}  // namespace backend
