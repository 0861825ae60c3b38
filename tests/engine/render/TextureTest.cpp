/*
 * Exercises a texture's pixel store and the sprites cut from it: reads and writes by coordinate,
 * bulk replacement, the apply counter, and the clipping of a sprite's rectangle. The pixel tests
 * use tiny textures, so whole pixel arrays can be compared. The fixture's log is the second thing
 * observed, since a wrong pixel count or an oversized rectangle is reported there.
 */
#include <memory>
#include <vector>

#include "common/SimFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::Color;
using engine::Texture2D;

class TextureTest : public testing_support::SimFixture {};

TEST_F(TextureTest, PixelsReadBackWhatWasSetAndStartClear) {
    Texture2D t(4, 3);
    EXPECT_EQ(t.getPixel(2, 1), Color::clear());
    // Pixel (x, y) is stored at y * width + x, so (3, 2) in a texture 4 wide is 2 * 4 + 3 = 11.
    t.setPixel(3, 2, Color::red());  // the top-right corner
    t.setPixel(0, 0, Color::green());
    EXPECT_EQ(t.getPixel(3, 2), Color::red());
    EXPECT_EQ(t.getPixel(0, 0), Color::green());
    // Rows run from the bottom: (3, 2) is the last of twelve.
    EXPECT_EQ(t.pixels()[11], Color::red());
    EXPECT_EQ(t.pixels()[0], Color::green());
}

TEST_F(TextureTest, OutOfRangeCoordinatesAreIgnoredOnSetAndClearOnGet) {
    struct Case {
        const char* why;
        int x, y;
    };
    const std::vector<Case> cases = {
        {"left of the first column", -1, 0}, {"past the last column", 4, 0},
        {"below the first row", 0, -1},      {"above the last row", 0, 3},
        {"far off both ways", 100, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Texture2D t(4, 3);
        // The blue fill keeps the clear colour returned for an out-of-range read distinct from the
        // stored pixels.
        t.fill(Color::blue());
        t.setPixel(c.x, c.y, Color::red());
        EXPECT_EQ(t.getPixel(c.x, c.y), Color::clear());
        // A write that wrapped into the next row would show up as a red pixel here.
        EXPECT_EQ(t.pixels(), std::vector<Color>(12, Color::blue()));
    }
}

TEST_F(TextureTest, ApplyCountsAndBumpsTheVersionButEditsDoNot) {
    Texture2D t(2, 2);
    t.setPixel(0, 0, Color::white());
    t.fill(Color::black());
    EXPECT_EQ(t.applyCount(), 0);
    EXPECT_EQ(t.version(), 0u);
    t.apply();
    t.apply();
    EXPECT_EQ(t.applyCount(), 2);
    EXPECT_EQ(t.version(), 2u);
}

TEST_F(TextureTest, SetPixelsOfTheWrongCountIsLoggedAndChangesNothing) {
    Texture2D t(2, 2);
    t.setPixels(std::vector<Color>(3, Color::red()));
    EXPECT_EQ(t.pixels(), std::vector<Color>(4, Color::clear()));
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_NE(log().lines()[0].find("got 3"), std::string::npos) << log().lines()[0];
    t.setPixels(std::vector<Color>(4, Color::red()));
    EXPECT_EQ(t.getPixel(1, 1), Color::red());
}

TEST_F(TextureTest, SpriteRectReachingPastItsTextureIsCutAndReported) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    auto inside = engine::Sprite::create(tex, {0, 0, 32, 32}, {0.5f, 0});
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->rect(), (engine::Rect{0, 0, 32, 32}));
    EXPECT_EQ(inside->pivot(), (engine::Vec2{0.5f, 0}));
    EXPECT_TRUE(log().lines().empty());

    // The rectangle would end at x 48 + 32 = 80 and y 16 + 32 = 48; the 64 by 32 texture leaves 16
    // each way. The earlier sprite logged nothing, so the one line belongs to this cut.
    auto cut = engine::Sprite::create(tex, {48, 16, 32, 32});
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->rect(), (engine::Rect{48, 16, 16, 16}));
    EXPECT_EQ(log().lines().size(), 1u);

    EXPECT_EQ(engine::Sprite::create(nullptr, {0, 0, 1, 1}), nullptr);
}

}  // namespace
