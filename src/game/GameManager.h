#pragma once
// Carries the player through the doors: one object ("__GameManager") that outlives
// scene loads, remembers where the player left the outdoor scene and, after every
// load, puts the player at the matching spot (back in front of the door used, or at
// the spawn point of the house entered) and sets its own music volume.

#include <memory>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/HouseTypesEnum.h"

namespace engine {
template <class T>
class Reflector;
class AudioClip;
class Transform;
struct ActiveScene;
}  // namespace engine

class GameManager : public engine::Component {
public:
    // Where the player reappears in the outdoor scene (world frame).
    engine::Vec3 LastDoor;
    // The player's facing on reappearing in the outdoor scene.
    engine::Quat PlayerRotation;
    // Where the player is placed in the house scene, one per house type.
    engine::Ref<engine::Transform> BigHouseSpawn;
    engine::Ref<engine::Transform> MedHouseSpawn;
    engine::Ref<engine::Transform> SmallHouseSpawn;
    // The house type of the last house door used.
    HouseTypesEnum HouseTypeTarget = HouseTypesEnum::BigHouse;
    // Kept for scenes that set them; nothing places the player there yet.
    engine::Ref<engine::Transform> TempleSpawn;
    engine::Ref<engine::Transform> PyramidSpawn;
    std::shared_ptr<engine::AudioClip> TempleMusic;
    std::shared_ptr<engine::AudioClip> MainMusic;

    // The first manager makes itself outlive scene loads, listens for them and brings
    // up the outdoor scene unless it is already there. A manager that starts while
    // another one is kept (its own scene was loaded again) removes its object and does
    // nothing else.
    void start() override;
    // Stops listening for scene loads.
    void onDestroy() override;

    static void reflect(engine::Reflector<GameManager>& r);

private:
    bool anotherIsKept() const;
    void onSceneLoaded(const engine::ActiveScene& scene);
    void setVolume(float volume);
    engine::Transform* houseSpawn() const;

    int loadedCallback_ = 0;
};
