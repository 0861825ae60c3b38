#pragma once
// Owns the live scene objects and runs their hooks. Additions take effect at
// once; destructions are deferred to the end of the frame so that no hook ever
// sees an object vanish under it.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"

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
    // first frame in which delaySeconds of scaled time have passed. A target has at
    // most one pending destroy: asking again keeps whichever is due first. A
    // Transform cannot be destroyed on its own.
    void destroy(SceneObject& object, float delaySeconds = 0);
    void destroy(Component& component, float delaySeconds = 0);
    // Objects and components with a destroy pending (at most one entry each).
    std::size_t pendingDestroyCount() const { return destroys_.size(); }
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
    // The first (by creation) component of type T, enabled or not, on an active object.
    // Kept cheap for every-frame use: components are listed by type as they are made.
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;

    // Every live object in creation order, roots and children alike.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> roots() const;
    std::size_t componentCount() const { return componentCount_; }
    // Changes whenever an object is made, gains or loses a component, or changes
    // parent: a cache of what lies on or above an object looks again when it moves.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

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

    // Queue order: due time, then the order of the requests.
    struct DestroyKey {
        double due;
        std::uint64_t ticket;
        bool operator<(const DestroyKey& o) const {
            return due != o.due ? due < o.due : ticket < o.ticket;
        }
    };
    // A target leaves the queue when it is torn down, so these never dangle.
    struct PendingDestroy {
        SceneObject* object = nullptr;  // one of the two is set
        Component* component = nullptr;
    };

    void attach(SceneObject& object, Component& c);
    void listByType(Component& c);
    void wake(Component& c);             // awake + onEnable if due
    void queueStart(Component& c);       // c is ready to start: awake, enabled, active
    void activate(SceneObject& object);  // object just became active in hierarchy
    void deactivate(SceneObject& object);
    void refreshActive(SceneObject& object);
    void setEnabled(Component& c, bool on);
    static void refreshRunnable(Component& c);
    template <class Target>
    void queueDestroy(Target& target, PendingDestroy entry, float delaySeconds);
    template <class Target>
    void unqueueDestroy(Target& target);
    void markDying(SceneObject& object);
    void tearDown(SceneObject& object);
    void tearDown(Component& c);
    void release();  // frees what tearDown marked dead
    std::vector<Component*>& list(Hook hook);
    template <class Fn>
    void runHook(std::vector<Component*>& list, Fn&& fn);
    // The per-type lists whose type passes isA, cached per asked type.
    const std::vector<const std::vector<Component*>*>& listsOf(std::type_index asked,
                                                               bool (*isA)(const Component&)) const;

    struct TypeList {
        const ComponentType* type;
        std::vector<Component*> items;  // creation order
    };
    struct TypeQuery {
        std::size_t typesSeen = 0;
        std::vector<const std::vector<Component*>*> lists;
    };

    TimeState& time_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> fixedUpdates_, updates_, lateUpdates_, guis_, visibility_, triggers_;
    // Components ready to start (awake, enabled, on an active object), by creation
    // order; one waiting on an inactive object or disabled joins when it becomes ready,
    // so runStarts never looks at the components that cannot start yet.
    std::vector<Component*> pendingStart_;
    bool startsUnsorted_ = false;
    // While runStarts runs: the place it has reached, and those that became ready behind
    // it, which start next frame as they would have had the list held everything.
    bool inStarts_ = false;
    std::size_t startCursor_ = 0;
    std::vector<Component*> startsNextFrame_;
    std::vector<Component*> pendingWake_;  // created inside a batch
    std::map<DestroyKey, PendingDestroy> destroys_;
    std::uint64_t nextDestroyTicket_ = 1;
    std::vector<std::unique_ptr<TypeList>> byType_;
    mutable std::unordered_map<std::type_index, TypeQuery> queries_;
    std::size_t componentCount_ = 0;
    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t nextComponentOrder_ = 1;
    int batchDepth_ = 0;
    bool needsRelease_ = false;
};

template <class T>
T* World::findObjectOfType() const {
    const auto& lists = listsOf(
        typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    Component* best = nullptr;
    for (const std::vector<Component*>* l : lists)
        for (Component* c : *l)
            if (!c->dead_ && c->object_->activeInHierarchy() &&
                (!best || c->order_ < best->order_)) {
                best = c;
                break;  // each list is in creation order
            }
    return best ? dynamic_cast<T*>(best) : nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType() const {
    const auto& lists = listsOf(
        typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    std::vector<T*> out;
    for (const std::vector<Component*>* l : lists)
        for (Component* c : *l)
            if (!c->dead_ && c->object_->activeInHierarchy()) out.push_back(static_cast<T*>(c));
    if (lists.size() > 1)
        std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
            return static_cast<const Component*>(a)->order_ <
                   static_cast<const Component*>(b)->order_;
        });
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
