#pragma once
// Counts of what a 3D pass drew, for the frame-rate panel and the render benchmark.

#include <cstddef>

namespace backend {

struct PassStats {
    bool scene = false;  // the 3D pass ran (not just a clear)
    int draws = 0;       // draw calls, each terrain chunk counted as one
    int terrainChunks = 0;
    std::size_t terrainTriangles = 0;
};

}  // namespace backend
