/*
 * Steps legacy-style clips by exact quarter seconds and compares the resulting time and playing
 * flag for each wrap mode. Every test builds an Animation from short clip descriptions (name,
 * length, mode, speed), plays a clip by name and then reads its state. Normalized time and the
 * report for a clip of length 0 are covered separately.
 */
#include "engine/anim/AnimTestSupport.h"

namespace {

using engine::WrapMode;
using testing_support::AnimTest;

class ClipWrapTest : public AnimTest {};

TEST_F(ClipWrapTest, EachWrapModeAtSeveralFrameTimes) {
    struct Case {
        const char* why;
        WrapMode mode;
        float speed;
        int frames;  // of a quarter second, on a one-second clip
        float time;
        bool playing;
    };
    // Expected times follow from frames x 0.25 x speed. Loop after 11 frames has run 2.75 s, which
    // less two full lengths is 0.75. PingPong after 5 frames has run 1.25 s, so it is 0.25 back
    // from the end, at 0.75; after 8 frames it has run 2 s and is at 0 again.
    const std::vector<Case> cases = {
        {"Once plays up to its end", WrapMode::Once, 1, 3, 0.75f, true},
        {"Once stops and rewinds on reaching its end", WrapMode::Once, 1, 4, 0, false},
        {"Once stays stopped after", WrapMode::Once, 1, 6, 0, false},
        {"Loop lands on its start at the end", WrapMode::Loop, 1, 4, 0, true},
        {"Loop wraps", WrapMode::Loop, 1, 5, 0.25f, true},
        {"Loop wraps more than once", WrapMode::Loop, 1, 11, 0.75f, true},
        {"Loop at double speed", WrapMode::Loop, 2, 3, 0.5f, true},
        {"PingPong heads back after the end", WrapMode::PingPong, 1, 5, 0.75f, true},
        {"PingPong is back at the start after a round trip", WrapMode::PingPong, 1, 8, 0, true},
        {"PingPong sets out again", WrapMode::PingPong, 1, 9, 0.25f, true},
        {"ClampForever holds the last frame", WrapMode::ClampForever, 1, 6, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        world().clearScene();
        engine::Animation& a = makeAnimation({{"clip", 1, c.mode, c.speed}});
        ASSERT_TRUE(a.play("clip"));
        step(c.frames, kQuarter);
        // Exact comparison works here because quarters and their sums have exact binary float
        // values.
        EXPECT_EQ(a.state("clip")->time(), c.time);
        EXPECT_EQ(a.isPlaying("clip"), c.playing);
    }
}

TEST_F(ClipWrapTest, NormalizedTimeIsAFractionOfTheLength) {
    engine::Animation& a = makeAnimation({{"swing", 2, WrapMode::Loop, 1}});
    a.play("swing");
    step(3, kQuarter);
    // Three frames make 0.75 s of a 2 s clip, and 0.75 / 2 = 0.375. Setting 0.5 below goes the
    // other way, to 1 s.
    EXPECT_EQ(a.state("swing")->normalizedTime(), 0.375f);
    a.state("swing")->setNormalizedTime(0.5f);
    EXPECT_EQ(a.state("swing")->time(), 1.0f);
}

TEST_F(ClipWrapTest, ClipWithoutLengthIsReported) {
    engine::Animation& a = makeAnimation({{"blink", 0, WrapMode::Once, 1}});
    a.play("blink");
    step(1, kQuarter);
    EXPECT_FALSE(a.isPlaying("blink"));
    EXPECT_EQ(linesMentioning({"'blink'", "length 0"}), 1);
}

}  // namespace
