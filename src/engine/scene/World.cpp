#include "engine/scene/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {
World* gWorld = nullptr;
// onDestroy may destroy more; a chain longer than this is a bug in game code.
constexpr int kMaxDestroyRounds = 64;
}  // namespace

World::World(TimeState& time) : time_(time), scheduler_(time) {}

World::~World() {
    // Objects go without callbacks: the runtime is shutting down.
    for (auto& o : objects_) {
        o->dead_ = true;
        for (auto& c : o->components_) c->dead_ = true;
    }
    objects_.clear();
}

World* World::current() { return gWorld; }
void World::setCurrent(World* w) { gWorld = w; }

// ---- creation ---------------------------------------------------------------------

SceneObject& World::createObject(std::string name, Transform* parent,
                                 const ComponentType* transformType) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& o = *owned;
    o.creationOrder_ = nextOrder_++;
    ++hierarchyVersion_;
    objects_.push_back(std::move(owned));

    const ComponentType& tt = transformType ? *transformType : componentType<Transform>();
    std::unique_ptr<Component> t = tt.create ? tt.create() : nullptr;
    if (!t || !dynamic_cast<Transform*>(t.get()))
        throw std::invalid_argument("object transform type '" + tt.name + "' is not a Transform");
    Component& tc = *t;
    tc.object_ = &o;
    tc.type_ = &tt;
    o.components_.push_back(std::move(t));
    listByType(tc);
    ++componentCount_;

    if (parent) {
        auto& tr = static_cast<Transform&>(tc);
        tr.parent_ = parent;
        parent->children_.push_back(&tr);
        o.activeInHierarchy_ = parent->sceneObject().activeInHierarchy_;
    }
    // Inside a batch even the transform waits, so that it wakes with its fields set.
    if (batchDepth_ > 0) {
        pendingWake_.push_back(&tc);
    } else {
        wake(tc);
    }
    return o;
}

void World::listByType(Component& c) {
    c.order_ = nextComponentOrder_++;
    for (auto& l : byType_)
        if (l->type == c.type_) {
            l->items.push_back(&c);
            return;
        }
    byType_.push_back(std::make_unique<TypeList>(TypeList{c.type_, {&c}}));
}

const std::vector<const std::vector<Component*>*>& World::listsOf(
    std::type_index asked, bool (*isA)(const Component&)) const {
    TypeQuery& q = queries_[asked];
    if (q.typesSeen != byType_.size()) {
        q.lists.clear();
        for (const auto& l : byType_) {
            const Component* sample = l->type->prototype();
            if (!sample && !l->items.empty()) sample = l->items.front();
            if (sample && isA(*sample)) q.lists.push_back(&l->items);
        }
        q.typesSeen = byType_.size();
    }
    return q.lists;
}

void World::attach(SceneObject& object, Component& c) {
    ++hierarchyVersion_;
    listByType(c);
    ++componentCount_;
    const std::uint32_t hooks = c.type_->hooks;
    if (hooks & kHookFixedUpdate) fixedUpdates_.push_back(&c);
    if (hooks & kHookUpdate) updates_.push_back(&c);
    if (hooks & kHookLateUpdate) lateUpdates_.push_back(&c);
    if (hooks & kHookOnGUI) guis_.push_back(&c);
    if (hooks & kHookVisibility) visibility_.push_back(&c);
    if (hooks & kHookTriggers) triggers_.push_back(&c);
    (void)object;
    if (batchDepth_ > 0) {
        pendingWake_.push_back(&c);
    } else {
        wake(c);
    }
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Components made by these wake-ups (awake() adding more) join the same pass.
    for (std::size_t i = 0; i < pendingWake_.size(); ++i) wake(*pendingWake_[i]);
    pendingWake_.clear();
}

// ---- activation -------------------------------------------------------------------

void World::wake(Component& c) {
    SceneObject& o = *c.object_;
    if (c.dead_ || !o.activeInHierarchy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.enableCalled_ && !c.dead_ && o.activeInHierarchy_) {
        c.enableCalled_ = true;
        c.onEnable();
    }
    queueStart(c);
}

void World::queueStart(Component& c) {
    if (c.started_ || c.startQueued_ || c.dead_ || !c.awoken_ || !c.enabled_ ||
        !c.object_->activeInHierarchy_)
        return;
    // A transform has no start of its own.
    if (&c == c.object_->components_.front().get()) return;
    c.startQueued_ = true;
    if (!inStarts_) {
        if (!pendingStart_.empty() && pendingStart_.back()->order_ > c.order_)
            startsUnsorted_ = true;
        pendingStart_.push_back(&c);
        return;
    }
    // Ready in the middle of the starts: one made before the component starting now
    // would have been passed already, so it waits for the next frame; a later one
    // takes its place among those still to come.
    if (c.order_ < pendingStart_[startCursor_]->order_) {
        startsNextFrame_.push_back(&c);
        return;
    }
    const auto later = std::upper_bound(
        pendingStart_.begin() + static_cast<std::ptrdiff_t>(startCursor_) + 1, pendingStart_.end(),
        c.order_, [](std::uint64_t order, const Component* p) { return order < p->order_; });
    pendingStart_.insert(later, &c);
}

