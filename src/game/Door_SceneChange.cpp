#include "game/Door_SceneChange.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/io/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameCodec.h"
#include "game/GameManager.h"
#include "game/GameScenes.h"

namespace {

constexpr std::string_view kGameManagerName = "__GameManager";
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kHouseTag = "House";
// Only the outdoor scene (the menu's build index) has a way back to remember.
constexpr int kOutdoorSceneIndex = kMenuSceneIndex;
// The player comes back out this far in front of the door, clear of its trigger.
constexpr float kReturnDistance = 2;
// Long enough for the fade to cover the scene change.
constexpr float kLoadDelaySeconds = 1;

}  // namespace

void Door_SceneChange::start() {
    engine::SceneObject* holder = world().find(kGameManagerName);
    gameManager = holder ? holder->getComponent<GameManager>() : nullptr;
}

void Door_SceneChange::onTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().compareTag(kPlayerTag) || !canFade) return;
    canFade = false;
    if (_animator) _animator->setTrigger("Fade");
    if (engine::Scenes::active().index == kOutdoorSceneIndex) {
        // Outdoors the way back must be kept; with nobody to keep it the door only fades.
        GameManager* manager = gameManager.get();
        if (!manager) return;
        const engine::Vec3 p = transform().position() + kReturnDistance * transform().forward();
        manager->LastDoor = {p.x, other.transform().position().y, p.z};
        manager->PlayerRotation = transform().rotation();
        if (compareTag(kHouseTag)) manager->HouseTypeTarget = HouseType;
    }
    startRoutine(PlayOneShot());
}

engine::Routine Door_SceneChange::PlayOneShot() {
    co_await engine::waitSeconds(kLoadDelaySeconds);
    engine::Scenes::load(level_id);
}

void Door_SceneChange::reflect(engine::Reflector<Door_SceneChange>& r) {
    r.field("_animator", &Door_SceneChange::_animator)
        .field("level_id", &Door_SceneChange::level_id)
        .field("canFade", &Door_SceneChange::canFade)
        .field("gameManager", &Door_SceneChange::gameManager)
        .field("HouseType", &Door_SceneChange::HouseType)
        .required("_animator");
}
