/*
 * Checks the pixel arithmetic that places UI elements: flipping rects to a top-left origin,
 * turning them about a pivot, cutting a fill, anchoring text, limiting corner radii and growing a
 * rect. The functions are called with plain numbers and need no world or fixture, so each expected
 * value can be worked out by hand. Rects given to toTopLeft and elementCorners measure y up from
 * the bottom, which is why those two also take the surface height.
 */
#include <gtest/gtest.h>

#include "backend/UiGeometry.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::TextAnchor;

// The tolerance absorbs float rounding: the cosine of a quarter turn does not come out as exactly
// 0.
void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
}

TEST(UiGeometryTest, RectsFlipToTheTopLeftOrigin) {
    // A 100 x 40 bar 10 px above the bottom of a 720 px screen starts 670 px down.
    const Rect r = backend::toTopLeft({20, 10, 100, 40}, 720);
    EXPECT_FLOAT_EQ(r.x, 20);
    // The new y is the distance from the top of the surface to the bar's top edge: 720 - 10 - 40 =
    // 670.
    EXPECT_FLOAT_EQ(r.y, 670);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 40);
}

TEST(UiGeometryTest, ElementsTurnCounterClockwiseAboutTheirPivot) {
    struct Case {
        const char* what;
        // A fraction of the rect's size, not pixels: (0.5, 0.5) is its centre and (0, 0) its
        // bottom-left corner.
        Vec2 pivot;
        float degrees;
        std::array<Vec2, 4>
            corners;  // bottom-left, bottom-right, top-right, top-left (top-left pixels)
    };
    // The rect spans x 100..140, y 200..220 from the bottom of a 400 px surface.
    const Case cases[] = {
        {"unturned", {0.5f, 0.5f}, 0, {{{100, 200}, {140, 200}, {140, 180}, {100, 180}}}},
        // A quarter turn about the centre (120, 210): the bottom-left corner swings to
        // the bottom-right, as a compass needle turns left.
        {"quarter turn about the centre",
         {0.5f, 0.5f},
         90,
         {{{130, 210}, {130, 170}, {110, 170}, {110, 210}}}},
        {"quarter turn about the bottom-left",
         {0, 0},
         90,
         {{{100, 200}, {100, 160}, {80, 160}, {80, 200}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the last case the bottom-right corner lies 40 px right of the pivot. The turn puts it
        // 40 px above, at y 240 from the bottom, which is 400 - 240 = 160 from the top.
        const auto q = backend::elementCorners({100, 200, 40, 20}, c.pivot, c.degrees, 400);
        for (int i = 0; i < 4; ++i) expectNear(q[i], c.corners[i]);
    }
}

TEST(UiGeometryTest, FilledImagesShowTheirFillFromTheLeft) {
    const Rect half = backend::filledPart({10, 20, 200, 30}, 0.5f);
    EXPECT_FLOAT_EQ(half.x, 10);
    EXPECT_FLOAT_EQ(half.width, 100);
    // Amounts outside 0..1 are clamped: the fill never outgrows its image and never gets a
    // negative width.
    EXPECT_FLOAT_EQ(backend::filledPart({10, 20, 200, 30}, 1.5f).width, 200);
    EXPECT_FLOAT_EQ(backend::filledPart({10, 20, 200, 30}, -1).width, 0);
}

TEST(UiGeometryTest, TextIsPlacedByItsAnchor) {
    struct Case {
        TextAnchor anchor;
        Vec2 origin;
    };
    // A 60 x 20 block in a 200 x 100 box at (10, 30), top-left pixels.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {10, 30}},    {TextAnchor::UpperRight, {150, 30}},
        {TextAnchor::MiddleCenter, {80, 70}}, {TextAnchor::LowerLeft, {10, 110}},
        {TextAnchor::LowerCenter, {80, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // The anchor shares out the room left over, 200 - 60 = 140 across and 100 - 20 = 80 down.
        // MiddleCenter takes half of each, giving (10 + 70, 30 + 40); LowerLeft takes none across
        // and all of it down, giving (10, 30 + 80).
        expectNear(backend::alignText({10, 30, 200, 100}, {60, 20}, c.anchor), c.origin);
    }
}

TEST(UiGeometryTest, CornersRoundWithTheCanvasButNeverPastHalfTheShorterSide) {
    struct Case {
        const char* what;
        Rect r;
        float radius, scale, want;
    };
    const Case cases[] = {
        {"square corners", {0, 0, 200, 50}, 0, 1, 0},
        {"at scale 1", {0, 0, 200, 50}, 8, 1, 8},
        {"a canvas drawn twice as big", {0, 0, 400, 100}, 8, 2, 16},
        {"a pill, not past half the height", {0, 0, 200, 50}, 40, 1, 25},
        {"nothing to round", {0, 0, 0, 50}, 8, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is radius times scale, capped at half the shorter side: 8 * 2 = 16 fits under
        // 50, while 40 is cut to 50 / 2 = 25. A rect without width has a cap of 0.
        EXPECT_FLOAT_EQ(backend::roundingPixels(c.r, c.radius, c.scale), c.want);
    }
}

TEST(UiGeometryTest, OutsetGrowsAboutTheCentreAndShrinksNoFurtherThanNothing) {
    const Rect grown = backend::outset({100, 200, 40, 20}, 5);
    EXPECT_EQ(grown, Rect(95, 195, 50, 30));
    // Taking 25 px off every side would leave sizes of -10 and -30. Each size stops at 0 instead,
    // and the rect collapses onto its centre (120, 210) rather than turning inside out.
    const Rect gone = backend::outset({100, 200, 40, 20}, -25);
    EXPECT_EQ(gone, Rect(120, 210, 0, 0));
}

}  // namespace
