// A stag must be told whom to go for, whom to hurt and what to show when it attacks: a
// scene that leaves any of these out does not load, and says which stag and which field.
// The animal prefabs leave the player to where they are placed.

#include <gtest/gtest.h>

#include <string>

#include "animals/StagFixture.h"
#include "animals/stag_AI.h"
#include "engine/anim/Animation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "kit/FPSPlayer.h"

namespace {

class StagSceneTest : public testing_support::StagFixture {};

// One piece of JSON for each reference stag_AI needs, kept apart so that a case can leave one out
// or put a spoilt one in its place.
constexpr const char* kMuzzle = R"("muzzle": {"ref": "muzzle"})";
constexpr const char* kPlayer = R"("player": [{"ref": "player"}])";
constexpr const char* kDamage = R"("playerDamage": {"ref": "player", "component": "FPSPlayer"})";

// Puts ", " before each part once something has been written, so two parts give "a, b" with no
// stray comma to break the JSON object they are pasted into.
std::string join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// Each row leaves out or spoils one thing in a scene that is otherwise complete, so the error can
// only come from that. The load at the end, with nothing left out, shows that the rows fail for
// their own reason and not for a fault in the shared scene text.
TEST_F(StagSceneTest, AStagWithoutItsReferencesIsAFaultNamingItAndTheField) {
    struct Case {
        const char* what;
        std::string fields;
        bool animation;
        const char* path;
        const char* message;
    };
    // The paths follow from the layout of stagScene: the player is /objects/0, the stag
    // /objects/1, and stag_AI is component 1 behind the Animation. A reference that is absent or
    // null is reported at the component, while one that is present with a wrong value is reported
    // at the field itself. Without an Animation the fault belongs to the whole object, so that
    // path stops at /objects/1.
    const Case cases[] = {
        {"no player", join({kMuzzle, kDamage}), true, "/objects/1/components/1",
         "object 'Stag': stag_AI needs 'player' set"},
        {"a null player", join({kMuzzle, kDamage, R"("player": null)"}), true,
         "/objects/1/components/1", "object 'Stag': stag_AI needs 'player' set"},
        {"an empty player list", join({kMuzzle, kDamage, R"("player": [])"}), true,
         "/objects/1/components/1/fields/player", "must hold the player as its first element"},
        {"no playerDamage", join({kMuzzle, kPlayer}), true, "/objects/1/components/1",
         "object 'Stag': stag_AI needs 'playerDamage' set"},
        {"a null playerDamage", join({kMuzzle, kPlayer, R"("playerDamage": null)"}), true,
         "/objects/1/components/1", "object 'Stag': stag_AI needs 'playerDamage' set"},
        {"a playerDamage that is no player",
         join({kMuzzle, kPlayer, R"("playerDamage": {"ref": "muzzle"})"}), true,
         "/objects/1/components/1/fields/playerDamage", "FPSPlayer"},
        {"no muzzle", join({kPlayer, kDamage}), true, "/objects/1/components/1",
         "object 'Stag': stag_AI needs 'muzzle' set"},
        {"no Animation to play its clips", join({kMuzzle, kPlayer, kDamage}), false, "/objects/1",
         "object 'Stag': stag_AI needs an Animation on the same object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::DataResult err =
            loadSceneText(stagScene(50, c.fields, c.animation), "stags.json");
        ASSERT_FALSE(err.ok());
        EXPECT_EQ(err.error().jsonPath, c.path) << err.text();
        // The message is searched for a part, not compared whole, so a row can give as little as
        // the type name "FPSPlayer".
        EXPECT_NE(err.error().message.find(c.message), std::string::npos) << err.text();
        // A refused scene leaves nothing behind, not even the player, whose own entry is sound and
        // comes before the stag's.
        EXPECT_TRUE(world().objects().empty());
    }
    // All of them set, it loads.
    EXPECT_TRUE(loadSceneText(stagScene(50, join({kMuzzle, kPlayer, kDamage}))).ok());
}

// Loads each prefab twice: first placed bare, which must fail for want of a player, then with the
// player's references given as overrides, which must load and be wired to this scene's objects.
TEST_F(StagSceneTest, EveryAnimalPrefabIsAStagOnceItsPlacementNamesThePlayer) {
    const char* kinds[] = {"stag", "boar",       "wolf",     "gazelle",
                           "bear", "rhinoceros", "elephant", "lion"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        const std::string player = R"({"id": "player", "name": "_First Person Controller",
            "tag": "Player", "components": [{"type": "FPSPlayer"}]})";
        // Placed as it is, it has no player to go for: the prefab's stag_AI is named, and
        // where it was placed.
        const engine::DataResult err = loadSceneText(
            R"({"objects": [)" + player + R"(, {"prefab": ")" + kind + R"(", "name": "Placed"}]})");
        ASSERT_FALSE(err.ok());
        // The file named is the prefab's, where the stag_AI is written. The scene that placed it
        // appears only in the brackets of the message, with /objects/1 because the player comes
        // first.
        EXPECT_EQ(err.error().file, "assets/prefabs/" + std::string(kind) + ".json") << err.text();
        EXPECT_NE(
            err.error().message.find(
                "object 'Placed': stag_AI needs 'player' set (placed at test.json: /objects/1)"),
            std::string::npos)
            << err.text();

        // Overrides are grouped by component type. The muzzle is not among them, so the one
        // checked below has to come from the prefab, while the "player" references must find the
        // object with that id in the placing scene.
        const engine::DataResult ok = loadSceneText(
            R"({"objects": [)" + player + R"(, {"prefab": ")" + kind + R"(", "name": "Placed",
                "overrides": {"stag_AI": {)" +
            kPlayer + ", " + kDamage + "}}}]}");
        ASSERT_TRUE(ok.ok()) << ok.text();
        const engine::SceneObject* animal = world().find("Placed");
        // These are ASSERTs because the lines after them dereference the pointers; a missing
        // object or component then ends the test instead of crashing it.
        ASSERT_TRUE(animal);
        const auto* ai = animal->getComponent<stag_AI>();
        ASSERT_TRUE(ai);
        ASSERT_EQ(ai->player.size(), 1u);
        EXPECT_EQ(ai->player[0].get(), world().find("_First Person Controller"));
        EXPECT_EQ(ai->playerDamage.get(),
                  world().find("_First Person Controller")->getComponent<FPSPlayer>());
        // Its own attack effect, put out until it attacks.
        ASSERT_TRUE(ai->muzzle);
        // Being a child of this very animal shows that the prefab's inner reference was resolved
        // within the placed copy.
        EXPECT_TRUE(ai->muzzle->transform().isChildOf(animal->transform()));
        EXPECT_FALSE(ai->muzzle->activeSelf());
        auto* anim = animal->getComponent<engine::Animation>();
        ASSERT_TRUE(anim);
        // The same four clip names that stagScene gives its stag; here it is enough that the
        // Animation has a state for each, and none is played.
        for (const char* clip : {"MG_IDLE", "MR_Run", "MRG_FireReady_squat", "death"})
            EXPECT_TRUE(anim->state(clip)) << clip;
    }
}

}  // namespace
