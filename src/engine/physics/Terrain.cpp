/*
 * Turns a terrain's settings into a grid of heights, from a heightmap image or from noise, and
 * answers height and slope queries on it. Queries go through grid(), which calls build() when a
 * setting differs from the recipe of the last build, so changed fields take effect at the next
 * query. Heights in the grid are relative to the terrain's position, which is its low x, low z
 * corner; sampleHeight() adds that position back.
 */
#include "engine/physics/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/io/Assets.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/physics/HeightmapFile.h"
#include "engine/physics/ValueNoise.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

using physics_detail::kMaxHeightmapSide;

namespace {

constexpr int kMaxOctaves = 16;

// The sample cell under a point and where in it the point lies, clamped to the grid.
struct Cell {
    // The cell's low corner, at most count - 2, so that ix + 1 and iz + 1 are still valid samples.
    int ix, iz;
    // From 0 to 1 across the cell; 1 is reached at the far edge of the grid.
    float fx, fz;
};

// Needs at least two samples on each axis. With 5 samples 2 m apart, localX 7 gives gx 3.5, so
// cell 3 and fraction 0.5; localX 100 is clamped to gx 4, so cell 3 and fraction 1.
Cell cellAt(const TerrainGrid& g, float localX, float localZ) {
    float gx = localX / g.spacingX;
    float gz = localZ / g.spacingZ;
    // Written so that NaN lands on the corner too.
    gx = gx > 0 ? std::min(gx, float(g.countX - 1)) : 0.0f;
    gz = gz > 0 ? std::min(gz, float(g.countZ - 1)) : 0.0f;
    Cell c;
    c.ix = std::min(static_cast<int>(gx), g.countX - 2);
    c.iz = std::min(static_cast<int>(gz), g.countZ - 2);
    c.fx = gx - float(c.ix);
    c.fz = gz - float(c.iz);
    return c;
}

// Rows run along x, one after another in z. The indices are not checked, so callers have to clamp
// them.
float at(const TerrainGrid& g, int ix, int iz) {
    return g.heights[static_cast<std::size_t>(iz) * static_cast<std::size_t>(g.countX) +
                     static_cast<std::size_t>(ix)];
}

}  // namespace

void Terrain::reflect(Reflector<Terrain>& r) {
    r.field("resolution", &Terrain::resolution,
            [](const int& n) -> std::string {
                // Two samples are the least that make a cell, and the spacing is a division by the
                // count less one.
                return n >= 2 && n <= kMaxHeightmapSide ? "" : "must be 2 to 4097 samples";
            })
        .field("size", &Terrain::size,
               [](const Vec3& s) -> std::string {
                   return s.x > 0 && s.y > 0 && s.z > 0 ? "" : "terrain sizes must be more than 0";
               })
        .field("seed", &Terrain::seed)
        .field("baseHeight", &Terrain::baseHeight)
        .field("amplitude", &Terrain::amplitude, engine::valid::notNegative)
        .field("frequency", &Terrain::frequency, engine::valid::positive)
        .field("octaves", &Terrain::octaves,
               [](const int& n) -> std::string {
                   return n >= 1 && n <= kMaxOctaves ? "" : "must be 1 to 16";
               })
        .field("heightmap", &Terrain::heightmap,
               [](const AssetPath& p) -> std::string {
                   // No path is valid and means that the heights come from noise.
                   if (p.empty()) return "";
                   const std::string why = physics_detail::heightmapProblem(p.file);
                   return why.empty() ? "" : Assets::label(p.name) + " " + why;
               })
        .field("seaLevel", &Terrain::seaLevel);
}

// Builds the grid up front, so that the first query does not have to.
void Terrain::awake() { grid(); }

// A new field that affects the heights has to be added here, to Recipe and to the end of build(),
// or changing it would not rebuild the grid. The heightmap is compared by name, not by the file's
// contents.
bool Terrain::upToDate() const {
    const Recipe& b = builtFrom_;
    return grid_ && b.resolution == resolution && b.size == size && b.seed == seed &&
           b.baseHeight == baseHeight && b.amplitude == amplitude && b.frequency == frequency &&
           b.octaves == octaves && b.heightmap == heightmap.name;
}

