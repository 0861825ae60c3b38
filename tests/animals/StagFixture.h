#pragma once
// A stag and the player it goes for, on flat nothing: the player at the origin, the stag
// `distance` metres north of it facing north (away from the player). Neither has a body,
// so only the stag moves the stag. The game's statics start as at launch, at level 1.

#include <string>

#include "common/SimFixture.h"

namespace engine {
class Animation;
class SceneObject;
}  // namespace engine
class FPSPlayer;
class stag_AI;

namespace testing_support {

struct Stag {
    stag_AI* ai = nullptr;
    engine::SceneObject* object = nullptr;
    engine::SceneObject* muzzle = nullptr;
    engine::Animation* anim = nullptr;
    engine::SceneObject* playerObject = nullptr;
    FPSPlayer* player = nullptr;

    // From the stag to the player now.
    float distance() const;
    // The one clip playing; "" for none, "several" for more than one.
    std::string clip() const;
};

class StagFixture : public SimFixture {
protected:
    // The references a stag must have, as scene fields.
    static constexpr const char* kWired =
        R"("muzzle": {"ref": "muzzle"}, "player": [{"ref": "player"}],
           "playerDamage": {"ref": "player", "component": "FPSPlayer"})";

    StagFixture();

    // The scene as text: the stag_AI gets `stagFields`; `animation` gives the stag its
    // Animation with the four clips.
    static std::string stagScene(float distance, const std::string& stagFields = kWired,
                                 bool animation = true);
    // Loads stagScene(distance) afresh (a failure fails the test) and shows the attack
    // effect, so that a stag which should put it out has to.
    Stag loadStag(float distance);
};

}  // namespace testing_support
