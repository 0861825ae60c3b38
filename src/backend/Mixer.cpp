/*
 * Turns the voices the engine reports into clipped stereo for the device, in two steps that meet
 * in playing_. setVoices pairs each incoming voice with a sound already playing, so that sound
 * keeps its own position, and mix reads the clips on from there, resampled to the device rate. The
 * gains carried by the voices have the form spatialGain returns. Both steps rewrite playing_, so
 * they must not run at the same time.
 */
#include "backend/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/MathUtil.h"

namespace backend {

namespace math = engine::math;

namespace {
// A voice whose mixer clock is this close to the engine's is the same sound playing on.
constexpr double kSameSoundSeconds = 0.25;
}  // namespace

StereoGain spatialGain(const engine::AudioVoice& v, const ListenerPose& listener) {
    const float blend = listener.present ? math::clamp01(v.spatialBlend) : 0.0f;
    float fade = 1, pan = 0;
    if (blend > 0) {
        const engine::Vec3 local =
            engine::Quat::inverse(listener.rotation) * (v.position - listener.position);
        const float d = local.magnitude();
        // hi is never below lo, so the division further down runs only when hi - lo is above zero.
        // With a range of 2 to 10, a sound at 4 gets 1 - 2/8 = 0.75.
        const float lo = std::max(v.minDistance, 0.0f);
        const float hi = std::max(v.maxDistance, lo);
        if (d >= hi) {
            // When both distances are equal, a sound exactly on that radius still plays in full.
            fade = d > lo ? 0.0f : 1.0f;
        } else if (d > lo) {
            fade = 1 - (d - lo) / (hi - lo);
        }
        // A sound on top of the listener has no direction, so it stays centred.
        pan = d > 1e-4f ? math::clamp(local.x / d, -1.0f, 1.0f) : 0.0f;
    }
    // Centre plays full in both ears; a sound hard right is silent on the left.
    const float placedLeft = fade * std::min(1.0f, 1 - pan);
    const float placedRight = fade * std::min(1.0f, 1 + pan);
    // Hard right, unfaded and at blend 0.5, the left ear gets half the volume and the right ear
    // all of it.
    return {v.volume * math::lerpUnclamped(1, placedLeft, blend),
            v.volume * math::lerpUnclamped(1, placedRight, blend)};
}

void Mixer::setVoices(const std::vector<MixVoice>& voices) {
    // An old sound can be claimed once per call, so two equal voices from one source keep separate
    // positions.
    for (Playing& p : playing_) p.claimed = false;
    std::vector<Playing> next;
    next.reserve(voices.size());
    for (const MixVoice& v : voices) {
        // mix uses the clip without a null check, so voices without one must stop here.
        if (!v.clip) continue;
        const double length = v.clip->lengthSeconds();
        Playing* match = nullptr;
        for (Playing& p : playing_) {
            if (p.claimed || p.voice.source != v.source || p.voice.clip != v.clip ||
                p.voice.oneShot != v.oneShot)
                continue;
            double apart = std::fabs(p.position - v.time);
            // Measures the short way round the loop: in a 2 s clip, 1.95 and 0.05 are 0.1 apart,
            // not 1.9.
            if (v.loop && length > 0) apart = std::min(apart, length - apart);
            if (apart <= kSameSoundSeconds) {
                match = &p;
                break;
            }
        }
        if (match) {
            match->claimed = true;
            // Position, last gain and the done flag carry over, so a finished sound does not start
            // again while its voice is still listed.
            Playing kept = *match;
            kept.voice = v;
            next.push_back(std::move(kept));
        } else {
            Playing fresh;
            fresh.voice = v;
            fresh.position = v.time;
            fresh.gain = v.gain;
            next.push_back(std::move(fresh));
        }
    }
    playing_ = std::move(next);
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    if (frames <= 0) return;
    for (Playing& p : playing_) {
        const StereoGain from = p.gain, to = p.voice.gain;
        // Stored before the skip below, so a held sound resumes at its latest gain.
        p.gain = to;
        if (p.done || p.voice.pitch <= 0) continue;  // a pitch of 0 holds the sound, silent
        const std::vector<float>& s = p.voice.clip->samples();
        const auto n = static_cast<double>(s.size());
        if (s.empty()) continue;
        const double clipRate = p.voice.clip->sampleRate();
        double pos = p.position * clipRate;
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device moves
        // 0.5.
        const double step = p.voice.pitch * clipRate / rate_;
        for (int f = 0; f < frames; ++f) {
            if (pos >= n) {
                if (!p.voice.loop) {
                    p.done = true;
                    break;
                }
                // Keeps the fraction past the end, so loops do not drift.
                pos = std::fmod(pos, n);
            }
            const auto i = static_cast<std::size_t>(pos);
            // The last sample blends into the first when looping and into itself otherwise, which
            // keeps the read in range.
            const std::size_t j = i + 1 < s.size() ? i + 1 : (p.voice.loop ? 0 : i);
            const float frac = static_cast<float>(pos - static_cast<double>(i));
            const float sample = s[i] + (s[j] - s[i]) * frac;
            // Gains glide across the buffer, so a sound moving past never clicks.
            const float t = static_cast<float>(f) / static_cast<float>(frames);
            out[2 * f] += sample * (from.left + (to.left - from.left) * t);
            out[2 * f + 1] += sample * (from.right + (to.right - from.right) * t);
            pos += step;
        }
        p.position = pos / clipRate;
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int Mixer::playingCount() const {
    return static_cast<int>(
        std::count_if(playing_.begin(), playing_.end(), [](const Playing& p) { return !p.done; }));
}

}  // namespace backend
