#pragma once
// Owns the live scene objects and runs their hooks. Additions take effect at
// once; destructions are deferred to the end of the frame so that no hook ever
// sees an object vanish under it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SceneObject.h"

namespace engine {

struct TimeState;

class World {
public:
    explicit World(TimeState& time);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active root object (or a child of parent). Its transform is a plain
    // Transform unless transformType names a class derived from it (UI objects).
    SceneObject& createObject(std::string name, Transform* parent = nullptr,
                              const ComponentType* transformType = nullptr);

    // Removes the object (and its children) or the component at the end of the
    // first frame in which delaySeconds of scaled time have passed. A Transform
    // cannot be destroyed on its own.
    void destroy(SceneObject& object, float delaySeconds = 0);
    void destroy(Component& component, float delaySeconds = 0);
    // Tears every non-persistent object down now (scene change).
    void clearScene();

    // While a batch is open, new components wait for endBatch() to get their
    // awake() and onEnable(), so that a whole scene is wired before any runs.
    void beginBatch();
    void endBatch();

    // Active objects only. A path "a/b" finds child b of root a.
    SceneObject* find(std::string_view nameOrPath) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    SceneObject* findWithTag(std::string_view tag) const;
    // First enabled-or-not component of type T on an active object, in creation order.
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;

    // Every live object in creation order, roots and children alike.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> roots() const;
    std::size_t componentCount() const { return componentCount_; }

    Scheduler& scheduler() { return scheduler_; }
    TimeState& time() { return time_; }

    // ---- frame phases, called by the runtime in this order ----
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();
    void runOnGUI();
    // Destroys what is due now (end of frame).
    void flushDestroys();

    // Components overriding the visibility or trigger hooks, for the systems that call them.
    template <class F>
    void forEachWithHook(Hook hook, F&& f) const;

    static World* current();
    static void setCurrent(World* w);

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct PendingDestroy {
        Ref<SceneObject> object;  // one of the two is set
        Ref<Component> component;
        double due;
    };

    void attach(SceneObject& object, Component& c);
    void wake(Component& c);            // awake + onEnable if due
    void activate(SceneObject& object);  // object just became active in hierarchy
    void deactivate(SceneObject& object);
    void refreshActive(SceneObject& object);
    void setEnabled(Component& c, bool on);
    static void refreshRunnable(Component& c);
    void markDying(SceneObject& object);
    void tearDown(SceneObject& object);
    void tearDown(Component& c);
    void release();  // frees what tearDown marked dead
    std::vector<Component*>& list(Hook hook);
    template <class Fn>
    void runHook(std::vector<Component*>& list, Fn&& fn);

    TimeState& time_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> fixedUpdates_, updates_, lateUpdates_, guis_, visibility_, triggers_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingWake_;  // created inside a batch
    std::vector<PendingDestroy> destroys_;
    std::size_t componentCount_ = 0;
    std::uint64_t nextOrder_ = 1;
    int batchDepth_ = 0;
    bool needsRelease_ = false;
};

template <class T>
T* World::findObjectOfType() const {
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy()) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy()) continue;
        for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class F>
void World::forEachWithHook(Hook hook, F&& f) const {
    const std::vector<Component*>& l = const_cast<World*>(this)->list(hook);
    for (std::size_t i = 0; i < l.size(); ++i)
        if (Component* c = l[i]; c && !c->dead_) f(*c);
}

// Facades over the current world, for game code.
SceneObject& createObject(std::string name);
void destroy(SceneObject& object, float delaySeconds = 0);
void destroy(Component& component, float delaySeconds = 0);
SceneObject* find(std::string_view nameOrPath);
SceneObject* findWithTag(std::string_view tag);
template <class T>
T* findObjectOfType() {
    World* w = World::current();
    return w ? w->findObjectOfType<T>() : nullptr;
}
template <class T>
std::vector<T*> findObjectsOfType() {
    World* w = World::current();
    return w ? w->findObjectsOfType<T>() : std::vector<T*>{};
}

}  // namespace engine