// The reference lasts until a rebuild replaces the grid; a caller that keeps the grid longer
// should hold sharedGrid().
const TerrainGrid& Terrain::grid() const {
    if (!upToDate()) build();
    return *grid_;
}

std::shared_ptr<const TerrainGrid> Terrain::sharedGrid() const {
    // Brings grid_ up to date before it is shared. A later rebuild makes a new grid, so one
    // already handed out keeps its heights.
    grid();
    return grid_;
}

// Fills a fresh grid and puts it in place only when it is complete. Bad settings are reported and
// replaced by usable values for this build, while the fields keep what was set.
void Terrain::build() const {
    auto g = std::make_shared<TerrainGrid>();
    auto complain = [this](const std::string& what) {
        Log::write("wildshot: Terrain on '" + name() + "': " + what);
    };
    Vec3 s = size;
    // Written as a negated test so that NaN is caught too. A height of 0 passes and gives flat
    // ground, but x and z must be positive, because cellAt() divides by the spacing made from
    // them.
    if (!(s.x > 0 && s.y >= 0 && s.z > 0)) {
        complain("size must be more than 0 on every axis, not [" + formatGeneral(s.x) + ", " +
                 formatGeneral(s.y) + ", " + formatGeneral(s.z) + "]; using at least 1 m");
        s = {s.x > 0 ? s.x : 1.0f, s.y >= 0 ? s.y : 0.0f, s.z > 0 ? s.z : 1.0f};
    }
    bool loaded = false;
    if (!heightmap.empty()) {
        physics_detail::HeightmapImage image;
        std::string why;
        if (physics_detail::loadHeightmap(heightmap.file, image, why)) {
            // The image sets the sample counts here, so resolution and the noise settings do not
            // affect the heights.
            g->countX = image.width;
            g->countZ = image.height;
            g->heights.resize(static_cast<std::size_t>(image.width) * image.height);
            for (int iz = 0; iz < image.height; ++iz) {
                // The image's top row is the far (+z) edge.
                const std::size_t row =
                    static_cast<std::size_t>(image.height - 1 - iz) * image.width;
                // Sample values from 0 to 65535 are spread over 0 to s.y: with s.y at 100, a
                // sample of 13107 stands at 20.
                for (int ix = 0; ix < image.width; ++ix)
                    g->heights[static_cast<std::size_t>(iz) * image.width + ix] =
                        s.y * (float(image.samples[row + ix]) / 65535.0f);
            }
            loaded = true;
        } else {
            complain(Assets::label(heightmap.name) + " " + why +
                     "; generating the heights instead");
        }
    }
    if (!loaded) {
        const int n = std::clamp(resolution, 2, kMaxHeightmapSide);
        if (n != resolution)
            complain("resolution must be 2 to 4097, not " + formatInt(resolution) + "; using " +
                     formatInt(n));
        const int layers = std::clamp(octaves, 1, kMaxOctaves);
        if (layers != octaves)
            complain("octaves must be 1 to 16, not " + formatInt(octaves) + "; using " +
                     formatInt(layers));
        g->countX = g->countZ = n;
        g->heights.resize(static_cast<std::size_t>(n) * n);
        // Noise is sampled by distance, not by index, so a higher resolution refines the same
        // landscape. Over 100 m at frequency 0.01, the midpoint falls on noise coordinate 0.5 with
        // 101 samples and with 201.
        const float dx = s.x / float(n - 1), dz = s.z / float(n - 1);
        for (int iz = 0; iz < n; ++iz)
            for (int ix = 0; ix < n; ++ix) {
                const float noise = physics_detail::fractalNoise(
                    float(ix) * dx * frequency, float(iz) * dz * frequency, seed, layers);
                // Clamped as a share of the full height before scaling, so peaks and hollows are
                // cut flat at s.y and 0. Base 0.5, amplitude 0.25 and a noise value of 1 give
                // 0.75, which is 30 at s.y 40.
                const float level = std::clamp(baseHeight + amplitude * noise, 0.0f, 1.0f);
                g->heights[static_cast<std::size_t>(iz) * n + ix] = s.y * level;
            }
    }
    // There is one interval fewer than samples: 101 samples over 100 m lie 1 m apart.
    g->spacingX = s.x / float(g->countX - 1);
    g->spacingZ = s.z / float(g->countZ - 1);
    const auto [lo, hi] = std::minmax_element(g->heights.begin(), g->heights.end());
    g->minHeight = *lo;
    g->maxHeight = *hi;
    grid_ = std::move(g);
    // Records the fields as set, not the corrected values. With a clamped resolution stored
    // instead, upToDate() would fail on each query and rebuild every time. A heightmap that failed
    // to load is likewise not tried again until a setting changes.
    builtFrom_ = {resolution, size,      seed,    baseHeight,
                  amplitude,  frequency, octaves, heightmap.name};
}

