/*
 * Writes a two-object scene as JSON text, loads it into the test world and gathers pointers to the
 * player, the stag and the stag's parts into a Stag. The constructor registers the component types
 * and installs the weapon services first, since scene text names its components by type. A Stag
 * owns nothing: its pointers lead into the loaded world, and its methods read the live state
 * there, so their answers change as the test steps the game.
 */
#include "animals/StagFixture.h"

#include "animals/AnimalsModule.h"
#include "animals/stag_AI.h"
#include "engine/anim/Animation.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/mainmenu.h"
#include "kit/FPSPlayer.h"
#include "weapons/WeaponsModule.h"

namespace testing_support {

float Stag::distance() const {
    return engine::Vec3::distance(object->transform().position(),
                                  playerObject->transform().position());
}

std::string Stag::clip() const {
    std::string playing;
    // The second playing clip ends the search, so a test expecting one clip name also fails when
    // two clips overlap.
    for (engine::AnimationState* s : anim->states()) {
        if (!anim->isPlaying(s->name())) continue;
        if (!playing.empty()) return "several";
        playing = s->name();
    }
    return playing;
}

StagFixture::StagFixture() {
    registerWeaponsTypes();
    registerAnimalsTypes();
    installWeaponsServices(rt());
    mainmenu::currentlevel = 1;
}

std::string StagFixture::stagScene(float distance, const std::string& stagFields, bool animation) {
    const std::string anim = R"({"type": "Animation", "fields": {"playAutomatically": false,
        "clips": [{"name": "MG_IDLE", "wrapMode": "Loop"}, {"name": "MR_Run", "wrapMode": "Loop"},
                  {"name": "MRG_FireReady_squat", "wrapMode": "Loop"}, {"name": "death"}]}},)";
    // The player is object 0 and the stag object 1. The Animation text carries its own trailing
    // comma, so leaving it out still gives valid JSON and moves stag_AI from component 1 to 0.
    return R"({"name": "t", "objects": [
      {"id": "player", "name": "_First Person Controller", "tag": "Player",
       "components": [{"type": "FPSPlayer"}]},
      {"id": "stag", "name": "Stag", "tag": "Flesh",
       "transform": {"position": [0, 0, )" +
           engine::formatGeneral(distance) + R"(]}, "components": [)" + (animation ? anim : "") +
           R"({"type": "stag_AI", "fields": {)" + stagFields + R"(}}],
       "children": [{"id": "muzzle", "name": "Muzzle"}]}]})";
}

Stag StagFixture::loadStag(float distance) {
    Stag s;
    const engine::DataResult error = loadSceneText(stagScene(distance));
    EXPECT_TRUE(error.ok()) << error.text();
    // EXPECT does not stop the function, so a failed load returns here with every pointer still
    // null.
    if (!error.ok()) return s;
    s.object = world().find("Stag");
    s.ai = s.object->getComponent<stag_AI>();
    s.anim = s.object->getComponent<engine::Animation>();
    s.muzzle = s.ai->muzzle.get();
    s.playerObject = world().find("_First Person Controller");
    s.player = s.playerObject->getComponent<FPSPlayer>();
    s.muzzle->setActive(true);
    return s;
}

}  // namespace testing_support
