/*
 * Turns clip names, clip times and animator parameters into a handful of joint values, and those
 * into a matrix for each mesh part. PoseTracker gathers the clips and triggers active this frame,
 * sorts them into kinds by name, adds what it remembers about the object and has poseFromClips sum
 * them into one Pose. posedPart then applies that Pose to one part at a time. The tracker's memory
 * lasts only while an object is asked about between endFrame calls.
 */
#include "backend/Pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/MathUtil.h"

namespace backend {

using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kTau = 2 * engine::math::kPi;
// Peaks at full weight: degrees for the legs, a fraction of the height for breathing, unit-box
// units for the lunge.
constexpr float kRunSwingDeg = 35;
constexpr float kWalkSwingDeg = 18;
constexpr float kBreathe = 0.03f;
constexpr float kLunge = 0.12f;
constexpr float kAttackSeconds = 0.5f;  // how long a trigger's lunge lasts
constexpr float kFlank = 0.12f;

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Matches parts of words, so "galloping" counts as "gallop". The words must be lower case, as the
// name has been lowered.
bool hasAny(const std::string& s, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return s.find(w) != std::string::npos; });
}

}  // namespace

ClipKind classifyClip(std::string_view name) {
    const std::string s = lower(name);
    // Death first: "fall" and "dead run" both mean lying down.
    if (hasAny(s, {"death", "die", "dead", "fall", "kill"})) return ClipKind::Death;
    // The order of the tests decides mixed names: "Run And Bite" is an attack because this list
    // comes before the run list.
    if (hasAny(s, {"attack", "bite", "charge", "lunge", "strike", "hit", "maul"}))
        return ClipKind::Attack;
    if (hasAny(s, {"run", "gallop", "sprint", "flee"})) return ClipKind::Run;
    if (hasAny(s, {"walk", "trot", "move"})) return ClipKind::Walk;
    if (hasAny(s, {"idle", "eat", "graze", "stand", "breath", "look", "rest"}))
        return ClipKind::Idle;
    return ClipKind::None;
}

// Contributions add up and the weights are not normalised. Run and walk at weight 0.5 each, a
// quarter of the way through, give 17.5 + 9 = 26.5 degrees.
Pose poseFromClips(const std::vector<ClipSample>& clips) {
    Pose p;
    for (const ClipSample& c : clips) {
        const float w = engine::math::clamp01(c.weight);
        // Clamped rather than wrapped: a time past 1 poses as the end of the clip.
        const float t = engine::math::clamp01(c.normalizedTime);
        switch (c.kind) {
            case ClipKind::Run:
                p.legSwingDeg += w * kRunSwingDeg * std::sin(kTau * t);
                break;
            case ClipKind::Walk:
                p.legSwingDeg += w * kWalkSwingDeg * std::sin(kTau * t);
                break;
            case ClipKind::Idle:
                p.breathe += w * kBreathe * std::sin(kTau * t);
                break;
            case ClipKind::Attack:
                // Half a sine wave, so the head is furthest out at the middle and back in place at
                // the end.
                p.headLunge += w * kLunge * std::sin(engine::math::kPi * t);
                break;
            // Most of the fall happens early, then it lies still for the rest of the clip.
            case ClipKind::Death:
                p.tipDeg += w * 90 * engine::math::smoothStep(0, 1, t / 0.6f);
                break;
            case ClipKind::None:
                break;
        }
    }
    // Two full death clips would add up to 180 degrees and turn the animal onto its back.
    p.tipDeg = std::min(p.tipDeg, 90.0f);
    return p;
}

Mat4 posedPart(const MeshPart& part, const Pose& pose) {
    const Vec3 unit = engine::MeshRenderer::unitSize(part.shape);
    // Divides out the primitive's own size: a part 1 high made from a shape 2 high is scaled by
    // 0.5. A flat axis has no extent to divide by and uses 1.
    const Vec3 size{part.size.x / (unit.x > 0 ? unit.x : 1),
                    part.size.y / (unit.y > 0 ? unit.y : 1),
                    part.size.z / (unit.z > 0 ? unit.z : 1)};
    Vec3 centre = part.centre;
    Vec3 scale = size;
    Quat rotation = part.rotation;
    Mat4 joint = Mat4::identity();
    switch (part.role) {
        case PartRole::Body:
            scale.y *= 1 + pose.breathe;
            break;
        case PartRole::Head:
            centre.z += pose.headLunge;
            break;
        case PartRole::LegFrontLeft:
        case PartRole::LegBackRight:
        case PartRole::LegFrontRight:
        case PartRole::LegBackLeft: {
            const bool forward =
                part.role == PartRole::LegFrontLeft || part.role == PartRole::LegBackRight;
            // Legs turn about the hip at their top, so the hoof sweeps and the hip stays put.
            const Vec3 hip{part.centre.x, part.centre.y + part.size.y * 0.5f, part.centre.z};
            // Diagonal pairs get opposite signs. A negative turn about x carries the hoof towards
            // +z, the way the head lunges.
            const float angle = forward ? -pose.legSwingDeg : pose.legSwingDeg;
            // Read from the right: move the hip to the origin, turn, move it back.
            joint = Mat4::translation(hip) * Mat4::rotation(Quat::euler(angle, 0, 0)) *
                    Mat4::translation(-hip);
            break;
        }
        case PartRole::Rotor:
            // The spin multiplies from the left, so it turns about the mesh's upright axis after
            // the part's own tilt.
            rotation = Quat::euler(0, pose.rotorDeg, 0) * rotation;
            break;
        case PartRole::Fixed:
            break;
    }
    Mat4 whole = Mat4::identity();
    if (pose.tipDeg != 0) {
        // Roll about the forward axis through the ground under the flank it falls onto
        // (a typical half body width out), so it ends lying on the ground, not in it.
        const Vec3 edge{kFlank, -0.5f, 0};
        // At 90 degrees the top of the centre line, (0, 0.5), lands at (1.12, -0.38), which is
        // 0.12 above the ground at -0.5.
        whole = Mat4::translation(edge) * Mat4::rotation(Quat::euler(0, 0, -pose.tipDeg)) *
                Mat4::translation(-edge);
    }
    // The tip-over is outermost, so swung legs fall together with the body.
    return whole * joint * Mat4::trs(centre, rotation, scale);
}

