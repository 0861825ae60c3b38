/*
 * Stores named parameters of four kinds in params_ and counts triggers as they are taken. Setters
 * go through writable(), which creates a missing parameter, and getters through readable(), which
 * does not; both refuse a name already held as another kind. A trigger goes from set to taken when
 * AnimationSystem calls consumeTriggers() at the end of a frame: its flag drops and its count
 * rises.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Indexed by the value of Kind, so the names must keep the order of that enum: Trigger is 0,
// Integer is 3.
const char* kindName(int k) {
    static const char* const names[] = {"a trigger", "a bool", "a float", "an integer"};
    return names[k];
}
}  // namespace

void Animator::reflect(Reflector<Animator>& r) {
    r.field("parameters", &Animator::parameters)
        .method("setTrigger", &Animator::setTriggerNamed)
        .method("resetTrigger", &Animator::resetTriggerNamed);
}

void Animator::reportKind(std::string_view name, Kind has, Kind wanted) const {
    // Keyed by name alone: after one report, a later clash over the same name stays quiet even
    // when other kinds are involved.
    if (!reported_.insert(std::string(name)).second) return;
    Log::write("wildshot: Animator on '" + this->name() + "': parameter '" + std::string(name) +
               "' is " + kindName(static_cast<int>(has)) + ", not " +
               kindName(static_cast<int>(wanted)));
}

Animator::Param* Animator::writable(std::string_view name, Kind kind) {
    auto it = params_.find(name);
    // std::less<> lets find() compare the string_view directly, so only a new name costs a string.
    if (it == params_.end()) it = params_.emplace(std::string(name), Param{kind}).first;
    if (it->second.kind != kind) {
        reportKind(name, it->second.kind, kind);
        return nullptr;
    }
    return &it->second;
}

const Animator::Param* Animator::readable(std::string_view name, Kind kind) const {
    auto it = params_.find(name);
    if (it == params_.end()) return nullptr;
    if (it->second.kind != kind) {
        reportKind(name, it->second.kind, kind);
        return nullptr;
    }
    return &it->second;
}

void Animator::setTrigger(std::string_view name) {
    if (Param* p = writable(name, Kind::Trigger)) p->on = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (Param* p = writable(name, Kind::Trigger)) p->on = false;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Param* p = writable(name, Kind::Bool)) p->on = value;
}

bool Animator::getBool(std::string_view name) const {
    const Param* p = readable(name, Kind::Bool);
    return p && p->on;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Param* p = writable(name, Kind::Float)) p->number = value;
}

float Animator::getFloat(std::string_view name) const {
    const Param* p = readable(name, Kind::Float);
    return p ? p->number : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    if (Param* p = writable(name, Kind::Integer)) p->integer = value;
}

int Animator::getInteger(std::string_view name) const {
    const Param* p = readable(name, Kind::Integer);
    return p ? p->integer : 0;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Param* p = readable(name, Kind::Trigger);
    return p && p->on;
}

int Animator::triggerCount(std::string_view name) const {
    const Param* p = readable(name, Kind::Trigger);
    return p ? p->fired : 0;
}

bool Animator::hasParameter(std::string_view name) const {
    // Declaring a name makes no entry in params_, so both places are searched.
    return params_.find(name) != params_.end() ||
           std::find(parameters.begin(), parameters.end(), name) != parameters.end();
}

void Animator::consumeTriggers() {
    for (auto& [name, p] : params_) {
        // A trigger reset earlier in the frame is no longer on, so it is skipped and not counted.
        if (p.kind != Kind::Trigger || !p.on) continue;
        p.on = false;
        ++p.fired;
    }
}

}  // namespace engine
