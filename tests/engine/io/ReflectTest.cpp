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
        r.inherit<Weapon>().field("pellets", &Shotgun::pellets);
    }
};

class ReflectTest : public testing_support::SimFixture {
protected:
    ReflectTest() {
        static bool done = (registerComponent<Weapon>("Weapon"), registerComponent<Shotgun>("Shotgun"), true);
        (void)done;
    }
};

TEST_F(ReflectTest, DerivedClassesCarryTheirBaseFieldsAndMethods) {
    ASSERT_FALSE(loadSceneText(R"({"objects": [{"id": "g", "name": "Gun",
        "components": [{"type": "Shotgun", "fields": {"magazine": 2, "pellets": 12}}]}]})"));
    auto* gun = world().find("Gun")->getComponent<Shotgun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->magazine, 2);
    EXPECT_EQ(gun->pellets, 12);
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
    ASSERT_FALSE(loadSceneText(R"({"objects": [
        {"id": "g", "name": "Gun", "components": [{"type": "Shotgun"}]},
        {"name": "Hand", "components": [{"type": "Holder", "fields": {"weapon": {"ref": "g"}}}]}]})"));
    EXPECT_EQ(world().find("Hand")->getComponent<Holder>()->weapon.get(),
              world().find("Gun")->getComponent<Shotgun>());
}

class Impostor : public Component {};

TEST_F(ReflectTest, OneNameServesOneType) {
    EXPECT_NO_THROW(registerComponent<Weapon>("Weapon")) << "registering again is harmless";
    EXPECT_THROW(registerComponent<Impostor>("Weapon"), std::logic_error);
}

}  // namespace
