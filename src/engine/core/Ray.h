#pragma once
// A half-line from a point: pointer picking through a camera, line-of-sight and shot tests.

#include "engine/core/Vec3.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward();  // unit length

    Ray() = default;
    // The direction is made unit length; a zero direction stays zero.
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.normalized()) {}

    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
