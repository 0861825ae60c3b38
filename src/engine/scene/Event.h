#pragma once
// Events that scenes wire up: a button's onClick, a slider's onValueChanged.
// Persistent calls come from the scene file (a target, a method by name, an
// optional fixed argument); listeners are added in code.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

struct PersistentCall {
    Ref<Component> component;            // the method's owner, or
    Ref<SceneObject> object;             // an object's own method ("setActive")
    const MethodInfo* method = nullptr;  // null for object methods
    std::string objectMethod;            // name of an object method
    MethodArg arg;                       // fixed argument from the file
    bool passValue = false;              // a float event's value goes in as the argument
};

// Built-in methods of every scene object that bindings may name.
// Returns false for an unknown name or a wrong argument kind.
bool callObjectMethod(SceneObject& object, const std::string& method, const MethodArg& arg);
ArgKind objectMethodArg(const std::string& method, bool& known);

class Event {
public:
    void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }
    // Calls whose target was destroyed are skipped.
    void invoke() const;
    std::vector<PersistentCall> calls;

private:
    std::vector<std::function<void()>> listeners_;
};

class EventFloat {
public:
    void addListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }
    void invoke(float value) const;
    std::vector<PersistentCall> calls;

private:
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
