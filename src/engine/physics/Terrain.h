#pragma once
// A height-field ground. Its object's position is the terrain's corner: grid
// sample (0, 0) is there, x samples run along +x and z samples along +z, and the
// ground's world y is the object's y plus the sample's height. The object's
// rotation and scale do not apply.
//
// Heights come from `heightmap` (a grey 8- or 16-bit PNG: black is 0, white is
// size.y; the image's top row is the far +z edge, its left column x = 0) or, with
// no heightmap, from fractal value noise of `seed`, the same on every run.
// Changing a field rebuilds the heights when they are next used.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/io/AssetPath.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Reflector;

// The sample grid of a terrain, shared with its collision shape.
struct TerrainGrid {
    int countX = 0;      // samples along x
    int countZ = 0;      // samples along z
    float spacingX = 1;  // metres between samples
    float spacingZ = 1;
    float minHeight = 0;
    float maxHeight = 0;
    std::vector<float> heights;  // metres above the object, index iz * countX + ix
};

class Terrain : public Component {
public:
    int resolution = 129;     // generated terrains: samples per side, 2 to 4097
    Vec3 size{256, 40, 256};  // x width, y height of a white pixel or noise 1.0, z length; metres
    // Generated heights are size.y * clamp(baseHeight + amplitude * noise, 0, 1)
    // with noise in [-1, 1]: `octaves` layers of value noise, each twice the
    // frequency and half the weight of the one before.
    int seed = 1;
    float baseHeight = 0.3f;
    float amplitude = 0.2f;
    float frequency = 0.01f;  // features of the first octave per metre
    int octaves = 4;          // 1 to 16
    AssetPath heightmap;      // a file under assets/; empty: generated
    float seaLevel = 0;       // world y of the water, for the renderer

    // World y of the ground below (x, z) of worldPos, interpolated on the same
    // triangle the collision shape uses; outside the grid, the nearest edge's.
    float sampleHeight(Vec3 worldPos) const;
    // Unit up-facing normal of that triangle.
    Vec3 normalAt(Vec3 worldPos) const;
    // Sample heights in metres above the object, row by row along x (see TerrainGrid).
    const std::vector<float>& heights() const { return grid().heights; }
    // Height of one sample, indices clamped into the grid.
    float heightAt(int ix, int iz) const;
    int sampleCountX() const { return grid().countX; }
    int sampleCountZ() const { return grid().countZ; }
    const TerrainGrid& grid() const;
    std::shared_ptr<const TerrainGrid> sharedGrid() const;

    void awake() override;
    static void reflect(Reflector<Terrain>& r);

private:
    // The fields the heights were built from, to notice a change.
    struct Recipe {
        int resolution = 0;
        Vec3 size;
        int seed = 0;
        float baseHeight = 0, amplitude = 0, frequency = 0;
        int octaves = 0;
        std::string heightmap;
    };
    bool upToDate() const;
    void build() const;

    mutable std::shared_ptr<const TerrainGrid> grid_;
    mutable Recipe builtFrom_;
};

}  // namespace engine
