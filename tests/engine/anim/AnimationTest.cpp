/*
 * Pins down how an Animation plays, stops and cross-fades its clips, by name and by handle. A
 * typical test starts a clip, steps quarter-second frames and reads the clip's state: its clock,
 * its weight and whether it is playing. Refused requests are checked twice over, by the false they
 * return and by the number of log lines they leave. The handle tests also replace the clip list,
 * or use a handle made by another Animation.
 */
#include "engine/anim/AnimTestSupport.h"

namespace {

using engine::Animation;
using engine::WrapMode;
using testing_support::AnimTest;

class AnimationTest : public AnimTest {
protected:
    // The order matters: one test expects the log to list the clips as walk, run, fall. At 2 s,
    // walk is long enough that no test here steps it past its end, so its expected times need no
    // wrapping.
    Animation& stag() {
        return makeAnimation({{"walk", 2, WrapMode::Loop, 1},
                              {"run", 1, WrapMode::Loop, 1},
                              {"fall", 1, WrapMode::Once, 1}});
    }
};

TEST_F(AnimationTest, PlayingAClipThatIsAlreadyPlayingDoesNotRewindIt) {
    Animation& a = stag();
    ASSERT_TRUE(a.play("walk"));
    step(3, kQuarter);
    // A rewind here would show as 0 in the next check and 0.25 after the following frame, in place
    // of 0.75 and 1.
    ASSERT_TRUE(a.play("walk"));
    EXPECT_EQ(a.state("walk")->time(), 0.75f);
    step(1, kQuarter);
    EXPECT_EQ(a.state("walk")->time(), 1.0f);
}

TEST_F(AnimationTest, PlayStopsAndRewindsTheOtherClips) {
    Animation& a = stag();
    a.play("walk");
    step(2, kQuarter);
    a.play("run");
    EXPECT_FALSE(a.isPlaying("walk"));
    EXPECT_TRUE(a.isPlaying("run"));
    EXPECT_EQ(a.state("walk")->time(), 0.0f);
    EXPECT_EQ(a.state("walk")->weight(), 0.0f);
    EXPECT_EQ(a.state("run")->weight(), 1.0f);
    step(1, kQuarter);
    EXPECT_EQ(a.state("walk")->time(), 0.0f);  // a stopped clip's clock stands still
}

TEST_F(AnimationTest, StopOneOrAll) {
    Animation& a = stag();
    a.play("walk");
    // Enabling the state directly leaves walk playing, where play would have stopped it. That
    // gives two clips at once, so stopping walk by name must leave the component as a whole still
    // playing.
    a.state("run")->setEnabled(true);  // layered on top, as a stumble would be
    step(1, kQuarter);
    a.stop("walk");
    EXPECT_FALSE(a.isPlaying("walk"));
    EXPECT_TRUE(a.isPlaying());
    a.stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.state("run")->time(), 0.0f);
}

TEST_F(AnimationTest, UnknownClipFailsAndIsLoggedOnceNamingObjectAndClip) {
    Animation& a = stag();
    EXPECT_FALSE(a.play("fly"));
    EXPECT_FALSE(a.play("fly"));
    EXPECT_FALSE(a.crossFade("fly"));
    // Three refusals, through both play and crossFade, share one line: a script that asks for a
    // missing clip every frame must not flood the log.
    EXPECT_EQ(linesMentioning({"'Stag'", "'fly'"}), 1);
    EXPECT_EQ(linesMentioning({"walk, run, fall"}), 1);  // says what there is instead
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.state("fly"), nullptr);
}

TEST_F(AnimationTest, CrossFadeMovesWeightsLinearlyAndStopsTheFadedClip) {
    Animation& a = stag();
    a.play("walk");
    step(1, kQuarter);
    // Walk starts the fade at weight 1 and run at 0, so the first frame brings both to 0.5 and the
    // second ends it.
    ASSERT_TRUE(a.crossFade("run", 0.5f));
    struct Row {
        float walk, run;
        bool walkPlaying;
    };
    // A half-second fade moves each weight by a half per quarter-second frame.
    const std::vector<Row> frames = {
        {0.5f, 0.5f, true},
        {0.0f, 1.0f, false},
        {0.0f, 1.0f, false},
    };
    // The third frame lies past the end of the fade and shows that the weights hold at 0 and 1
    // instead of running on.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        step(1, kQuarter);
        EXPECT_EQ(a.state("walk")->weight(), frames[i].walk);
        EXPECT_EQ(a.state("run")->weight(), frames[i].run);
        EXPECT_EQ(a.isPlaying("walk"), frames[i].walkPlaying);
        EXPECT_TRUE(a.isPlaying("run"));
    }
    // Both clocks ran while both were heard.
    EXPECT_EQ(a.state("run")->time(), 0.75f);
}

TEST_F(AnimationTest, CrossFadeWithoutLengthIsAPlainPlay) {
    Animation& a = stag();
    a.play("walk");
    // A zero length must take effect within the call: no frame is stepped before the checks.
    a.crossFade("run", 0);
    EXPECT_FALSE(a.isPlaying("walk"));
    EXPECT_EQ(a.state("run")->weight(), 1.0f);
}

