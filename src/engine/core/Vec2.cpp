/*
 * Blends two vectors per component, with t first held to 0..1.
 */
#include "engine/core/Vec2.h"

#include "engine/core/MathUtil.h"

namespace engine {

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) {
    t = math::clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace engine
