#pragma once
// A scene object: name, tag, layer, active flag, a Transform and an ordered
// list of components. Objects belong to a World, which creates and destroys them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Layers are 0 to 31; other values are refused (logged).
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs awake (first time) and onEnable on the components that become
    // active in the subtree; deactivating runs onDisable and stops their routines.
    void setActive(bool active);

    Transform& transform() const;
    World& world() const { return *world_; }

    // Adds a component; on an active object its awake() and onEnable() run now.
    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponent(componentType<T>()));
    }
    Component& addComponent(const ComponentType& type);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object first, then its children depth first, parent before children,
    // siblings in order. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* getComponent(const ComponentType& type) const;

    // The object's root survives scene loads.
    void markPersistent();
    bool persistent() const { return persistent_; }
    // destroy() was called and is due at the end of some frame.
    bool destroyPending() const { return destroyTicket_ != 0; }

    // This object and its descendants, depth first, parent before children, siblings
    // in order; an inactive object (and so its subtree) is left out unless includeInactive.
    void collectHierarchy(std::vector<const SceneObject*>& out, bool includeInactive) const;
    // The parent's object, or null for a root.
    SceneObject* parentObject() const;

private:
    friend class World;
    friend class Transform;
    SceneObject(World& world, std::string name);
    // The transform's children and their objects, for the templates above, which are
    // read before Transform is defined.
    const std::vector<Transform*>& childTransforms() const;
    static SceneObject& objectOf(const Transform& t);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool dead_ = false;  // being torn down
    // The pending destroy's place in the world's queue; 0 while none is pending.
    std::uint64_t destroyTicket_ = 0;
    double destroyDue_ = 0;
    std::uint64_t creationOrder_ = 0;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
};

namespace detail {

template <class T>
bool isKind(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

// c as a T, or null. Components know their type, and a type keeps what it has been
// found to be, so the look-ups below run no dynamic_cast once a pair has been seen.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return c->type().isA(componentType<T>(), *c, &isKind<T>) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace detail

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (T* t = detail::componentAs<T>(c.get()); t && !c->dead_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = detail::componentAs<T>(c.get()); t && !c->dead_) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    // Depth first without gathering the subtree first: the usual answer is near the top.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const Transform* child : childTransforms())
        if (T* t = objectOf(*child).getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<const SceneObject*> objects;
    collectHierarchy(objects, includeInactive);
    std::vector<T*> out;
    for (const SceneObject* o : objects)
        for (const auto& c : o->components_)
            if (T* t = detail::componentAs<T>(c.get()); t && !c->dead_) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parentObject())
        if (T* c = o->getComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return object_->getComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return object_->getComponentInParent<T>();
}

}  // namespace engine

// Most users of an object also move it.
#include "engine/scene/Transform.h"
