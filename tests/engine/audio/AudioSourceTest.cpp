/*
 * Drives a single AudioSource through play, pause, stop, enabling and scene loading, and reads
 * back its time, playing flag and voices. Silent clips of exact length and quarter-second frames
 * keep the expected times exact. Playback advances by real time multiplied by pitch, so the game's
 * time scale has no effect on it. The log is checked where a source should complain, and also
 * where it should stay quiet.
 */
#include "engine/audio/AudioTestSupport.h"
#include "engine/scene/Time.h"

namespace {

using testing_support::AudioTest;

class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, PlaybackTimeFollowsRealTimeTimesPitch) {
    struct Case {
        const char* why;
        float pitch;
        bool loop;
        float timeScale;
        int frames;  // of a quarter second, on a one-second clip
        float time;
        bool playing;
    };
    // Expected time is frames x 0.25 x pitch, wrapped at 1 s when looping. Half pitch gives 3 x
    // 0.25 x 0.5 = 0.375; a loop at double pitch runs 1.5 s and so reads 0.5. The time scale
    // column never enters the sum.
    const std::vector<Case> cases = {
        {"plain playback", 1, false, 1, 3, 0.75f, true},
        {"double pitch runs twice as fast", 2, false, 1, 1, 0.5f, true},
        {"half pitch runs half as fast", 0.5f, false, 1, 3, 0.375f, true},
        {"a plain clip stops and rewinds at its end", 1, false, 1, 4, 0, false},
        {"a looping clip goes round", 1, true, 1, 5, 0.25f, true},
        {"a looping clip at double pitch", 2, true, 1, 3, 0.5f, true},
        {"a paused game still plays sounds", 1, false, 0, 2, 0.5f, true},
        {"slow motion does not slow sounds", 1, false, 0.5f, 2, 0.5f, true},
        {"pitch 0 holds the sound", 0, false, 1, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        world().clearScene();
        // Written for every row, so that no row depends on the scale used by the one before.
        engine::Time::setTimeScale(c.timeScale);
        engine::AudioSource& s = makeSource(tone(1));
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.play();
        step(c.frames, kQuarter);
        EXPECT_EQ(s.time(), c.time);
        EXPECT_EQ(s.isPlaying(), c.playing);
    }
}

TEST_F(AudioSourceTest, PlayRestartsStopRewinds) {
    engine::AudioSource& s = makeSource(tone(1));
    s.play();
    step(2, kQuarter);
    s.play();
    // The source had reached 0.5 s, so 0 shows that a second play() starts over instead of
    // carrying on.
    EXPECT_EQ(s.time(), 0.0f);
    step(1, kQuarter);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    // A further frame after stop() shows that the time no longer advances, not merely that it was
    // reset once.
    step(1, kQuarter);
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeUntilUnPause) {
    engine::AudioSource& s = makeSource(tone(1));
    s.play();
    step(1, kQuarter);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    step(2, kQuarter);
    // The 0.25 comes from the one frame before the pause; the two paused frames add nothing. After
    // unPause one more frame makes 0.5, so playback resumes without a jump.
    EXPECT_EQ(s.time(), 0.25f);
    EXPECT_TRUE(voices().empty());  // a paused source gives the mixer nothing
    s.unPause();
    step(1, kQuarter);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.5f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSceneLoads) {
    struct Case {
        const char* why;
        const char* fields;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"on by default", R"({"clip": "rotor", "loop": true})", true},
        {"turned off", R"({"clip": "rotor", "playOnAwake": false})", false},
        {"nothing to play, and nothing to report", "{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(loadSceneText(std::string(R"({"name": "t", "objects": [{"id": "a",
            "name": "Heli", "components": [{"type": "AudioSource", "fields": )") +
                                  c.fields + "}]}]}")
                        .ok());
        auto* s = world().findObjectOfType<engine::AudioSource>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->isPlaying(), c.playing);
    }
    // Checked after all rows: a source that has no clip at load must not log the complaint that an
    // explicit play() without a clip does.
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeIsOnlyAtTheFirstEnable) {
    engine::AudioSource& s = makeSource();  // enabled at once, before a clip is set
    s.clip = tone(1);
    EXPECT_FALSE(s.isPlaying());
    // This is a second enable, now with a clip in place and playOnAwake at its default, so only
    // the first-enable rule keeps the source silent.
    s.setEnabled(false);
    s.setEnabled(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisablingASourceSilencesIt) {
    engine::AudioSource& s = makeSource(tone(1));
    s.play();
    // The main clip and a one-shot both run at this point, because disabling has to end both kinds
    // of sound.
    s.playOneShot(tone(1));
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.oneShots().empty());
    EXPECT_TRUE(voices().empty());
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsReportedOnce) {
    engine::AudioSource& s = makeSource();
    s.play();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_NE(log().lines()[0].find("'Jeep'"), std::string::npos) << log().lines()[0];
}

TEST_F(AudioSourceTest, VolumeIsKeptInRange) {
    engine::AudioSource& s = makeSource();
    // 0.25 comes last so that the check after the loop sees an in-range value kept unchanged,
    // which a setter that only ever returned a limit would fail.
    for (float v : {-1.0f, 2.0f, 0.25f}) {
        SCOPED_TRACE(v);
        s.setVolume(v);
        EXPECT_GE(s.volume(), 0.0f);
        EXPECT_LE(s.volume(), 1.0f);
    }
    EXPECT_EQ(s.volume(), 0.25f);
}

}  // namespace
