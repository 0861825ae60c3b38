#pragma once
// Run-time description of a component class: how to make one, which lifecycle
// hooks it overrides (so the frame loop only calls those), and, once the class
// is registered by name, its fields and callable methods.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Component;
class Object;

enum Hook : std::uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
    kHookVisibility = 1u << 4,
    kHookTriggers = 1u << 5,
};

// The argument of a method called by name (delayed calls, button and slider bindings).
enum class ArgKind { None, Bool, Int, Float, String };
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

class FieldDecoder;  // engine/io: turns scene-file values into field values

// One serialisable field. `decode` writes a JSON value into the field of a live
// component; `check` validates a value without one. Both report through the decoder.
struct FieldInfo {
    std::string name;
    std::string kind;  // human description for errors and docs: "float", "Ref<Transform>", ...
    std::function<bool(Component&, const nlohmann::json&, FieldDecoder&)> decode;
    std::function<bool(const nlohmann::json&, FieldDecoder&)> check;
};

struct ComponentType;

// Another component a type cannot work without, on the same object.
struct ComponentNeed {
    const ComponentType* type = nullptr;  // for its name in errors
    std::function<bool(const Component&)> accepts;
};

struct ComponentType {
    explicit ComponentType(std::type_index typeId) : id(typeId) {}

    std::string name;  // registered name; empty until registered
    std::type_index id;
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    std::uint32_t hooks = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Checked when a scene or prefab is read, before anything is created.
    std::vector<ComponentNeed> needs;
    std::vector<std::string> requiredFields;  // must be given, and not null

    const MethodInfo* findMethod(std::string_view n) const;
    const FieldInfo* findField(std::string_view n) const;
    // A default-made instance, never attached to an object: lets the loader ask
    // "is this type a T?" before anything is created. Null for abstract types.
    const Component* prototype() const;
    // Whether this type's components are also `asked`'s (the same class or one derived
    // from it). Each pair is answered once by `test` on `sample`, a component of this
    // type, and kept, so that a look-up by type every frame costs a short scan and no
    // dynamic_cast.
    bool isA(const ComponentType& asked, const Component& sample,
             bool (*test)(const Component&)) const {
        if (&asked == this) return true;
        for (const auto& [type, yes] : kinds_)
            if (type == &asked) return yes;
        return learnKind(asked, sample, test);
    }

private:
    bool learnKind(const ComponentType& asked, const Component& sample,
                   bool (*test)(const Component&)) const;

    mutable std::shared_ptr<Component> prototype_;
    mutable std::vector<std::pair<const ComponentType*, bool>> kinds_;
};

namespace detail {

// A class overrides a hook when taking its address names a member of another class.
template <class T, class M>
constexpr bool overrides(M T::*) {
    return !std::is_same_v<T, Component>;
}

template <class T>
constexpr std::uint32_t hooksOf() {
    std::uint32_t h = 0;
    if (overrides(&T::fixedUpdate)) h |= kHookFixedUpdate;
    if (overrides(&T::update)) h |= kHookUpdate;
    if (overrides(&T::lateUpdate)) h |= kHookLateUpdate;
    if (overrides(&T::onGUI)) h |= kHookOnGUI;
    if (overrides(&T::onBecameVisible) || overrides(&T::onBecameInvisible)) h |= kHookVisibility;
    if (overrides(&T::onTriggerEnter) || overrides(&T::onTriggerStay) ||
        overrides(&T::onTriggerExit))
        h |= kHookTriggers;
    return h;
}

ComponentType& makeType(std::type_index id);

}  // namespace detail

// The one description of T, made on first use.
template <class T>
ComponentType& componentType() {
    static ComponentType& type = []() -> ComponentType& {
        ComponentType& t = detail::makeType(typeid(T));
        t.hooks = detail::hooksOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = [] { return std::unique_ptr<Component>(new T()); };
        return t;
    }();
    return type;
}

// Component types by registered name. Type descriptions are fixed facts about the
// program, so one process-wide table serves every runtime.
class TypeRegistry {
public:
    static TypeRegistry& global();
    // Returns false when the name is taken by another type.
    bool add(ComponentType& type, std::string_view name);
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index id) const;
    std::vector<const ComponentType*> all() const;

private:
    std::vector<ComponentType*> byName_;
};

}  // namespace engine
