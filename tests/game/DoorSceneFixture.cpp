/*
 * Turns JSON objects into the scenes a door test plays in and moves the player through them. The
 * constructor registers the game's component types before any scene text is read, fills entries 0
 * to 2 with empty scenes and then starts recording loads. A test composes objects with the static
 * builders, hands them to setScene, loads an entry and walks the player about. The lookups search
 * the live world, so they also see objects that persisted from an earlier scene.
 */
#include "game/DoorSceneFixture.h"

#include <memory>
#include <stdexcept>

#include "engine/io/SceneLoader.h"
#include "game/GameModule.h"

namespace testing_support {

using nlohmann::json;

namespace {

// Build names as the game's build list gives them; the splash loads the menu by "0".
const char* sceneName(int index) {
    switch (index) {
        case 0:
            return "splash";
        case 1:
            return "0";
        case 2:
            return "hunt";
        default:
            return "other";
    }
}

// A reference in scene text names the target object's id and, here, one component on it, as in ref
// "big", component "Transform".
json ref(const std::string& id, const std::string& component) {
    return {{"ref", id}, {"component", component}};
}

}  // namespace

DoorSceneFixture::DoorSceneFixture() {
    registerGameTypes();
    for (int i = 0; i < 3; ++i) setScene(i, json::array());
    // Called for loads the doors and the manager ask for as well as for loadNow, so loads_ holds
    // both kinds in the order they happened.
    rt().scenes().addLoadedCallback(
        [this](const engine::ActiveScene& s) { loads_.push_back(s.index); });
}

void DoorSceneFixture::setScene(int index, json objects) {
    const std::string file = std::string(sceneName(index)) + ".json";
    const json doc = {{"name", sceneName(index)}, {"objects", std::move(objects)}};
    engine::DataError error;
    std::shared_ptr<engine::PreparedScene> scene = useAssets().prepareText(doc.dump(), file, error);
    // The assertion leaves only this function: after unreadable text the test goes on, and the
    // entry keeps whatever it held before.
    ASSERT_TRUE(scene) << error.text();
    engine::BuildEntry e;
    e.index = index;
    e.name = sceneName(index);
    // The lambda shares ownership of the prepared scene, so the entry can be created afresh at
    // each load, long after this function's own pointer is gone.
    e.build = [scene](engine::World& w) { scene->create(w); };
    rt().scenes().addScene(e);
}

void DoorSceneFixture::loadNow(int index) {
    const engine::DataResult loaded = rt().scenes().loadNow(index);
    ASSERT_TRUE(loaded.ok()) << loaded.text();
}

int DoorSceneFixture::activeIndex() { return rt().scenes().activeScene().index; }

engine::SceneObject* DoorSceneFixture::find(const std::string& name) {
    // An object marked for destruction can still be in the list, so it is skipped; otherwise a
    // name shared by an old and a new object could give the old one.
    for (const auto& o : world().objects())
        if (o->name() == name && !o->destroyPending()) return o.get();
    return nullptr;
}

engine::SceneObject& DoorSceneFixture::player() {
    engine::SceneObject* p = find("_First Person Controller");
    EXPECT_NE(p, nullptr) << "no player in the running scene";
    // EXPECT_NE only records the failure and carries on, so the throw is what keeps a null pointer
    // from being dereferenced.
    if (!p) throw std::runtime_error("no player");
    return *p;
}

void DoorSceneFixture::walkTo(engine::Vec3 position) {
    player().transform().setPosition(position);
    // Three frames of 1/60 s hold at least two fixed steps.
    step(3);
}

// Kinematic and without gravity, so the player stays exactly where a test puts it and the heights
// the doors record can be compared.
json DoorSceneFixture::playerObject(engine::Vec3 position, const std::string& tag) {
    return {
        {"id", "player"},
        {"name", "_First Person Controller"},
        {"tag", tag},
        {"transform", {{"position", vec(position)}}},
        {"components",
         json::array(
             {{{"type", "RigidBody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
              {{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.4}, {"height", 1.8}}}}})}};
}

// The name doubles as the id, so two doors in one scene need different names. The door component
// has to stay third: DoorTest reaches its fields, and the paths in its expected errors, through
// index 2.
json DoorSceneFixture::doorObject(const DoorSettings& d) {
    return {{"id", d.name},
            {"name", d.name},
            {"tag", d.house ? "House" : "Untagged"},
            {"transform", {{"position", vec(d.position)}, {"rotation", {0, d.yawDeg, 0}}}},
            {"components", json::array({{{"type", "BoxCollider"},
                                         {"fields", {{"isTrigger", true}, {"size", {2, 2, 2}}}}},
                                        {{"type", "Animator"}},
                                        {{"type", "Door_SceneChange"},
                                         {"fields",
                                          {{"_animator", ref(d.name, "Animator")},
                                           {"level_id", d.levelId},
                                           {"HouseType", d.houseType}}}}})}};
}

json DoorSceneFixture::managerObject(bool withAudio) {
    json components = json::array();
    // The source goes in first, so GameManager is component 1 with audio and component 0 without;
    // a test that edits its fields relies on that.
    if (withAudio) components.push_back({{"type", "AudioSource"}, {"fields", {{"volume", 1}}}});
    components.push_back({{"type", "GameManager"},
                          {"fields",
                           {{"BigHouseSpawn", ref("big", "Transform")},
                            {"MedHouseSpawn", ref("med", "Transform")},
                            {"SmallHouseSpawn", ref("small", "Transform")}}}});
    json spawns = json::array();
    for (const auto& [id, at] : {std::pair{"big", kBigSpawn}, std::pair{"med", kMedSpawn},
                                 std::pair{"small", kSmallSpawn}})
        spawns.push_back({{"id", id}, {"name", id}, {"transform", {{"position", vec(at)}}}});
    return {
        {"id", "gm"}, {"name", "__GameManager"}, {"components", components}, {"children", spawns}};
}

}  // namespace testing_support
