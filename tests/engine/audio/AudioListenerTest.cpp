/*
 * Checks the two things a listener decides: the master volume and which listener is heard. The
 * volume is reached through static calls yet belongs to the current runtime, so a second runtime
 * is created inside a scope to tell them apart. Listener choice is made among active components
 * and can change from one frame to the next.
 */
#include "engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioListener;
using testing_support::AudioTest;

class AudioListenerTest : public AudioTest {};

TEST_F(AudioListenerTest, MasterVolumeBelongsToTheRunningGame) {
    // 0 differs from both the starting volume of 1 and the 0.5 set by the inner runtime, so a leak
    // in either direction would show.
    AudioListener::setVolume(0);
    {
        engine::RuntimeOptions o;
        o.echoLog = false;
        engine::Runtime other(o);
        engine::installAudioServices(other);
        EXPECT_EQ(AudioListener::volume(), 1.0f);  // a fresh game is not muted by this one
        AudioListener::setVolume(0.5f);
    }
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioListenerTest, MasterVolumeIsKeptInRange) {
    struct Case {
        float set, read;
    };
    const std::vector<Case> cases = {{1.5f, 1}, {-0.5f, 0}, {0.3f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        AudioListener::setVolume(c.set);
        EXPECT_EQ(AudioListener::volume(), c.read);
    }
}

TEST_F(AudioListenerTest, TheFirstActiveListenerIsUsedAndExtrasReportedOnce) {
    auto& first = world().createObject("Camera").addComponent<AudioListener>();
    auto& second = world().createObject("Heli").addComponent<AudioListener>();
    step(3);
    EXPECT_EQ(engine::AudioSystem::listener(world()), &first);
    // Three frames with two active listeners still give one line. This is an ASSERT because the
    // next line indexes the log.
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_NE(log().lines()[0].find("'Camera'"), std::string::npos) << log().lines()[0];
    first.setEnabled(false);
    step();
    EXPECT_EQ(engine::AudioSystem::listener(world()), &second);
    EXPECT_EQ(log().lines().size(), 1u);
}

}  // namespace
