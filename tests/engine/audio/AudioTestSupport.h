#pragma once
// A runtime with the audio module wired in, and plain test clips whose lengths are
// exact: quarter-second frames then add up without rounding.

#include <memory>
#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace testing_support {

class AudioTest : public SimFixture {
protected:
    static constexpr double kQuarter = 0.25;

    AudioTest() {
        engine::registerAudioTypes();
        engine::installAudioServices(rt());
    }

    // Silence of the given length, at a low rate to keep it small.
    static std::shared_ptr<engine::AudioClip> tone(float seconds,
                                                   const std::string& name = "tone") {
        constexpr int kRate = 100;
        return engine::AudioClip::fromSamples(
            name, std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f), kRate);
    }
    engine::AudioSource& makeSource(std::shared_ptr<engine::AudioClip> clip = nullptr,
                                    const std::string& name = "Jeep") {
        auto& s = world().createObject(name).addComponent<engine::AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
    std::vector<engine::AudioVoice> voices() {
        return rt().service<engine::AudioSystem>()->voices(world());
    }
};

}  // namespace testing_support