// The reference points into a vector that may move when it grows, so don't hold it across another
// call.
PoseTracker::Memo& PoseTracker::memo(const void* key) {
    for (auto& [k, m] : memos_)
        if (k == key) return m;
    memos_.push_back({key, Memo{}});
    return memos_.back().second;
}

Pose PoseTracker::poseOf(engine::Animation* animation, const engine::Animator* animator,
                         double time) {
    std::vector<ClipSample> clips;
    // The Animation is the key when there is one, else the Animator. With neither there is no
    // memory, and only the rotor angle is set.
    const void* key = animation ? static_cast<const void*>(animation) : animator;
    Memo* m = key ? &memo(key) : nullptr;
    if (m) m->seen = true;
    if (animation) {
        for (engine::AnimationState* s : animation->states()) {
            if (!s->enabled() || s->weight() <= 0) continue;
            const ClipKind kind = classifyClip(s->name());
            clips.push_back({kind, s->normalizedTime(), s->weight()});
            // Counts as fallen from halfway through; a death clip played again from the start
            // clears it.
            if (kind == ClipKind::Death && m) m->fallen = s->normalizedTime() >= 0.5f;
        }
    }
    if (animator) {
        // Only declared parameters are read: reading one of another kind would be
        // logged, so flags are read as bools and attacks and deaths as triggers.
        for (const std::string& name : animator->parameters) {
            const ClipKind kind = classifyClip(name);
            if (kind == ClipKind::Run || kind == ClipKind::Walk) {
                if (animator->getBool(name)) {
                    // One stride takes 0.8 s: at time 1.0 the remainder 0.2 gives 0.25, the peak
                    // of the swing.
                    clips.push_back({kind, static_cast<float>(std::fmod(time, 0.8) / 0.8), 1});
                }
            } else if (kind == ClipKind::Attack && m) {
                const int n = animator->triggerCount(name);
                // A changed count means the trigger fired since the last look. Counts start at 0,
                // so one fired before the object was first posed also plays.
                if (n != m->attackCount) {
                    m->attackCount = n;
                    m->attackStart = time;
                }
            } else if (kind == ClipKind::Death && m) {
                const int n = animator->triggerCount(name);
                if (n != m->deathCount) {
                    m->deathCount = n;
                    m->fallen = true;
                }
            }
        }
        // A negative start means no attack yet. At 0.2 s in, the lunge is at 0.4 of its course.
        if (m && m->attackStart >= 0 && time - m->attackStart < kAttackSeconds) {
            clips.push_back({ClipKind::Attack,
                             static_cast<float>((time - m->attackStart) / kAttackSeconds), 1});
        }
    }
    // A death clip that has ended leaves the animal down until something else plays.
    if (m && m->fallen) {
        const bool otherClip = std::any_of(clips.begin(), clips.end(), [](const ClipSample& c) {
            return c.kind != ClipKind::Death && c.kind != ClipKind::None;
        });
        const bool deathClip = std::any_of(clips.begin(), clips.end(), [](const ClipSample& c) {
            return c.kind == ClipKind::Death;
        });
        // Only an object with an Animation gets up this way. Otherwise a finished fall is held by
        // a death sample at its end, while a death clip still listed poses itself.
        if (otherClip && !deathClip && animation)
            m->fallen = false;
        else if (!deathClip)
            clips.push_back({ClipKind::Death, 1, 1});
    }
    Pose p = poseFromClips(clips);
    // Four turns a second. The remainder is taken in double, before narrowing, so the angle stays
    // fine-grained late in a long game.
    p.rotorDeg = static_cast<float>(std::fmod(time * 1440.0, 360.0));
    return p;
}

void PoseTracker::endFrame() {
    // Erase first, then clear the marks; the other order would forget every object. Call it after
    // all of the frame's poseOf calls.
    std::erase_if(memos_, [](const auto& e) { return !e.second.seen; });
    for (auto& [k, m] : memos_) m.seen = false;
}

}  // namespace backend
