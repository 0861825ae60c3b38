/*
 * Turns laid-out UI rects and text blocks into the pixels to draw at. The functions are plain
 * arithmetic with no shared state. toTopLeft and elementCorners flip y, while filledPart,
 * roundingPixels and outset keep the rect's own origin and so work on either side of the flip.
 */
#include "backend/UiGeometry.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/Quat.h"

namespace backend {

using engine::Rect;
using engine::Vec2;
using engine::ui::TextAnchor;

Rect toTopLeft(Rect r, float surfaceHeight) {
    // The new y is that of the top edge: y 10 and height 20 on a 100-pixel surface give 70.
    return {r.x, surfaceHeight - r.y - r.height, r.width, r.height};
}

std::array<Vec2, 4> elementCorners(Rect r, Vec2 pivot, float rotationZDeg, float surfaceHeight) {
    const Vec2 p{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
    const Vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    // The engine's own quaternion turns the corners, so the screen agrees with game
    // code that turns a needle or a compass by the same angle.
    const engine::Quat q = engine::Quat::euler(0, 0, rotationZDeg);
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 d = q * engine::Vec3{local[i].x - p.x, local[i].y - p.y, 0};
        // Flipped only after the turn; flipping first would reverse its direction.
        out[i] = {p.x + d.x, surfaceHeight - (p.y + d.y)};
    }
    return out;
}

Rect filledPart(Rect r, float fillAmount) {
    return {r.x, r.y, r.width * engine::math::clamp01(fillAmount), r.height};
}

float roundingPixels(Rect r, float radiusUnits, float scale) {
    const float shorter = std::min(r.width, r.height);
    // Negated comparisons, so that NaN gives 0 too.
    if (!(shorter > 0) || !(radiusUnits > 0) || !(scale > 0)) return 0;
    return std::min(radiusUnits * scale, shorter * 0.5f);
}

Rect outset(Rect r, float by) {
    const float w = std::max(0.0f, r.width + 2 * by);
    const float h = std::max(0.0f, r.height + 2 * by);
    const Vec2 c = r.center();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

Vec2 alignText(Rect box, Vec2 size, TextAnchor anchor) {
    // Relies on anchors numbered row by row: 5 is column 2, row 1, giving fx 1 and fy 0.5.
    const int a = static_cast<int>(anchor);
    const float fx = static_cast<float>(a % 3) * 0.5f;  // left, centre, right
    const float fy = static_cast<float>(a / 3) * 0.5f;  // upper, middle, lower
    return {box.x + (box.width - size.x) * fx, box.y + (box.height - size.y) * fy};
}

}  // namespace backend
