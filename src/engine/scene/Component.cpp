/*
 * Gives a component its short way to the object and world it belongs to. State changes, delayed
 * calls and routines are passed on to the world or its scheduler, with the component itself as the
 * owner. Delayed calls are first checked against the type's registered methods, and routines
 * against the object's state, so refused ones never reach the scheduler.
 */
#include "engine/scene/Component.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

// object_ is null until the component is attached, so a constructor must not call this or the
// accessors below.
void Component::setEnabled(bool on) { object_->world().setEnabled(*this, on); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !dead_ && object_->activeInHierarchy();
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::compareTag(std::string_view t) const { return object_->compareTag(t); }

namespace {
// Looks the name up when the call is asked for, so a misspelt one is logged at once rather than
// when the delay ends. Null means refused, and both callers then schedule nothing.
const MethodInfo* callable(const Component& c, std::string_view method) {
    const MethodInfo* m = c.type().findMethod(method);
    const std::string& typeName = c.type().name.empty() ? std::string("component") : c.type().name;
    if (!m) {
        Log::write("wildshot: invoke: " + typeName + " on '" + c.name() + "' has no method '" +
                   std::string(method) + "'");
        return nullptr;
    }
    if (m->arg != ArgKind::None) {
        Log::write("wildshot: invoke: " + typeName + "." + std::string(method) +
                   " needs an argument and cannot be called by delay");
        return nullptr;
    }
    return m;
}
}  // namespace

void Component::invoke(std::string_view method, float delaySeconds) {
    if (const MethodInfo* m = callable(*this, method))
        world().scheduler().invoke(*this, *m, delaySeconds);
}

void Component::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    if (const MethodInfo* m = callable(*this, method))
        world().scheduler().invoke(*this, *m, delaySeconds, repeatSeconds);
}

void Component::cancelInvoke() { world().scheduler().cancelInvoke(*this); }
void Component::cancelInvoke(std::string_view method) {
    world().scheduler().cancelInvoke(*this, method);
}
bool Component::isInvoking(std::string_view method) const {
    return world().scheduler().isInvoking(*this, method);
}
bool Component::isInvoking() const { return world().scheduler().isInvoking(*this); }

RoutineId Component::startRoutine(Routine routine) {
    // enabled_ is not tested: a disabled component on an active object may still start a routine.
    if (dead_ || !object_->activeInHierarchy()) {
        Log::write("wildshot: cannot start a routine on inactive object '" + name() + "'");
        // A default id tells the caller that nothing was started.
        return {};
    }
    return world().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { world().scheduler().stop(id); }
void Component::stopAllRoutines() { world().scheduler().stopAll(*this); }

}  // namespace engine