void World::activate(SceneObject& object) {
    if (batchDepth_ > 0) return;  // endBatch wakes everything in creation order
    // By index: a hook may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) wake(*object.components_[i]);
}

void World::deactivate(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        scheduler_.stopAll(c);
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            c.onDisable();
        }
    }
}

void World::refreshActive(SceneObject& object) {
    SceneObject* parent = object.parentObject();
    const bool now = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    for (auto& c : object.components_) refreshRunnable(*c);
    if (now) {
        activate(object);
    } else {
        deactivate(object);
    }
    // A copy: hooks above may reparent children.
    const std::vector<Transform*> children = object.transform().children_;
    for (Transform* child : children) refreshActive(child->sceneObject());
}

void World::refreshRunnable(Component& c) {
    c.runnable_ = c.started_ && c.enabled_ && !c.dead_ && c.object_->activeInHierarchy_;
}

void World::setEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    refreshRunnable(c);
    if (on) {
        if (batchDepth_ == 0 || c.awoken_) wake(c);
    } else if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
}

// ---- destruction ------------------------------------------------------------------

// One entry per target, so a dying animal asking every frame while the game is
// paused does not grow the queue; the earliest request wins, as it would if each
// were queued on its own.
template <class Target>
void World::queueDestroy(Target& target, PendingDestroy entry, float delaySeconds) {
    const double due = time_.time + std::max(0.0f, delaySeconds);
    if (target.destroyTicket_ != 0) {
        if (target.destroyDue_ <= due) return;
        destroys_.erase(DestroyKey{target.destroyDue_, target.destroyTicket_});
    }
    target.destroyTicket_ = nextDestroyTicket_++;
    target.destroyDue_ = due;
    destroys_.emplace(DestroyKey{due, target.destroyTicket_}, entry);
}

template <class Target>
void World::unqueueDestroy(Target& target) {
    if (target.destroyTicket_ == 0) return;
    destroys_.erase(DestroyKey{target.destroyDue_, target.destroyTicket_});
    target.destroyTicket_ = 0;
}

void World::destroy(SceneObject& object, float delaySeconds) {
    if (object.dead_) return;
    queueDestroy(object, PendingDestroy{&object, nullptr}, delaySeconds);
}

void World::destroy(Component& component, float delaySeconds) {
    if (component.dead_) return;
    if (dynamic_cast<Transform*>(&component)) {
        Log::write("wildshot: a Transform cannot be destroyed on its own; destroy its object '" +
                   component.name() + "' instead");
        return;
    }
    queueDestroy(component, PendingDestroy{nullptr, &component}, delaySeconds);
}

void World::markDying(SceneObject& object) {
    object.dead_ = true;
    for (Transform* child : object.transform().children_) markDying(child->sceneObject());
}

void World::tearDown(SceneObject& root) {
    if (root.dead_) return;
    ++hierarchyVersion_;
    std::vector<const SceneObject*> subtree;
    root.collectHierarchy(subtree, true);
    markDying(root);
    for (const SceneObject* so : subtree) {
        auto& o = const_cast<SceneObject&>(*so);
        unqueueDestroy(o);
        // By index: a hook may still add components, which die with the rest.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            scheduler_.forget(c);
            if (c.enableCalled_) {
                c.enableCalled_ = false;
                c.onDisable();
            }
        }
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.awoken_ && !c.dead_) c.onDestroy();
            c.dead_ = true;
            c.runnable_ = false;
            scheduler_.forget(c);
            unqueueDestroy(c);
        }
    }
    // Out of the parent now, so that no walk of the living meets the dead.
    Transform& t = root.transform();
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
        t.forgetWorld();
    }
    needsRelease_ = true;
}

void World::tearDown(Component& c) {
    if (c.dead_) return;
    ++hierarchyVersion_;
    scheduler_.forget(c);
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
    if (c.awoken_) c.onDestroy();
    c.dead_ = true;
    c.runnable_ = false;
    unqueueDestroy(c);
    needsRelease_ = true;
}

void World::flushDestroys() {
    // The queue is in due order, so a frame with nothing due looks at its front only.
    const double now = time_.time;
    auto dueNow = [&] { return !destroys_.empty() && destroys_.begin()->first.due <= now; };
    std::vector<PendingDestroy> due;
    for (int round = 0; round < kMaxDestroyRounds && dueNow(); ++round) {
        // This round's entries leave the queue first; what their onDestroy asks for
        // with no delay is the next round's.
        due.clear();
        while (dueNow()) {
            auto front = destroys_.begin();
            due.push_back(front->second);
            if (front->second.object) front->second.object->destroyTicket_ = 0;
            if (front->second.component) front->second.component->destroyTicket_ = 0;
            destroys_.erase(front);
        }
        // Nothing is freed before release(), so an entry whose target died with an
        // earlier one of this round is still safe to look at.
        for (const PendingDestroy& d : due) {
            if (d.object) tearDown(*d.object);
            if (d.component) tearDown(*d.component);
        }
    }
    release();
}

