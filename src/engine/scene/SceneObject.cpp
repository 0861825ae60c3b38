/*
 * Holds one object's own state and its ordered component list, and passes the effects on: active
 * changes and new components go to the World, layer changes to the transform's watcher. Parent and
 * child links live in the Transform, so the hierarchy walks go through it.
 */
#include "engine/scene/SceneObject.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::write("wildshot: layer " + formatInt(layer) + " of '" + name_ +
                   "' is out of range 0 to 31; left at " + formatInt(layer_));
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // Physics files colliders by layer; it learns of the change here, not by looking.
    transform().tellWatcher();
}

void SceneObject::setActive(bool active) {
    // The test is on the object's own flag, so a change under an inactive parent is still
    // recorded.
    if (activeSelf_ == active || dead_) return;
    activeSelf_ = active;
    world_->refreshActive(*this);
}

// The cast is unchecked and needs the transform in slot 0. The constructor leaves the list empty,
// so one must be put in before this is called.
Transform& SceneObject::transform() const { return static_cast<Transform&>(*components_.front()); }

Component& SceneObject::addComponent(const ComponentType& type) {
    if (dead_) throw std::logic_error("adding a component to destroyed object '" + name_ + "'");
    if (!type.create)
        throw std::invalid_argument("component type '" + type.name + "' cannot be created");
    std::unique_ptr<Component> owned = type.create();
    if (dynamic_cast<Transform*>(owned.get()))
        throw std::invalid_argument("'" + name_ + "' already has its transform");
    Component& c = *owned;
    // Set before attach(), which can run the component's awake(), and its look-ups go through
    // object_.
    c.object_ = this;
    c.type_ = &type;
    components_.push_back(std::move(owned));
    world_->attach(*this, c);
    return c;
}

// Matches the exact type by address, while the template version also finds a T through a derived
// class.
Component* SceneObject::getComponent(const ComponentType& type) const {
    for (const auto& c : components_)
        if (c->type_ == &type && !c->dead_) return c.get();
    return nullptr;
}

void SceneObject::markPersistent() {
    SceneObject* root = this;
    while (SceneObject* p = root->parentObject()) root = p;
    root->persistent_ = true;
}

void SceneObject::collectHierarchy(std::vector<const SceneObject*>& out,
                                   bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(this);
    for (const Transform* child : transform().children())
        child->sceneObject().collectHierarchy(out, includeInactive);
}

const std::vector<Transform*>& SceneObject::childTransforms() const {
    return transform().children();
}

SceneObject& SceneObject::objectOf(const Transform& t) { return t.sceneObject(); }

SceneObject* SceneObject::parentObject() const {
    Transform* p = transform().parent();
    return p ? &p->sceneObject() : nullptr;
}

}  // namespace engine
