#include "engine/audio/SynthClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/MathUtil.h"

namespace engine::detail {

namespace {

constexpr int kRate = AudioClip::kDefaultSampleRate;
constexpr float kTwoPi = 2 * math::kPi;
// Headroom so that a few voices at once do not clip straight away.
constexpr float kPeak = 0.9f;

// A fixed-seed generator: the same noise on every run and every machine, which is
// what makes the sounds testable and the same for every player.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

int sampleCount(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Scales the loudest sample to kPeak, so that every clip starts from the same level
// and volumes in scenes mean the same thing for each.
std::vector<float> normalise(std::vector<float> s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : s) v *= kPeak / peak;
    return s;
}

// Decay from an onset at t0; silent before it.
float burst(float t, float t0, float decaySeconds) {
    return t < t0 ? 0.0f : std::exp(-(t - t0) / decaySeconds);
}

// A short rise so that no clip starts with a jump (which would be heard as a click).
float rise(float t, float seconds) { return std::min(1.0f, t / seconds); }

std::vector<float> makeShot(float length) {
    Noise noise(0x5407u);
    std::vector<float> s(sampleCount(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float crack = noise.next() * burst(t, 0, 0.05f);
        const float thump = std::sin(kTwoPi * 60 * t) * burst(t, 0, 0.12f) * 0.7f;
        s[i] = (crack + thump) * rise(t, 0.002f);
    }
    return normalise(std::move(s));
}

// A gun's report: a noise crack over a low thump, with how long each rings, the thump's
// pitch and how much of it there is making the gun's voice.
struct Report {
    std::uint32_t seed;
    float crackDecay, thumpHz, thumpDecay, thumpShare;
    // A second, quieter crack (a pump racked, an echo off the hills), seconds after; 0 none.
    float tailAt;
};

std::vector<float> makeReport(float length, const Report& r) {
    Noise noise(r.seed);
    std::vector<float> s(sampleCount(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = noise.next() * burst(t, 0, r.crackDecay);
        v += std::sin(kTwoPi * r.thumpHz * t) * burst(t, 0, r.thumpDecay) * r.thumpShare;
        if (r.tailAt > 0) v += noise.next() * burst(t, r.tailAt, r.crackDecay * 0.5f) * 0.35f;
        s[i] = v * rise(t, 0.002f);
    }
    return normalise(std::move(s));
}

// A heavy boom that rings, and the pump racked after it.
std::vector<float> makeShotgunShot(float length) {
    return makeReport(length, {0x5a07u, 0.09f, 45, 0.2f, 1.0f, 0.55f});
}
// Short, dry and low: many a second must not smear into one roar.
std::vector<float> makeAk47Shot(float length) {
    return makeReport(length, {0xa470u, 0.03f, 80, 0.06f, 0.8f, 0});
}
// Sharper and higher than the AK-47.
std::vector<float> makeM4Shot(float length) {
    return makeReport(length, {0x3440u, 0.02f, 120, 0.04f, 0.5f, 0});
}
// A long crack with an echo coming back off the hills.
std::vector<float> makeSniperShot(float length) {
    return makeReport(length, {0x5419u, 0.07f, 55, 0.25f, 0.9f, 0.6f});
}

// Bolt back, bolt home: two metallic clicks with a slide between.
std::vector<float> makeReload(float length) {
    Noise noise(0x2e10u);
    std::vector<float> s(sampleCount(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0;
        for (float t0 : {0.05f, 0.45f}) {
            v += noise.next() * burst(t, t0, 0.008f);
            v += std::sin(kTwoPi * 1800 * (t - t0)) * burst(t, t0, 0.02f) * 0.4f;
        }
        if (t > 0.1f && t < 0.35f) v += noise.next() * 0.15f;
        s[i] = v * rise(t, 0.002f);
    }
    return normalise(std::move(s));
}

// A low growl: a wavering sawtooth, roughened with noise and a fast tremble.
std::vector<float> makeRoar(float length) {
    Noise noise(0x0a12u);
    std::vector<float> s(sampleCount(length));
    double phase = 0;
    float rough = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float freq = 85 + 15 * std::sin(kTwoPi * 5 * t);
        phase += freq / kRate;
        const float saw = static_cast<float>(2 * (phase - std::floor(phase)) - 1);
        rough += (noise.next() - rough) * 0.05f;  // low-passed, a breathy rumble
        const float tremble = 0.75f + 0.25f * std::sin(kTwoPi * 23 * t);
        const float env = std::min({1.0f, t / 0.2f, (length - t) / 0.5f});
        s[i] = (saw * 0.6f + rough * 2.0f) * tremble * std::max(env, 0.0f);
    }
    return normalise(std::move(s));
}

// Jaws closing, then a crunch.
std::vector<float> makeBite(float length) {
    Noise noise(0xb17eu);
    std::vector<float> s(sampleCount(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float snap = noise.next() * burst(t, 0, 0.03f);
        const float crunch = noise.next() * burst(t, 0.12f, 0.02f) * 0.7f;
        const float body = std::sin(kTwoPi * 120 * t) * burst(t, 0, 0.06f) * 0.5f;
        s[i] = (snap + crunch + body) * rise(t, 0.002f);
    }
    return normalise(std::move(s));
}

// Blade passes at 20 a second. The clip holds a whole number of them and every pass
// starts from silence, so it loops without a seam.
std::vector<float> makeRotor(float length) {
    Noise noise(0x4070u);
    const std::size_t pass = static_cast<std::size_t>(sampleCount(0.05f));
    std::vector<float> s(sampleCount(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float tau = static_cast<float>(i % pass) / kRate;
        const float thump = std::sin(kTwoPi * 70 * tau) * std::exp(-tau / 0.012f);
        const float chop = noise.next() * std::exp(-tau / 0.006f) * 0.3f * rise(tau, 0.001f);
        s[i] = thump + chop;
    }
    return normalise(std::move(s));
}

// An idling engine: harmonics of 40 Hz under a slow throb. Every part has a whole
// number of cycles in the clip, so it loops without a seam.
std::vector<float> makeEngine(float length) {
    std::vector<float> s(sampleCount(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hum = std::sin(kTwoPi * 40 * t) + 0.5f * std::sin(kTwoPi * 80 * t) +
                          0.25f * std::sin(kTwoPi * 120 * t);
        const float throb = 0.8f + 0.2f * std::sin(kTwoPi * 5 * t);
        s[i] = hum * throb;
    }
    return normalise(std::move(s));
}

// A menu click: a short high blip.
std::vector<float> makeClick(float length) {
    std::vector<float> s(sampleCount(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = std::sin(kTwoPi * 2500 * t) * std::exp(-t / 0.004f);
    }
    return normalise(std::move(s));
}

}  // namespace

std::vector<std::shared_ptr<AudioClip>> makeSynthClips() {
    struct Entry {
        const char* name;
        float seconds;
        std::vector<float> (*make)(float);
    };
    static const Entry entries[] = {
        {"shot", 0.4f, makeShot},         {"reload", 0.7f, makeReload},
        {"roar", 1.6f, makeRoar},         {"bite", 0.3f, makeBite},
        {"rotor", 0.5f, makeRotor},       {"engine", 1.0f, makeEngine},
        {"click", 0.03f, makeClick},      {"shotgun", 0.9f, makeShotgunShot},
        {"ak47", 0.2f, makeAk47Shot},     {"m4", 0.15f, makeM4Shot},
        {"sniper", 1.2f, makeSniperShot},
    };
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const Entry& e : entries) {
        const float seconds = e.seconds;
        const auto make = e.make;
        out.push_back(std::make_shared<AudioClip>(e.name, seconds, kRate,
                                                  [make, seconds] { return make(seconds); }));
    }
    return out;
}

}  // namespace engine::detail
