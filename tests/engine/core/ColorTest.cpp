// Color.

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/CoreTestUtil.h"

using engine::Color;

namespace {

// Alpha blends like the other channels: clear to red at 0.25 gives 0.25 in both red and alpha. A t
// outside 0 to 1 is clamped, so 2 gives the end colour and -1 the start.
TEST(ColorLerp, ChannelWiseWithClampedT) {
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::lerp(Color::clear(), Color::red(), 0.5f), Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color::lerp(Color::clear(), Color::red(), 0.25f), Color(0.25f, 0, 0, 0.25f));
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), -1), Color::black());
    EXPECT_EQ(Color::lerp(Color::red(), Color::blue(), 1), Color::blue());
}

// Scaling and adding include alpha and do not clamp: red plus green has alpha 2.
TEST(ColorBasics, DefaultsAndArithmetic) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 1));
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
}

}  // namespace
