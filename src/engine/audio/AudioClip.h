#pragma once
// A sound the game plays: a name, a length and mono samples. The game's own sounds
// are made in code on first use (no files to ship or lose); scenes and code find
// them by name.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // The samples are made by generate on first use: a mixer thread may be the first
    // to ask, so making them is guarded.
    AudioClip(std::string name, float lengthSeconds, int sampleRate,
              std::function<std::vector<float>()> generate);
    // A clip of given samples; its length follows from their count.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    float lengthSeconds() const { return lengthSeconds_; }
    int sampleRate() const { return sampleRate_; }
    // Mono, each within -1..1.
    const std::vector<float>& samples() const;

    // The clip library: the built-in sounds ("shot", "reload", "roar", "bite", "rotor",
    // "engine", "click") and whatever add() put there. Null for an unknown name.
    static std::shared_ptr<AudioClip> find(std::string_view name);
    // Every name find() knows, built-in first, for error messages and tools.
    static std::vector<std::string> knownNames();
    // Puts a clip in the library under its name, replacing one of the same name
    // (clips read from assets/audio/ join this way). Main thread only.
    static void add(std::shared_ptr<AudioClip> clip);

private:
    std::string name_;
    float lengthSeconds_;
    int sampleRate_;
    mutable std::function<std::vector<float>()> generate_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
};

}  // namespace engine
