/*
 * Checks reflection through whole scene loads: inherited fields and methods, references to a base
 * type, the tie between a name and its type, rules on values and paths to asset files. Component
 * types are registered in a fixture's constructor or at the top of the test, before the scene that
 * names them is loaded. The tests then find objects by name and read the components back, or
 * compare the error.
 */
#include <gtest/gtest.h>

#include "common/SimFixture.h"
#include "engine/io/Reflect.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A kit class and a game class built on it: the game's scene sets both layers' fields.
class Weapon : public Component {
public:
    int magazine = 30;
    void reload() { ++reloads; }
    int reloads = 0;
    static void reflect(Reflector<Weapon>& r) {
        r.field("magazine", &Weapon::magazine).method("reload", &Weapon::reload);
    }
};

class Shotgun : public Weapon {
public:
    int pellets = 8;
    static void reflect(Reflector<Shotgun>& r) {
        // inherit<Weapon>() brings in the base's entries. Without it "magazine" would not be a
        // field of Shotgun, and a scene setting it would be refused.
        r.inherit<Weapon>().field("pellets", &Shotgun::pellets);
    }
};

class ReflectTest : public testing_support::SimFixture {
protected:
    ReflectTest() {
        // gtest builds a new fixture for each test; the static keeps the registrations to one run
        // per process.
        static bool done =
            (registerComponent<Weapon>("Weapon"), registerComponent<Shotgun>("Shotgun"), true);
        (void)done;
    }
};

TEST_F(ReflectTest, DerivedClassesCarryTheirBaseFieldsAndMethods) {
    ASSERT_TRUE(loadSceneText(R"({"objects": [{"id": "g", "name": "Gun",
        "components": [{"type": "Shotgun", "fields": {"magazine": 2, "pellets": 12}}]}]})")
                    .ok());
    auto* gun = world().find("Gun")->getComponent<Shotgun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->magazine, 2);
    EXPECT_EQ(gun->pellets, 12);
    // The method is named by its reflected string. One step runs before the count is read, so the
    // test does not ask for the call to happen inside invoke.
    gun->invoke("reload", 0);
    step(1);
    EXPECT_EQ(gun->reloads, 1);
}

TEST_F(ReflectTest, ARefToTheBaseAcceptsTheDerived) {
    struct Holder : Component {
        Ref<Weapon> weapon;
        static void reflect(Reflector<Holder>& r) { r.field("weapon", &Holder::weapon); }
    };
    static bool done = (registerComponent<Holder>("Holder"), true);
    (void)done;
    // The reference gives only the object's id. The field's type, Weapon, decides which component
    // is wanted, and the Shotgun on "Gun" has to satisfy it.
    ASSERT_TRUE(loadSceneText(R"({"objects": [
        {"id": "g", "name": "Gun", "components": [{"type": "Shotgun"}]},
        {"name": "Hand", "components": [{"type": "Holder", "fields": {"weapon": {"ref": "g"}}}]}]})")
                    .ok());
    EXPECT_EQ(world().find("Hand")->getComponent<Holder>()->weapon.get(),
              world().find("Gun")->getComponent<Shotgun>());
}

class Impostor : public Component {};

TEST_F(ReflectTest, OneNameServesOneType) {
    EXPECT_NO_THROW(registerComponent<Weapon>("Weapon")) << "registering again is harmless";
    // The name is already held by Weapon from the fixture, so a different type asking for it must
    // throw instead of replacing it.
    EXPECT_THROW(registerComponent<Impostor>("Weapon"), std::logic_error);
}

}  // namespace

namespace {

class Heavy : public engine::Component {
public:
    float mass = 1;
    engine::AssetPath map;
    static void reflect(engine::Reflector<Heavy>& r) {
        // The rule returns an empty string to accept a value, or else the text that becomes the
        // error's message. The comparison is strict, so 0 is refused.
        r.field("mass", &Heavy::mass, [](const float& m) {
             return m > 0 ? std::string() : "must be more than 0";
         }).field("map", &Heavy::map);
    }
};

class ValidatedFieldTest : public testing_support::SimFixture {
protected:
    ValidatedFieldTest() {
        static bool done = (engine::registerComponent<Heavy>("Heavy"), true);
        (void)done;
    }
};

TEST_F(ValidatedFieldTest, ValuesFailingTheirRuleAreSceneErrors) {
    auto err = loadSceneText(
        R"({"objects": [{"components": [{"type": "Heavy", "fields": {"mass": 0}}]}]})");
    ASSERT_FALSE(err.ok());
    EXPECT_EQ(err.error().jsonPath, "/objects/0/components/0/fields/mass");
    EXPECT_EQ(err.error().message, "must be more than 0");
    EXPECT_TRUE(loadSceneText(
                    R"({"objects": [{"components": [{"type": "Heavy", "fields": {"mass": 2}}]}]})")
                    .ok());
}

TEST_F(ValidatedFieldTest, AssetFilesMustExistInsideAssets) {
    auto missing = loadSceneText(
        R"({"objects": [{"components": [{"type": "Heavy", "fields": {"map": "terrain/none.png"}}]}]})");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "assets/terrain/none.png: file not found");
    ASSERT_TRUE(
        loadSceneText(
            R"({"objects": [{"name": "H", "components": [{"type": "Heavy", "fields": {"map": "scenes/build.json"}}]}]})")
            .ok());
    const auto* h = world().find("H")->getComponent<Heavy>();
    // name keeps the text as the scene wrote it, while file is a path that can be opened from the
    // test.
    EXPECT_EQ(h->map.name, "scenes/build.json");
    EXPECT_TRUE(std::filesystem::exists(h->map.file));
}

}  // namespace
