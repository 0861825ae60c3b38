#pragma once
// A behaviour attached to a scene object. Every hook is virtual and empty; the
// frame loop calls only the hooks a class overrides (see ComponentType).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;
struct ComponentType;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // ---- lifecycle hooks ----
    // When the component exists on an active object (or its object first becomes active).
    virtual void awake() {}
    virtual void onEnable() {}
    // Once, before the first update, after every awake() of the same scene load.
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // ---- state ----
    bool enabled() const { return enabled_; }
    // Calls onEnable/onDisable when the object is active.
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const ComponentType& type() const { return *type_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;
    bool started() const { return started_; }

    // ---- siblings and hierarchy (same as on the object) ----
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // ---- delayed calls by registered method name, on scaled time ----
    // An unknown name or a method that needs an argument is logged, not called.
    void invoke(std::string_view method, float delaySeconds);
    void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    // ---- waiting routines ----
    // Runs the routine now up to its first wait. Refused (logged) while the
    // object is inactive, as a routine could never resume.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not
    bool startQueued_ = false;   // in the world's list of those ready to start
    bool dead_ = false;          // being torn down
    // started, enabled, not dead, object active: the frame loop's one test per call,
    // kept beside the vtable pointer so that a hook call touches one cache line.
    bool runnable_ = false;
    std::uint64_t order_ = 0;  // creation sequence in its world
    // A pending destroy's place in the world's queue (0: none); hooks still run until due.
    std::uint64_t destroyTicket_ = 0;
    double destroyDue_ = 0;
};

}  // namespace engine

// Templates above need SceneObject; it defines them after itself.
#include "engine/scene/SceneObject.h"
