#pragma once
// Axis-aligned rectangle: UI layout in canvas units, hit areas and GUI boxes in pixels.

#include "engine/core/Vec2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vec2 position, Vec2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // The rectangle spanned by two opposite corners given in any order.
    static Rect fromCorners(Vec2 a, Vec2 b);

    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }

    // Closed on the near edges and open on the far ones, so that two rects sharing
    // an edge (a row of buttons) never both claim a point on it.
    bool contains(Vec2 p) const;
    // Shares some area with o; touching edges do not count.
    bool overlaps(const Rect& o) const;

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
