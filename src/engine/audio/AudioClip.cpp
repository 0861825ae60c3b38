/*
 * Builds sound clips whose samples are made on first request, and keeps the library that finds
 * them by name. The library is filled with the synthesised clips the first time it is touched;
 * add() then replaces or appends, so names stay unique. A clip's length and rate are known before
 * its samples exist.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/SynthClips.h"
#include "engine/core/Format.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

std::vector<std::shared_ptr<AudioClip>>& library() {
    static std::vector<std::shared_ptr<AudioClip>> clips = detail::makeSynthClips();
    return clips;
}

int checkedRate(int rate, const std::string& name) {
    if (rate > 0) return rate;
    Log::write("wildshot: sound clip '" + name + "' has sample rate " + std::to_string(rate) +
               "; using " + std::to_string(AudioClip::kDefaultSampleRate));
    return AudioClip::kDefaultSampleRate;
}

float checkedLength(float seconds, const std::string& name) {
    // NaN fails this test as well and ends up as 0.
    if (seconds >= 0) return seconds;
    Log::write("wildshot: sound clip '" + name + "' has length " + formatGeneral(seconds) +
               "; made 0");
    return 0;
}

}  // namespace

// name_ is declared first in the class and so is initialised first; both checks need it for their
// messages.
AudioClip::AudioClip(std::string name, float lengthSeconds, int sampleRate,
                     std::function<std::vector<float>()> generate)
    : name_(std::move(name)),
      lengthSeconds_(checkedLength(lengthSeconds, name_)),
      sampleRate_(checkedRate(sampleRate, name_)),
      generate_(std::move(generate)) {}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate) {
    // Falls back just as checkedRate() will in the constructor, so length and rate agree: 22050
    // samples given with rate 0 are taken at 44100 and last 0.5 seconds.
    const float rate = static_cast<float>(sampleRate > 0 ? sampleRate : kDefaultSampleRate);
    const float length = static_cast<float>(samples.size()) / rate;
    // The generator moves the samples out and leaves this vector empty, which works because
    // samples() runs it once. Sharing it means that copying the std::function copies no samples.
    auto shared = std::make_shared<std::vector<float>>(std::move(samples));
    return std::make_shared<AudioClip>(std::move(name), length, sampleRate,
                                       [shared] { return std::move(*shared); });
}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(made_, [this] {
        if (generate_) samples_ = generate_();
        generate_ = nullptr;  // frees what the generator held (a copy of given samples)
    });
    return samples_;
}

std::shared_ptr<AudioClip> AudioClip::find(std::string_view name) {
    for (const auto& c : library())
        if (c->name() == name) return c;
    return nullptr;
}

std::vector<std::string> AudioClip::knownNames() {
    std::vector<std::string> out;
    for (const auto& c : library()) out.push_back(c->name());
    return out;
}

void AudioClip::add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    auto& lib = library();
    auto same = std::find_if(lib.begin(), lib.end(),
                             [&](const auto& c) { return c->name() == clip->name(); });
    if (same != lib.end()) {
        *same = std::move(clip);
    } else {
        lib.push_back(std::move(clip));
    }
}

}  // namespace engine
