#pragma once
// A trigger volume in front of a door. The first time the player walks in it plays the
// fade, tells the game manager where the player must reappear on coming back outdoors
// (and which house they go into), and a second later loads the door's scene.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/HouseTypesEnum.h"

namespace engine {
template <class T>
class Reflector;
class Animator;
class Collider;
}  // namespace engine

class GameManager;

class Door_SceneChange : public engine::Component {
public:
    // Plays the fade when its trigger "Fade" is set.
    engine::Ref<engine::Animator> _animator;
    // Build index of the scene this door loads.
    int level_id = 0;
    // The door has not fired yet; each door fires once.
    bool canFade = true;
    // Where the return position is recorded; found at start.
    engine::Ref<GameManager> gameManager;
    // The house this door leads into (for doors tagged "House").
    HouseTypesEnum HouseType = HouseTypesEnum::BigHouse;

    // Finds the game manager by its object name "__GameManager".
    void start() override;
    // The player walking in fires the door, once.
    void onTriggerEnter(engine::Collider& other) override;
    // Waits one second of scaled time, then loads level_id.
    engine::Routine PlayOneShot();

    static void reflect(engine::Reflector<Door_SceneChange>& r);
};