TEST_F(AnimationTest, DisabledComponentHoldsItsClips) {
    Animation& a = stag();
    a.play("walk");
    a.setEnabled(false);
    step(2, kQuarter);
    // The half second spent disabled isn't made up later either: after enabling, one frame gives
    // 0.25, not 0.75.
    EXPECT_EQ(a.state("walk")->time(), 0.0f);
    a.setEnabled(true);
    step(1, kQuarter);
    EXPECT_EQ(a.state("walk")->time(), 0.25f);
}

TEST_F(AnimationTest, ClipsRunOnScaledTime) {
    Animation& a = stag();
    a.play("walk");
    engine::Time::setTimeScale(0);
    step(2, kQuarter);
    EXPECT_EQ(a.state("walk")->time(), 0.0f);
    engine::Time::setTimeScale(2);
    step(1, kQuarter);
    // The two frames at scale 0 added nothing, and one quarter second at scale 2 adds 0.5.
    EXPECT_EQ(a.state("walk")->time(), 0.5f);
}

TEST_F(AnimationTest, AClipHandlePlaysAsTheNameDoes) {
    Animation& a = stag();
    const Animation::ClipHandle walk = a.clipHandle("walk");
    const Animation::ClipHandle run = a.clipHandle("run");
    ASSERT_TRUE(walk);
    ASSERT_TRUE(a.play(walk));
    step(2, kQuarter);
    ASSERT_TRUE(a.play(walk));  // not rewound
    EXPECT_EQ(a.state("walk")->time(), 0.5f);
    ASSERT_TRUE(a.crossFade(run, 0.5f));
    step(1, kQuarter);
    // One quarter-second frame is half of the half-second fade, so both clips are still playing at
    // this point.
    EXPECT_EQ(a.state("run")->weight(), 0.5f);
    EXPECT_TRUE(a.isPlaying(walk));
    EXPECT_TRUE(a.isPlaying(run));
}

// The handle is made while the list is walk, run, fall; the list then changes under it.
TEST_F(AnimationTest, AClipHandleStillPlaysItsOwnClipAfterTheClipListChanges) {
    struct Case {
        const char* what;
        std::vector<engine::AnimationClip> clips;
    };
    // Run starts at position 1. It moves to 2 in the first case and to 0 in the second; in the
    // third it stays at 1 while its neighbours trade places. A handle that trusted a stale
    // position would play walk in the first case and fall in the second.
    const std::vector<Case> cases = {
        {"a clip added in front",
         {{"trot", 1, WrapMode::Loop, 1},
          {"walk", 2, WrapMode::Loop, 1},
          {"run", 1, WrapMode::Loop, 1},
          {"fall", 1, WrapMode::Once, 1}}},
        {"the clip before it taken out",
         {{"run", 1, WrapMode::Loop, 1}, {"fall", 1, WrapMode::Once, 1}}},
        {"the list reordered",
         {{"fall", 1, WrapMode::Once, 1},
          {"run", 1, WrapMode::Loop, 1},
          {"walk", 2, WrapMode::Loop, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animation& a = makeAnimation({{"walk", 2, WrapMode::Loop, 1},
                                      {"run", 1, WrapMode::Loop, 1},
                                      {"fall", 1, WrapMode::Once, 1}});
        const Animation::ClipHandle run = a.clipHandle("run");
        // The list is assigned straight to the field, with no call to tell the component, so it
        // has to notice the change by itself when next asked to play.
        a.clips = c.clips;
        a.play("trot");  // a by-name play between (unknown in two cases) sees the new list
        ASSERT_TRUE(a.play(run));
        EXPECT_TRUE(a.isPlaying("run"));
        // Some of these names are absent from the current list; asking about them must simply give
        // false.
        for (const char* other : {"walk", "fall", "trot"}) EXPECT_FALSE(a.isPlaying(other));
        // Every round makes another object with the same name, so the old one is destroyed and a
        // frame stepped before the next begins.
        world().destroy(a.sceneObject());
        step(1, kQuarter);
    }
}

TEST_F(AnimationTest, AnEmptyOrAnotherAnimationsHandlePlaysNothing) {
    Animation& a = stag();
    // The boar's clip shares its name with one of the stag's, so a lookup by name would succeed.
    // The refusals below therefore show that a handle is tied to the Animation that made it.
    Animation& b = makeAnimation({{"run", 1, WrapMode::Loop, 1}}, "Boar");
    EXPECT_FALSE(a.clipHandle("fly"));
    EXPECT_EQ(linesMentioning({"'Stag'", "'fly'"}), 1);
    EXPECT_FALSE(a.play(Animation::ClipHandle{}));
    const Animation::ClipHandle boarRun = b.clipHandle("run");
    EXPECT_FALSE(a.play(boarRun));
    EXPECT_FALSE(a.crossFade(boarRun));
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    // Both refused uses of the boar's handle, play and crossFade, add up to a single line.
    EXPECT_EQ(linesMentioning({"'Stag'", "another Animation"}), 1);
}

}  // namespace
