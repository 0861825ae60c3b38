#include <gtest/gtest.h>

#include <vector>

#include "backend/Mixer.h"
#include "engine/audio/AudioSystem.h"

namespace {

using backend::ListenerPose;
using backend::MixVoice;
using engine::Vec3;

TEST(MixerTest, PlacedSoundsFadeWithDistanceAndPanByDirection) {
    struct Case {
        const char* what;
        Vec3 at;
        float blend;
        float left, right;
    };
    // Listener at the origin facing north; volume 0.8; full up to 10 m, silent from 110 m.
    const Case cases[] = {
        {"flat sound ignores where it is", {50, 0, 0}, 0, 0.8f, 0.8f},
        {"straight ahead, near", {0, 0, 5}, 1, 0.8f, 0.8f},
        {"hard right, near: silent on the left", {5, 0, 0}, 1, 0, 0.8f},
        {"hard left halfway out", {-60, 0, 0}, 1, 0.4f, 0},
        {"beyond the far distance", {0, 0, 200}, 1, 0, 0},
        {"half placed, hard right", {5, 0, 0}, 0.5f, 0.4f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AudioVoice v;
        v.volume = 0.8f;
        v.position = c.at;
        v.spatialBlend = c.blend;
        v.minDistance = 10;
        v.maxDistance = 110;
        const auto g = backend::spatialGain(v, ListenerPose{true, {}, {}});
        EXPECT_NEAR(g.left, c.left, 1e-4);
        EXPECT_NEAR(g.right, c.right, 1e-4);
    }
}

TEST(MixerTest, PanningFollowsTheWayTheListenerFaces) {
    engine::AudioVoice v;
    v.volume = 1;
    v.position = {0, 0, 5};  // north, well inside full volume
    v.minDistance = 10;
    v.spatialBlend = 1;
    // Facing east, north is on the left.
    const auto g = backend::spatialGain(v, ListenerPose{true, {}, engine::Quat::euler(0, 90, 0)});
    EXPECT_NEAR(g.left, 1, 1e-4);
    EXPECT_NEAR(g.right, 0, 1e-4);
}

// A clip counting up 0, 1, 2, ... at the device rate, so a sample's value is its index.
std::shared_ptr<engine::AudioClip> ramp(int n, int rate) {
    std::vector<float> s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<float>(i) / 1000.0f);
    return engine::AudioClip::fromSamples("ramp", s, rate);
}

MixVoice voice(std::shared_ptr<engine::AudioClip> clip, float time, float pitch, bool loop) {
    MixVoice v;
    v.source = clip.get();
    v.clip = std::move(clip);
    v.time = time;
    v.pitch = pitch;
    v.loop = loop;
    v.gain = {1, 1};
    return v;
}

std::vector<float> mix(backend::Mixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    m.mix(out.data(), frames);
    return out;
}

TEST(MixerTest, PitchResamplesTheClip) {
    struct Case {
        float pitch;
        int clipRate;
        float third;  // the fourth output frame's sample, in ramp steps
    };
    const Case cases[] = {
        {1, 1000, 3},
        {2, 1000, 6},        // twice as fast
        {0.5f, 1000, 1.5f},  // half as fast, between two samples
        {1, 500, 1.5f},      // a clip at half the device rate plays at its own pace
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << " @" << c.clipRate);
        backend::Mixer m(1000);
        m.setVoices({voice(ramp(100, c.clipRate), 0, c.pitch, false)});
        const auto out = mix(m, 8);
        EXPECT_NEAR(out[3 * 2] * 1000, c.third, 1e-3);
        EXPECT_NEAR(out[3 * 2 + 1] * 1000, c.third, 1e-3);
    }
}

// Frames of a different length than the sound buffers must not restart a voice.
TEST(MixerTest, TheSameSoundPlaysOnAcrossFrames) {
    backend::Mixer m(1000);
    auto clip = ramp(1000, 1000);
    m.setVoices({voice(clip, 0, 1, false)});
    mix(m, 400);
    // The engine's clock says 0.41 s; the mixer is at 0.4 s and keeps its own place.
    m.setVoices({voice(clip, 0.41f, 1, false)});
    EXPECT_NEAR(mix(m, 1)[0] * 1000, 400, 1e-2);
    // A restart (play() again) is far from where the mixer is: it jumps back.
    m.setVoices({voice(clip, 0, 1, false)});
    EXPECT_NEAR(mix(m, 1)[0] * 1000, 0, 1e-3);
}

TEST(MixerTest, LoopsWrapAndOneShotsEnd) {
    backend::Mixer m(1000);
    m.setVoices({voice(ramp(4, 1000), 0, 1, true)});
    const auto looped = mix(m, 6);
    EXPECT_NEAR(looped[4 * 2] * 1000, 0, 1e-3) << "back to the start after four samples";
    EXPECT_NEAR(looped[5 * 2] * 1000, 1, 1e-3);

    backend::Mixer once(1000);
    auto shot = ramp(4, 1000);
    once.setVoices({voice(shot, 0, 1, false)});
    const auto ended = mix(once, 6);
    EXPECT_EQ(ended[5 * 2], 0);
    EXPECT_EQ(once.playingCount(), 0);
    // The engine may list it for another frame; it must not start over.
    once.setVoices({voice(shot, 0.003f, 1, false)});
    EXPECT_EQ(once.playingCount(), 0);
}

TEST(MixerTest, LoudMixesAreKeptInRange) {
    backend::Mixer m(1000);
    auto loud = engine::AudioClip::fromSamples("loud", std::vector<float>(10, 0.9f), 1000);
    MixVoice a = voice(loud, 0, 1, false), b = voice(loud, 0, 1, false);
    b.oneShot = true;
    m.setVoices({a, b});
    EXPECT_FLOAT_EQ(mix(m, 2)[0], 1);
}

}  // namespace
