#pragma once
// The hunted stag: it stands idle until the player first pulls the trigger, then runs
// straight at a player who comes near (or, once hit, from any distance), attacks at
// close range, hurting the player every frame, and falls and is removed after its
// second hit. It only reads its hit count: the kill rules raise it. It moves by setting
// its transform (no forces, no path finding).

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/scene/Ref.h"
#include "kit/ShotTarget.h"

namespace engine {
template <class T>
class Reflector;
}  // namespace engine

class FPSPlayer;

class stag_AI : public ShotTarget {
public:
    // At this distance or more a stag that has not been hit takes no notice of the player.
    static constexpr float kAlertDistance = 35;
    // This close or closer it stops and attacks.
    static constexpr float kAttackDistance = 20;
    // After its second hit it lies this long (game time) before it is removed.
    static constexpr float kRemoveAfterSeconds = 2.1f;
    // Hit points an attack takes from the player every frame (not every second, so a
    // faster frame rate hurts more): from level kHardFromLevel up, and in every other
    // level, the challenge hunt's included.
    static constexpr int kHardFromLevel = 4;
    static constexpr float kHardDamagePerFrame = 0.05f;
    static constexpr float kEasyDamagePerFrame = 0.003f;
    // Every stag runs at this, whatever the scene says.
    static constexpr float kSpeed = 4;

    // Element 0 is the player; any others are not used. The scene must give one.
    std::vector<engine::Ref<engine::SceneObject>> player;
    // Takes the attack's damage. The scene must set it.
    engine::Ref<FPSPlayer> playerDamage;
    // Metres per second when running; kSpeed from creation on.
    float speed = kSpeed;
    // The distance to the player at the start of this frame, before the stag moved.
    float distance4 = 0;

    ShotTargetKind kind() const override { return ShotTargetKind::Stag; }

    // Puts the attack effect out and starts unhurt, at kSpeed.
    void awake() override;
    // Waiting, idle, running, attacking or dying, by the trigger, the hits and distance4.
    void update() override;

    static void reflect(engine::Reflector<stag_AI>& r);

private:
    enum class Clip { Idle, Run, Attack, Death, Count };

    void play(Clip clip);
    void showMuzzle(bool shown);
    void report(const std::string& what);

    std::vector<std::string> reported_;
    // The stag's Animation and its four clips, found once rather than every frame, and
    // again only if that Animation goes.
    engine::Ref<engine::Animation> anim_;
    engine::Animation::ClipHandle clips_[static_cast<int>(Clip::Count)];
};
