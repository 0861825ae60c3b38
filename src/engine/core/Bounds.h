#pragma once
// An axis-aligned box in world space: what a renderer covers, for culling and picking.

#include "engine/core/Vec3.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size on each axis, never negative

    Bounds() = default;
    Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    // Points on the faces count as inside.
    bool contains(Vec3 p) const;
    bool intersects(const Bounds& other) const;
};

}  // namespace engine
