/*
 * Registers the types first, then attaches the shipped game and the weapons' services, so that
 * loadHunt() only has to load the scene; the other helpers sift the world and the log.
 */
#include "autoplay/HuntGameFixture.h"

#include "animals/AnimalsModule.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/GameScenes.h"
#include "game/GameSettings.h"
#include "weapons/WeaponsModule.h"

namespace testing_support {

HuntGameFixture::HuntGameFixture() {
    engine::registerPhysicsTypes();
    if (!rt().service<engine::PhysicsWorld>()) engine::installPhysicsServices(rt());
    registerWeaponsTypes();
    registerAnimalsTypes();
    // A fixed seed repeats the same random draws in every run.
    engine::Random::seed(1);
    const auto attached = attachShippedGame(rt());
    EXPECT_TRUE(attached.ok()) << attached.text();
    installWeaponsServices(rt());
}

engine::DataResult HuntGameFixture::loadHunt() { return rt().scenes().loadNow(kHuntingSceneIndex); }

std::vector<engine::SceneObject*> HuntGameFixture::livingAnimals() {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* o : world().findObjectsWithTag("Flesh"))
        if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

std::vector<std::string> HuntGameFixture::complaints() const {
    std::vector<std::string> out;
    // Lines of digits alone are skipped, and empty ones too: "3" is left out, "3 missing" would be
    // kept.
    for (const std::string& line : log().lines())
        if (line.find_first_not_of("0123456789") != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace testing_support
