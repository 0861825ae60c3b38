/*
 * Keeps one description per C++ type and a registry that finds them by name or type id. makeType()
 * creates a description on first request; it can be found through the registry only once add() has
 * given it a name.
 */
#include "engine/scene/ComponentType.h"

#include <algorithm>
#include <map>

#include "engine/scene/Component.h"

namespace engine {

const MethodInfo* ComponentType::findMethod(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

const FieldInfo* ComponentType::findField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const Component* ComponentType::prototype() const {
    // Built on first use and kept, so later calls share one sample. A type with no create function
    // gives null.
    if (!prototype_ && create) prototype_ = std::shared_ptr<Component>(create());
    return prototype_.get();
}

bool ComponentType::learnKind(const ComponentType& asked, const Component& sample,
                              bool (*test)(const Component&)) const {
    const bool yes = test(sample);
    // Remembers the answer under the asked type's address. It does not look for an earlier entry,
    // so a repeated question would add another.
    kinds_.emplace_back(&asked, yes);
    return yes;
}

ComponentType& detail::makeType(std::type_index id) {
    // Descriptions live as long as the program; map nodes never move.
    static std::map<std::type_index, std::unique_ptr<ComponentType>> types;
    // A new key starts with an empty slot, filled once; later calls return the same object, so its
    // address can stand for the type.
    auto& slot = types[id];
    if (!slot) slot.reset(new ComponentType(id));
    return *slot;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::add(ComponentType& type, std::string_view name) {
    // Names and types pair one to one. Adding the same pair again succeeds without a second entry;
    // a name held by another type, or a second name for a named type, is refused.
    for (ComponentType* t : byName_)
        if (t->name == name) return t == &type;
    if (!type.name.empty() && type.name != name) return false;
    type.name = std::string(name);
    byName_.push_back(&type);
    return true;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    for (const ComponentType* t : byName_)
        if (t->name == name) return t;
    return nullptr;
}

const ComponentType* TypeRegistry::find(std::type_index id) const {
    for (const ComponentType* t : byName_)
        if (t->id == id) return t;
    return nullptr;
}

std::vector<const ComponentType*> TypeRegistry::all() const {
    return {byName_.begin(), byName_.end()};
}

}  // namespace engine
