/*
 * Compares centre distances with half sizes one axis at a time, so a single separated axis settles
 * the answer; boxes that merely touch still intersect.
 */
#include "engine/core/Bounds.h"

#include <cmath>

namespace engine {

bool Bounds::contains(Vec3 p) const {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(p[i] - center[i]) > extents[i]) return false;
    return true;
}

bool Bounds::intersects(const Bounds& other) const {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(other.center[i] - center[i]) > extents[i] + other.extents[i]) return false;
    return true;
}

}  // namespace engine
