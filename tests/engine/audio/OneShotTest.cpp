/*
 * Covers sounds that play beside a source's main clip, and the voice list built for the mixer.
 * playOneShot adds an entry with its own time to the source, which goes away when its clip ends,
 * while playClipAtPoint creates a scene object that lives as long as its sound. The voices test
 * then checks how source settings, one-shot scale and master volume combine.
 */
#include "engine/audio/AudioTestSupport.h"
#include "engine/scene/Time.h"

namespace {

using testing_support::AudioTest;

class OneShotTest : public AudioTest {};

TEST_F(OneShotTest, OneShotsOverlapEachOtherAndLeaveTheMainClipAlone) {
    // The hum lasts 2 s, so the 0.75 s played by the end of the test is its plain time, with no
    // wrap involved.
    engine::AudioSource& gun = makeSource(tone(2, "hum"), "Rifle");
    gun.loop = true;
    gun.play();
    gun.playOneShot(tone(0.5f, "bang"));
    step(1, kQuarter);
    gun.playOneShot(tone(0.5f, "bang"));
    ASSERT_EQ(gun.oneShots().size(), 2u);
    EXPECT_EQ(gun.oneShots()[0].time, 0.25f);
    EXPECT_EQ(gun.oneShots()[1].time, 0.0f);
    // The main clip and the two overlapping one-shots each give a voice.
    EXPECT_EQ(voices().size(), 3u);

    step(1, kQuarter);  // the first ends, the second is halfway
    ASSERT_EQ(gun.oneShots().size(), 1u);
    // The finished shot has left the list, so index 0 is now the second one, started a frame
    // later. An index into oneShots() is therefore not stable across frames.
    EXPECT_EQ(gun.oneShots()[0].time, 0.25f);
    step(1, kQuarter);
    EXPECT_TRUE(gun.oneShots().empty());
    EXPECT_TRUE(gun.isPlaying());
    EXPECT_EQ(gun.time(), 0.75f);
}

TEST_F(OneShotTest, ClipAtPointIsAPlacedSourceRemovedWhenItEnds) {
    engine::AudioSource::playClipAtPoint(tone(0.5f), {10, 0, 5}, 0.5f);
    engine::SceneObject* o = world().find("One shot audio");
    ASSERT_NE(o, nullptr);
    auto* s = o->getComponent<engine::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(o->transform().position(), (engine::Vec3{10, 0, 5}));
    // Fully spatial although the call did not ask for it: a sound placed at a point has to be
    // heard from there.
    EXPECT_EQ(s->spatialBlend, 1.0f);
    EXPECT_EQ(s->volume(), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    step(1, kQuarter);
    EXPECT_NE(world().find("One shot audio"), nullptr);
    // The second quarter reaches the clip's 0.5 s, and the object is already gone once that step
    // returns.
    step(1, kQuarter);
    EXPECT_EQ(world().find("One shot audio"), nullptr);
}

TEST_F(OneShotTest, ClipAtPointIsRemovedWhileTheGameIsPaused) {
    // Playback runs on real time, so the clean-up must too, or a paused game would
    // collect dead sound objects.
    engine::Time::setTimeScale(0);
    engine::AudioSource::playClipAtPoint(tone(0.5f), {});
    step(2, kQuarter);
    EXPECT_EQ(world().find("One shot audio"), nullptr);
}

TEST_F(OneShotTest, VoicesCarryWhatTheMixerNeeds) {
    engine::AudioSource& s = makeSource(tone(1, "hum"));
    s.transform().setPosition({1, 2, 3});
    s.setVolume(0.5f);
    s.pitch = 1.5f;
    s.loop = true;
    s.spatialBlend = 0.75f;
    s.play();
    s.playOneShot(tone(1, "bang"), 0.5f);
    engine::AudioListener::setVolume(0.5f);
    step(1, kQuarter);
    const auto v = voices();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].clip->name(), "hum");
    EXPECT_FALSE(v[0].oneShot);
    EXPECT_TRUE(v[0].loop);
    // One frame at pitch 1.5 advances 0.25 x 1.5 = 0.375 s.
    EXPECT_EQ(v[0].time, 0.375f);
    EXPECT_EQ(v[0].volume, 0.25f);  // source x master
    EXPECT_EQ(v[0].pitch, 1.5f);
    EXPECT_EQ(v[0].position, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(v[0].spatialBlend, 0.75f);
    EXPECT_EQ(v[1].clip->name(), "bang");
    EXPECT_TRUE(v[1].oneShot);
    // The source loops but its one-shot does not inherit that; otherwise it would never end and be
    // removed.
    EXPECT_FALSE(v[1].loop);
    EXPECT_EQ(v[1].volume, 0.125f);  // source x one-shot scale x master

    s.mute = true;
    for (const auto& voice : voices()) EXPECT_EQ(voice.volume, 0.0f);
}

}  // namespace