void World::clearScene() {
    std::vector<SceneObject*> doomed;
    for (auto& o : objects_)
        if (!o->parentObject() && !o->persistent_) doomed.push_back(o.get());
    for (SceneObject* o : doomed) tearDown(*o);
    release();
}

void World::release() {
    if (!needsRelease_) return;
    needsRelease_ = false;
    auto deadComponent = [](Component* c) { return c->dead_; };
    for (auto* l : {&fixedUpdates_, &updates_, &lateUpdates_, &guis_, &visibility_, &triggers_,
                    &pendingStart_, &startsNextFrame_, &pendingWake_})
        std::erase_if(*l, deadComponent);
    for (auto& l : byType_) std::erase_if(l->items, deadComponent);
    for (auto& o : objects_) {
        if (o->dead_) {
            componentCount_ -= o->components_.size();
            continue;
        }
        const std::size_t before = o->components_.size();
        std::erase_if(o->components_, [](const auto& c) { return c->dead_; });
        componentCount_ -= before - o->components_.size();
    }
    std::erase_if(objects_, [](const auto& o) { return o->dead_; });
}

// ---- finding ----------------------------------------------------------------------

SceneObject* World::find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy_ || o->dead_ || o->name_ != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (o->parentObject()) continue;  // a path starts at a root
        Transform* t = o->transform().find(nameOrPath.substr(slash + 1));
        if (t && t->sceneObject().activeInHierarchy_) return &t->sceneObject();
    }
    return nullptr;
}

std::vector<SceneObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->dead_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->dead_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->dead_ && !o->parentObject()) out.push_back(o.get());
    return out;
}

// ---- phases -----------------------------------------------------------------------

std::vector<Component*>& World::list(Hook hook) {
    switch (hook) {
        case kHookFixedUpdate:
            return fixedUpdates_;
        case kHookUpdate:
            return updates_;
        case kHookLateUpdate:
            return lateUpdates_;
        case kHookOnGUI:
            return guis_;
        case kHookVisibility:
            return visibility_;
        case kHookTriggers:
            return triggers_;
    }
    return updates_;
}

template <class Fn>
void World::runHook(std::vector<Component*>& l, Fn&& fn) {
    // By index: hooks may create components, which join the list but have not started.
    for (std::size_t i = 0; i < l.size(); ++i) {
        Component* c = l[i];
        if (c->runnable_) fn(*c);
    }
}

void World::runStarts() {
    if (!startsNextFrame_.empty()) {
        pendingStart_.insert(pendingStart_.end(), startsNextFrame_.begin(), startsNextFrame_.end());
        startsNextFrame_.clear();
        startsUnsorted_ = true;
    }
    if (pendingStart_.empty()) return;
    if (startsUnsorted_) {
        std::stable_sort(
            pendingStart_.begin(), pendingStart_.end(),
            [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        startsUnsorted_ = false;
    }
    inStarts_ = true;
    // By index: a start() may make components, or wake others, that start in this pass.
    for (startCursor_ = 0; startCursor_ < pendingStart_.size(); ++startCursor_) {
        Component* c = pendingStart_[startCursor_];
        c->startQueued_ = false;
        // Disabled or deactivated since it was queued: it queues again when it is back.
        if (c->started_ || c->dead_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        c->started_ = true;
        refreshRunnable(*c);
        c->start();
    }
    inStarts_ = false;
    pendingStart_.clear();
}

void World::runFixedUpdates() {
    runHook(fixedUpdates_, [](Component& c) { c.fixedUpdate(); });
}
void World::runUpdates() {
    runHook(updates_, [](Component& c) { c.update(); });
}
void World::runLateUpdates() {
    runHook(lateUpdates_, [](Component& c) { c.lateUpdate(); });
}
void World::runOnGUI() {
    runHook(guis_, [](Component& c) { c.onGUI(); });
}

// ---- facades ----------------------------------------------------------------------

static World& need() {
    if (!gWorld) throw std::logic_error("no running world");
    return *gWorld;
}

SceneObject& createObject(std::string name) { return need().createObject(std::move(name)); }
void destroy(SceneObject& object, float delaySeconds) {
    object.world().destroy(object, delaySeconds);
}
void destroy(Component& component, float delaySeconds) {
    component.world().destroy(component, delaySeconds);
}
SceneObject* find(std::string_view nameOrPath) {
    return gWorld ? gWorld->find(nameOrPath) : nullptr;
}
SceneObject* findWithTag(std::string_view tag) {
    return gWorld ? gWorld->findWithTag(tag) : nullptr;
}

}  // namespace engine
