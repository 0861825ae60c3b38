#pragma once
// The parameters game code feeds an animation controller (a "Fire" trigger, a
// "Running" flag, a "Speed"). Headless there is no state machine behind them: the
// values are kept for the game and tests to read, and set triggers are taken at the
// end of each frame, counted, as a controller would take them.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Reflector;
class AnimationSystem;

class Animator : public Component {
public:
    // Names a controller would declare. Undeclared names are made on first set, so
    // declaring is optional; it lets hasParameter() answer before anything is set.
    std::vector<std::string> parameters;

    // A parameter keeps the kind it was first set with; using it as another kind is
    // logged (once per name) and changes nothing. Reading a name never set gives
    // false or 0.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // Set and not yet taken: triggers are taken at the end of a frame in which the
    // animator is enabled on an active object.
    bool isTriggerSet(std::string_view name) const;
    // How many times the trigger was taken; setting it twice in one frame fires once.
    int triggerCount(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    static void reflect(Reflector<Animator>& r);

private:
    friend class AnimationSystem;

    enum class Kind { Trigger, Bool, Float, Integer };
    struct Param {
        Kind kind;
        bool on = false;  // a set trigger or a true bool
        float number = 0;
        int integer = 0;
        int fired = 0;
    };

    // The parameter to write, made when new; null (logged) when it has another kind.
    Param* writable(std::string_view name, Kind kind);
    // The parameter to read; null when never set or (logged) of another kind.
    const Param* readable(std::string_view name, Kind kind) const;
    void reportKind(std::string_view name, Kind has, Kind wanted) const;
    void consumeTriggers();
    void setTriggerNamed(const std::string& name) { setTrigger(name); }
    void resetTriggerNamed(const std::string& name) { resetTrigger(name); }

    std::map<std::string, Param, std::less<>> params_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
