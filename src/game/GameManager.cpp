#include "game/GameManager.h"

#include <string_view>

#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameCodec.h"
#include "game/GameScenes.h"

namespace {

constexpr std::string_view kPlayerName = "_First Person Controller";
// The doors lead between the outdoor scene and the house interior, which sit at the
// build indices of the menu and the hunting scene.
constexpr int kOutdoorSceneIndex = kMenuSceneIndex;
constexpr int kHouseSceneIndex = kHuntingSceneIndex;
// Indoors the music is kept low, outdoors it carries.
constexpr float kHouseVolume = 0.3f;
constexpr float kOutdoorVolume = 0.7f;

// Survives scene loads and is not on its way out.
bool kept(const engine::SceneObject& object) {
    const engine::SceneObject* root = &object;
    while (const engine::SceneObject* parent = root->parentObject()) root = parent;
    return root->persistent() && !object.destroyPending();
}

}  // namespace

void GameManager::start() {
    if (anotherIsKept()) {
        // The scene this manager is authored in was loaded again. The kept manager holds
        // the way back through the doors; this copy must not reload the scene (that would
        // loop for ever), and it goes quiet and out of the doors' sight at once rather
        // than at the end of the frame.
        sceneObject().setActive(false);
        world().destroy(sceneObject());
        return;
    }
    sceneObject().markPersistent();
    // The handle guards the callback should the scene manager call it after we are gone.
    loadedCallback_ = engine::Scenes::onLoaded(
        [self = engine::Ref<GameManager>(this)](const engine::ActiveScene& scene) {
            if (self) self->onSceneLoaded(scene);
        });
    if (engine::Scenes::active().index != kOutdoorSceneIndex)
        engine::Scenes::load(kOutdoorSceneIndex);
}

void GameManager::onDestroy() {
    if (loadedCallback_ != 0) engine::Scenes::removeOnLoaded(loadedCallback_);
    loadedCallback_ = 0;
}

bool GameManager::anotherIsKept() const {
    for (const GameManager* other : world().findObjectsOfType<GameManager>())
        if (other != this && kept(other->sceneObject())) return true;
    return false;
}

void GameManager::onSceneLoaded(const engine::ActiveScene& scene) {
    engine::SceneObject* player = world().find(kPlayerName);
    if (scene.index == kHouseSceneIndex) {
        setVolume(kHouseVolume);
        engine::Transform* spawn = houseSpawn();
        if (player && spawn) player->transform().setPosition(spawn->position());
    } else if (scene.index == kOutdoorSceneIndex) {
        // Without a player there is nobody to bring back, and the music stays as it was.
        if (!player) return;
        player->transform().setRotation(PlayerRotation);
        player->transform().setPosition(LastDoor);
        setVolume(kOutdoorVolume);
    }
}

void GameManager::setVolume(float volume) {
    if (auto* source = getComponent<engine::AudioSource>()) source->setVolume(volume);
}

// A house type with no spawn point of its own, or a spawn point that is unset or gone,
// leaves the player where the house scene put them.
engine::Transform* GameManager::houseSpawn() const {
    switch (HouseTypeTarget) {
        case HouseTypesEnum::BigHouse:
            return BigHouseSpawn.get();
        case HouseTypesEnum::MedHouse:
            return MedHouseSpawn.get();
        case HouseTypesEnum::SmallHouse:
            return SmallHouseSpawn.get();
    }
    return nullptr;
}

void GameManager::reflect(engine::Reflector<GameManager>& r) {
    r.field("LastDoor", &GameManager::LastDoor)
        .field("PlayerRotation", &GameManager::PlayerRotation)
        .field("BigHouseSpawn", &GameManager::BigHouseSpawn)
        .field("MedHouseSpawn", &GameManager::MedHouseSpawn)
        .field("SmallHouseSpawn", &GameManager::SmallHouseSpawn)
        .field("HouseTypeTarget", &GameManager::HouseTypeTarget)
        .field("TempleSpawn", &GameManager::TempleSpawn)
        .field("PyramidSpawn", &GameManager::PyramidSpawn)
        .field("TempleMusic", &GameManager::TempleMusic)
        .field("MainMusic", &GameManager::MainMusic);
}
