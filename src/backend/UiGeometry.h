#pragma once
// Where UI elements land when drawn: the engine lays out in pixels from the
// bottom-left, ImGui draws from the top-left with y down.

#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Text.h"

namespace backend {

// A rect of a surface `surfaceHeight` pixels high, bottom-left origin to top-left.
engine::Rect toTopLeft(engine::Rect bottomLeft, float surfaceHeight);

// The element's four corners in top-left pixels, turned by rotationZDeg (counter-clockwise
// on screen, as the engine turns about its view axis) about its pivot: bottom-left,
// bottom-right, top-right, top-left of the element itself.
std::array<engine::Vec2, 4> elementCorners(engine::Rect screenRect, engine::Vec2 pivot,
                                           float rotationZDeg, float surfaceHeight);

// The part of a Filled image that shows: fillAmount of it from the left edge.
engine::Rect filledPart(engine::Rect r, float fillAmount);

// Corner rounding in pixels for a rect: radius in canvas units times the scale, and
// never past half the shorter side (a pill, not a knot).
float roundingPixels(engine::Rect r, float radiusUnits, float scale);

// r grown by `by` pixels on every side (shrunk when negative, never below zero size).
engine::Rect outset(engine::Rect r, float by);

// Top-left corner of a block of text of `size` placed in `box` (top-left pixels) by the anchor.
engine::Vec2 alignText(engine::Rect box, engine::Vec2 size, engine::ui::TextAnchor anchor);

}  // namespace backend
