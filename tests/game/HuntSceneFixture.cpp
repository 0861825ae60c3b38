/*
 * Builds a complete hunting level out of scene text and loads it, for tests of the level
 * controller. The constructor prepares what is there before any level: types, rules, a fixed
 * random seed, a persistent ad manager that has already started, and one-object scenes for entries
 * 0 and 1. loadHunt then turns the options into text, registers it as entry 2 and loads it. In
 * huntSceneText the object list and the controller's fields grow side by side, tied by ids, and
 * the controller is written last. The marker pair tells a test whether the world was replaced.
 */
#include "game/HuntSceneFixture.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/io/SceneLoader.h"
#include "engine/scene/Time.h"
#include "game/GameModule.h"

namespace testing_support {

using nlohmann::json;

namespace {

// Without a component the reference is to the object itself; the overload below picks one
// component on it.
json ref(const std::string& id) { return {{"ref", id}}; }
json ref(const std::string& id, const std::string& component) {
    return {{"ref", id}, {"component", component}};
}

// An inactive object per entry, "<prefix><i>", listed as the field's value.
void group(json& objects, const std::string& prefix, int count, json& field) {
    field = json::array();
    // A prefix of "Group" and a count of 9 give Group0 to Group8, and the field lists them in that
    // same order, so index i of the field is the object numbered i.
    for (int i = 0; i < count; ++i) {
        const std::string id = prefix + std::to_string(i);
        objects.push_back({{"id", id}, {"name", id}, {"active", false}});
        field.push_back(ref(id));
    }
}

json uiElement(const std::string& id, bool active = true) {
    return {
        {"id", id}, {"name", id}, {"active", active}, {"transform", {{"type", "RectTransform"}}}};
}

json textElement(const std::string& id) {
    json e = uiElement(id);
    // A label nobody has written to still reads "-", which sets it apart from one the controller
    // has filled in or emptied.
    e["components"] = json::array({{{"type", "Text"}, {"fields", {{"text", "-"}}}}});
    return e;
}

}  // namespace

HuntSceneFixture::HuntSceneFixture() {
    registerGameTypes();
    installGameRules(rt());
    // A fixed seed makes random choices come out the same each time a test runs.
    engine::Random::seed(1);
    engine::SceneObject& ads = world().createObject("AdManager");
    // Without this the ad manager would go with the first scene load and ads_ would point at
    // nothing.
    ads.markPersistent();
    ads_ = &ads.addComponent<DemoScripty>();
    step();  // the ad manager starts, as it has long before any level

    engine::BuildEntry menu;
    menu.index = 1;
    menu.name = "0";
    // The single named object lets a test tell from the world which entry was loaded.
    menu.build = [](engine::World& w) { w.createObject("MenuScene"); };
    rt().scenes().addScene(menu);
    engine::BuildEntry startup;
    startup.index = 0;
    startup.name = "splash";
    startup.build = [](engine::World& w) { w.createObject("StartupScene"); };
    rt().scenes().addScene(startup);
}

std::string HuntSceneFixture::huntSceneText(const HuntSceneOptions& o) {
    json objects = json::array();
    json fields = json::object();

    json hud = uiElement("HUD");
    hud["components"] = json::array({{{"type", "Canvas"}}});
    // ui refers to the children inside hud, so pushing to it extends the HUD itself.
    json& ui = hud["children"] = json::array();
    const char* panelNames[] = {"WinPanel", "FailPanel", "PausePanel", "ExtraPanel"};
    fields["main_menu"] = json::array();
    // A smaller count leaves out both the panel and its reference: with 3 there is no ExtraPanel,
    // with 0 main_menu is an empty list. The second limit keeps i inside panelNames.
    for (int i = 0; i < o.panels && i < 4; ++i) {
        // The extra panel starts up, to see the result panels put it away.
        ui.push_back(uiElement(panelNames[i], i == 3));
        fields["main_menu"].push_back(ref(panelNames[i]));
    }
    for (const char* t : {"TotalCount", "Score", "CountEnemies", "LionCounter", "AnimalName"}) {
        ui.push_back(textElement(t));
    }
    fields["totalcount"] = ref("TotalCount", "Text");
    fields["score"] = ref("Score", "Text");
    fields["countenemies"] = ref("CountEnemies", "Text");
    fields["eneniescounter"] = ref("LionCounter", "Text");
    fields["animalName"] = ref("AnimalName", "Text");
    json health = uiElement("Health");
    health["components"] = json::array({{{"type", "Slider"}, {"fields", {{"value", 0.25}}}}});
    ui.push_back(health);
    fields["healthslider"] = ref("Health", "Slider");
    // The in-level controls, with the pause button bound by name as a scene author would.
    json controls = uiElement("Controls");
    json pauseButton = uiElement("PauseButton");
    // The button's target is the Controller object, which is added only at the end, so this
    // reference points forward in the text.
    pauseButton["components"] =
        json::array({{{"type", "Image"}},
                     {{"type", "Button"},
                      {"fields",
                       {{"onClick", json::array({{{"target", ref("Controller", "gamecontroller")},
                                                  {"method", "pause"}}})}}}}});
    controls["children"] = json::array({pauseButton});
    ui.push_back(controls);
    ui.push_back(uiElement("OldControls"));
    fields["gameplay"] = ref("Controls");
    fields["gameplayold"] = ref("OldControls");
    fields["touchControlButtons"] = json::array();
    for (int i = 0; i < 3; ++i) {
        const std::string id = "Touch" + std::to_string(i);
        ui.push_back(uiElement(id, false));
        fields["touchControlButtons"].push_back(ref(id));
    }
    // push_back copies hud, so each child has to be in ui before this line; later additions would
    // not reach the scene.
    objects.push_back(hud);

    // All of these start inactive, so whichever are active later were switched on by the running
    // game.
    group(objects, "Group", 9, fields["enemies"]);
    group(objects, "Lions", 9, fields["Loins"]);
    fields["playerPosition"] = json::array();
    // Each spot has a position of its own, Spot3 for instance at (3, 1, -6), so the place where
    // the player ends up names the spot that was chosen.
    for (int i = 0; i < 21; ++i) {
        const std::string id = "Spot" + std::to_string(i);
        objects.push_back(
            {{"id", id}, {"name", id}, {"transform", {{"position", {i, 1, -2 * i}}}}});
        fields["playerPosition"].push_back(ref(id));
    }
    fields["environments"] = json::array();
    for (int i = 0; i < 5; ++i) {
        const std::string id = "Land" + std::to_string(i);
        objects.push_back({{"id", id}, {"name", id}, {"active", o.landsActive[i]}});
        fields["environments"].push_back(ref(id));
    }
    // Leaving the player out also leaves out the field, so the text holds no reference to a
    // missing object. The starting place (5, 0, 5) is none of the spots, which makes a move
    // visible.
    if (o.withPlayer) {
        objects.push_back(
            {{"id", "Player"},
             {"name", "_First Person Controller"},
             {"tag", "Player"},
             {"transform", {{"position", {5, 0, 5}}}},
             {"components", json::array({{{"type", "FPSPlayer"}}})},
             {"children",
              json::array({{{"id", "Gun"},
                            {"name", "Gun"},
                            {"components", json::array({{{"type", "WeaponBehavior"}}})}}})}});
        fields["player"] = ref("Player");
    }
    objects.push_back({{"id", "Bonus"}, {"name", "Bonus"}});
    fields["bonus"] = ref("Bonus");

    // fields is copied into the controller here, so it has to be complete by now.
    objects.push_back(
        {{"id", "Controller"},
         {"name", "Controller"},
         {"components", json::array({{{"type", "gamecontroller"}, {"fields", fields}}})}});
    return json{{"name", "hunt"}, {"objects", objects}}.dump();
}

void HuntSceneFixture::loadHunt(const HuntSceneOptions& options) {
    engine::DataError error;
    std::shared_ptr<engine::PreparedScene> scene =
        useAssets().prepareText(huntSceneText(options), "hunt.json", error);
    ASSERT_TRUE(scene) << error.text();
    engine::BuildEntry hunt;
    hunt.index = 2;
    hunt.name = "hunt";
    hunt.build = [scene](engine::World& w) { scene->create(w); };
    rt().scenes().addScene(hunt);
    // The scene is in place on return but no frame has been stepped, so the test decides when the
    // level begins to run.
    const engine::DataResult loaded = rt().scenes().loadNow(2);
    ASSERT_TRUE(loaded.ok()) << loaded.text();
}

// Throws instead of returning null, which ends a test whose scene has no controller before it can
// use one.
gamecontroller& HuntSceneFixture::ctrl() {
    gamecontroller* c = world().findObjectOfType<gamecontroller>();
    if (!c) throw std::runtime_error("no level controller in the running scene");
    return *c;
}

engine::SceneObject& HuntSceneFixture::object(const std::string& name) {
    // Takes the first live object of that name; one already marked for destruction does not count.
    for (const auto& o : world().objects())
        if (o->name() == name && !o->destroyPending()) return *o;
    throw std::runtime_error("no object named " + name + " in the running scene");
}

// An ordinary object that is not marked persistent, so it goes when a scene load replaces the
// world.
void HuntSceneFixture::dropMarker() { world().createObject("Marker"); }

// Unlike object(), this still counts a marker that is only waiting to be destroyed; it is gone
// once it has left the list.
bool HuntSceneFixture::markerGone() {
    for (const auto& o : world().objects())
        if (o->name() == "Marker") return false;
    return true;
}

}  // namespace testing_support