// Only the transform's position counts, not its rotation or scale, and a point beyond the edge
// gets the edge's height. With corner heights h00 0, h10 2, h01 4 and h11 10, the point fx 0.25,
// fz 0.5 lies in the lower triangle and gives 0.5 + 2 = 2.5; fx 0.75, fz 0.5 lies in the upper one
// and gives 10 - 1.5 - 4 = 4.5.
float Terrain::sampleHeight(Vec3 worldPos) const {
    const TerrainGrid& g = grid();
    const Vec3 corner = transform().position();
    const Cell c = cellAt(g, worldPos.x - corner.x, worldPos.z - corner.z);
    const float h00 = at(g, c.ix, c.iz), h10 = at(g, c.ix + 1, c.iz);
    const float h01 = at(g, c.ix, c.iz + 1), h11 = at(g, c.ix + 1, c.iz + 1);
    // The collision shape splits each cell along the diagonal from (x, z + 1) to
    // (x + 1, z); interpolate on the same triangle.
    const float h = c.fx + c.fz <= 1 ? h00 + (h10 - h00) * c.fx + (h01 - h00) * c.fz
                                     : h11 + (h01 - h11) * (1 - c.fx) + (h10 - h11) * (1 - c.fz);
    return corner.y + h;
}

Vec3 Terrain::normalAt(Vec3 worldPos) const {
    const TerrainGrid& g = grid();
    const Vec3 corner = transform().position();
    const Cell c = cellAt(g, worldPos.x - corner.x, worldPos.z - corner.z);
    const float h00 = at(g, c.ix, c.iz), h10 = at(g, c.ix + 1, c.iz);
    const float h01 = at(g, c.ix, c.iz + 1), h11 = at(g, c.ix + 1, c.iz + 1);
    float slopeX, slopeZ;
    // Must choose the same triangle as sampleHeight(). The slope is constant within a triangle, so
    // the normal jumps at cell edges and diagonals instead of blending.
    if (c.fx + c.fz <= 1) {
        slopeX = (h10 - h00) / g.spacingX;
        slopeZ = (h01 - h00) / g.spacingZ;
    } else {
        slopeX = (h11 - h01) / g.spacingX;
        slopeZ = (h11 - h10) / g.spacingZ;
    }
    // A surface rising along +x leans its normal towards -x: slopes 1 and 0 give about (-0.707,
    // 0.707, 0).
    return Vec3(-slopeX, 1, -slopeZ).normalized();
}

// Indices beyond the grid read the nearest edge sample, so (-3, 0) gives sample (0, 0). The
// transform's height is not added, unlike in sampleHeight().
float Terrain::heightAt(int ix, int iz) const {
    const TerrainGrid& g = grid();
    return at(g, std::clamp(ix, 0, g.countX - 1), std::clamp(iz, 0, g.countZ - 1));
}

}  // namespace engine
