/*
 * Gives the loader tests a component whose values can be read back directly after a load.
 * Probe::reflect ties JSON names to members and methods, so a scene text can fill the fields and
 * bind onPoke to the methods. Those methods only append to calls, which records what ran, with
 * which argument and in what order. registerType has to run before a scene names the type.
 */
#pragma once
// A component with a field of every kind scene files can set.

#include <array>
#include <string>
#include <vector>

#include "engine/io/Reflect.h"
#include "engine/scene/Component.h"

namespace testing_support {

// Gallop follows Trot and so is 6, while its place in the name list is 2. A scene giving 6
// therefore tells a value from an index.
enum class Gait { Walk, Trot = 5, Gallop };
// The unnamed argument only selects the overload. The array is static because the returned span
// views it without owning it.
inline std::span<const engine::EnumName<Gait>> enumNames(Gait) {
    static const engine::EnumName<Gait> names[] = {
        {"Walk", Gait::Walk}, {"Trot", Gait::Trot}, {"Gallop", Gait::Gallop}};
    return names;
}

struct Tank {
    float capacity = 0;
    engine::Vec3 position;
    static void reflect(engine::RecordReflector<Tank>& r) {
        r.field("capacity", &Tank::capacity).field("position", &Tank::position);
    }
};

class Probe : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Vec3 offset;
    engine::Color tint;
    engine::Quat turn;
    Gait gait = Gait::Walk;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Probe> buddy;
    engine::Ref<engine::Transform> spot;
    std::vector<int> levels;
    // The braces zero both floats; a plain std::array<float, 2> member would start indeterminate.
    std::array<float, 2> pair{};
    std::vector<engine::Ref<engine::Transform>> spots;
    std::vector<Tank> tanks;
    engine::Prefab spawn;
    engine::Event onPoke;
    // Left out of reflect, so it is filled by the methods below and not by a scene.
    std::vector<std::string> calls;

    void poke() { calls.push_back("poke"); }
    void setLevel(int n) { calls.push_back("level " + std::to_string(n)); }
    // std::to_string prints a float with six decimals: 0.5 is recorded as "speed 0.500000".
    void setSpeed(float s) { calls.push_back("speed " + std::to_string(s)); }
    void say(const std::string& s) { calls.push_back("say " + s); }

    static void reflect(engine::Reflector<Probe>& r) {
        r.field("flag", &Probe::flag)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("tint", &Probe::tint)
            .field("turn", &Probe::turn)
            .field("gait", &Probe::gait)
            .field("target", &Probe::target)
            .field("buddy", &Probe::buddy)
            .field("spot", &Probe::spot)
            .field("levels", &Probe::levels)
            .field("pair", &Probe::pair)
            .field("spots", &Probe::spots)
            .field("tanks", &Probe::tanks)
            .field("spawn", &Probe::spawn)
            .field("onPoke", &Probe::onPoke)
            .method("poke", &Probe::poke)
            .method("setLevel", &Probe::setLevel)
            .method("setSpeed", &Probe::setSpeed)
            .method("say", &Probe::say);
    }
    static void registerType() {
        // A function-local static is initialised once, so repeated calls from fixtures register
        // once. The comma operator turns the registration into a bool.
        static bool done = (engine::registerComponent<Probe>("Probe"), true);
        (void)done;
    }
};

// A second type, to check that references name the right one.
class Other : public engine::Component {
public:
    static void registerType() {
        static bool done = (engine::registerComponent<Other>("Other"), true);
        (void)done;
    }
};

}  // namespace testing_support
