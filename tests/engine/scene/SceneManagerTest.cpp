/*
 * Checks how scene loads are requested, carried out and refused. The fixture registers three
 * scenes built in code, and each creates one object whose name carries its build index, so a
 * lookup in the world shows which scene is present. Requests through Scenes are carried out by a
 * later step, while loadNow acts at once and returns a result that can be checked. Several tests
 * use loadNow to put a first scene in place before they queue another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/SimFixture.h"
#include "engine/Engine.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class SceneManagerTest : public testing_support::SimFixture {
protected:
    SceneManagerTest() {
        for (int i = 0; i < 3; ++i) {
            BuildEntry e;
            e.index = i;
            // Build index 1 is named "0", so a load by name that took digits for an index would
            // land in scene 0 instead.
            e.name = i == 1 ? "0" : "scene" + std::to_string(i);
            // Captures i by value, since the function runs long after the loop variable is gone.
            e.build = [i](World& w) { w.createObject("made by " + std::to_string(i)); };
            rt().scenes().addScene(e);
        }
    }
};

TEST_F(SceneManagerTest, LoadsHappenAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(rt().scenes().loadNow(0).ok());
    // True means that the request was accepted; the world changes in the step below.
    EXPECT_TRUE(Scenes::load(2));
    EXPECT_NE(world().find("made by 0"), nullptr) << "not yet";
    step(1);
    EXPECT_EQ(world().find("made by 0"), nullptr);
    EXPECT_NE(world().find("made by 2"), nullptr);
    EXPECT_EQ(Scenes::active().index, 2);
    EXPECT_EQ(Scenes::active().name, "scene2");
}

TEST_F(SceneManagerTest, ByNameReloadAndCallbacks) {
    std::vector<std::string> loaded;
    // Registered before the first load, so the list also gets "scene0" from loadNow; the load by
    // name and the reload then add "0" each.
    Scenes::onLoaded([&](const ActiveScene& s) { loaded.push_back(s.name); });
    ASSERT_TRUE(rt().scenes().loadNow(0).ok());
    Scenes::load("0");  // the scene named "0" is build index 1
    step(1);
    EXPECT_EQ(Scenes::active().index, 1);
    // No build function makes this object, so its absence after the reload shows that the scene
    // was built anew.
    world().createObject("temporary");
    Scenes::reload();
    step(1);
    EXPECT_EQ(world().find("temporary"), nullptr);
    EXPECT_NE(world().find("made by 1"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"scene0", "0", "0"}));
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveLoads) {
    ASSERT_TRUE(rt().scenes().loadNow(0).ok());
    SceneObject& keep = world().createObject("__GameManager");
    SceneObject& kid = world().createObject("kid", &keep.transform());
    kid.markPersistent();  // marks the root
    Ref<SceneObject> ref(keep);
    Scenes::load(2);
    step(1);
    EXPECT_TRUE(ref);
    EXPECT_NE(world().find("__GameManager/kid"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedAndLogged) {
    EXPECT_FALSE(Scenes::load(7));
    EXPECT_FALSE(Scenes::load("nowhere"));
    EXPECT_FALSE(Scenes::reload()) << "nothing loaded yet";
    EXPECT_TRUE(log().contains("wildshot: no scene with build index 7"));
    EXPECT_TRUE(log().contains("wildshot: no scene named 'nowhere' in the build list"));
}

TEST_F(SceneManagerTest, AFailedLoadKeepsTheRunningScene) {
    ASSERT_TRUE(rt().scenes().loadNow(0).ok());
    BuildEntry bad;
    bad.index = 5;
    bad.name = "bad";
    bad.file = "scenes/does-not-exist.json";
    rt().scenes().addScene(bad);
    useAssets();
    // The index is in the build list, so the request itself is valid; the failure comes when the
    // step looks for the file.
    Scenes::load(5);
    step(1);
    EXPECT_NE(world().find("made by 0"), nullptr);
    EXPECT_EQ(Scenes::active().index, 0);
    EXPECT_TRUE(log().contains("wildshot: assets/scenes/does-not-exist.json: file not found"));
}

// The settings may keep the build list anywhere under assets/; a scene it lacks is blamed on
// that file, not on the usual one.
TEST_F(SceneManagerTest, AMissingSceneIsBlamedOnTheBuildListInUse) {
    const fs::path root = fs::temp_directory_path() / "wildshot-scene-manager-build-list";
    // The folder name is fixed, so an interrupted run may have left files in it.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "tour.json")
        << R"({"scenes": [{"index": 0, "name": "start", "file": "scenes/start.json"}]})";
    std::ofstream(root / "scenes" / "start.json") << R"({"name": "start", "objects": []})";
    std::ofstream(root / "input.json") << R"({"axes": []})";
    GameConfig config;
    config.buildList = "scenes/tour.json";

    const DataResult attached = attachAssets(rt(), root, config);
    ASSERT_TRUE(attached.ok()) << attached.text();
    const DataResult byIndex = rt().scenes().loadNow(7);
    const DataResult byName = rt().scenes().loadNow("nowhere");
    // Removed before the assertions below, because a failing ASSERT returns from the test at once.
    // The results already hold their text.
    fs::remove_all(root);
    ASSERT_FALSE(byIndex.ok() || byName.ok());
    EXPECT_EQ(byIndex.text(), "assets/scenes/tour.json: no scene with build index 7");
    EXPECT_EQ(byName.text(), "assets/scenes/tour.json: no scene named 'nowhere'");
}

}  // namespace
