/*
 * Runs what an event holds: persistent calls first, then listeners, both in stored order. A call
 * whose target is gone does nothing.
 */
#include "engine/scene/Event.h"

#include "engine/scene/SceneObject.h"

namespace engine {

// The returned kind means something only when `known` comes back true, since Bool is returned for
// any name.
ArgKind objectMethodArg(const std::string& method, bool& known) {
    known = method == "setActive";
    return ArgKind::Bool;
}

bool callObjectMethod(SceneObject& object, const std::string& method, const MethodArg& arg) {
    if (method == "setActive" && std::holds_alternative<bool>(arg)) {
        object.setActive(std::get<bool>(arg));
        return true;
    }
    return false;
}

namespace {
void call(const PersistentCall& c, const MethodArg& arg) {
    if (c.method) {
        if (Component* target = c.component.get()) c.method->call(*target, arg);
    } else if (SceneObject* o = c.object.get()) {
        callObjectMethod(*o, c.objectMethod, arg);
    }
}
}  // namespace

void Event::invoke() const {
    // Copies: a call may rewire the event it came from.
    const auto calls_ = calls;
    for (const auto& c : calls_) call(c, c.arg);
    const auto listeners = listeners_;
    for (const auto& f : listeners) f();
}

void EventFloat::invoke(float value) const {
    const auto calls_ = calls;
    // With passValue set the event's value replaces the fixed argument: invoke(0.5f) hands the
    // method 0.5f, whatever c.arg holds.
    for (const auto& c : calls_) call(c, c.passValue ? MethodArg{value} : c.arg);
    const auto listeners = listeners_;
    for (const auto& f : listeners) f(value);
}

}  // namespace engine
