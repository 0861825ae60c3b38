#pragma once
// Procedural poses: the game only names clips ("run", "attack", "death") and sets
// animator flags; the renderer turns those into a few joint angles, so animals move
// without any keyframes.

#include <string_view>
#include <vector>

#include "backend/ComposedMesh.h"
#include "backend/Mat4.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

namespace backend {

enum class ClipKind { None, Idle, Walk, Run, Attack, Death };

// What a clip or parameter name means for the pose, by the words in it ("Run Fast" is
// a run, "die_front" a death); None for names that move nothing.
ClipKind classifyClip(std::string_view name);

// One playing clip as the pose sees it.
struct ClipSample {
    ClipKind kind = ClipKind::None;
    float normalizedTime = 0;  // 0..1 through the clip
    float weight = 1;
};

struct Pose {
    float legSwingDeg = 0;  // front-left and back-right swing forward by this, the others back
    float breathe = 0;      // the body's extra height, as a fraction
    float headLunge = 0;    // unit-box units the head moves forward
    float tipDeg = 0;       // the whole mesh rolls onto its side (a fallen animal)
    float rotorDeg = 0;
};

// The blend of the given clips, each by its weight.
Pose poseFromClips(const std::vector<ClipSample>& clips);

// A part's matrix inside the mesh's unit box under the pose (tip-over included).
Mat4 posedPart(const MeshPart& part, const Pose& pose);

// Per object memory that a single frame cannot give: a fallen animal stays down after
// its death clip ends, and an animator trigger plays its pose for a moment.
class PoseTracker {
public:
    // This frame's pose of an object from its Animation and Animator (either may be null).
    // time is game seconds, for trigger poses and rotors.
    Pose poseOf(engine::Animation* animation, const engine::Animator* animator, double time);
    // Forgets objects not asked about since the last call (destroyed ones).
    void endFrame();

private:
    struct Memo {
        bool fallen = false;
        int attackCount = 0;
        double attackStart = -1;
        int deathCount = 0;
        bool seen = false;
    };
    std::vector<std::pair<const void*, Memo>> memos_;
    Memo& memo(const void* key);
};

}  // namespace backend
