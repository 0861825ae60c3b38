/*
 * Blends two colours linearly, with alpha treated like any other channel and no premultiplying.
 */
#include "engine/core/Color.h"

#include "engine/core/MathUtil.h"

namespace engine {

Color Color::lerp(Color a, Color b, float t) {
    t = math::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine
