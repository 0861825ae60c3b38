#pragma once
// Registering a component class for scene files: its name, its fields and the
// methods scenes may call (buttons, slider events, delayed calls). Each class
// declares `static void reflect(engine::Reflector<Self>& r)` and is registered
// once with registerComponent<Self>("name").

#include <string>
#include <type_traits>

#include "engine/io/Codec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

template <class T>
class Reflector {
public:
    explicit Reflector(ComponentType& type) : type_(type) {}

    template <class M>
    Reflector& field(std::string name, M T::*member) {
        static_assert(Decodable<M>, "no Codec for this field type");
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Codec<M>::kind();
        f.decode = [member](Component& c, const Json& j, FieldDecoder& d) {
            return Codec<M>::decode(j, static_cast<T&>(c).*member, d);
        };
        f.check = [](const Json& j, FieldDecoder& d) {
            M scratch{};
            return Codec<M>::decode(j, scratch, d);
        };
        replace(std::move(f));
        return *this;
    }

    // A field whose value must also pass `valid`, which returns what is wrong, or ""
    // when the value is fine: `[](float m) { return m > 0 ? "" : "must be more than 0"; }`.
    template <class M, class V>
    requires std::is_invocable_r_v<std::string, V, const M&> Reflector& field(std::string name,
                                                                              M T::*member,
                                                                              V valid) {
        static_assert(Decodable<M>, "no Codec for this field type");
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Codec<M>::kind();
        f.decode = [member](Component& c, const Json& j, FieldDecoder& d) {
            return Codec<M>::decode(j, static_cast<T&>(c).*member, d);
        };
        f.check = [valid](const Json& j, FieldDecoder& d) {
            M scratch{};
            if (!Codec<M>::decode(j, scratch, d)) return false;
            const std::string wrong = valid(scratch);
            return wrong.empty() || d.fail(wrong);
        };
        replace(std::move(f));
        return *this;
    }

    // A field behind a getter and a setter, for components that must hear of every
    // change. The value decoded starts from the getter's, so a record may name only
    // some of its fields. `valid` as for plain fields.
    template <class M, class V>
    requires std::is_invocable_r_v<std::string, V, const M&> Reflector& field(std::string name,
                                                                              M (T::*get)() const,
                                                                              void (T::*set)(M),
                                                                              V valid) {
        static_assert(Decodable<M>, "no Codec for this field type");
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Codec<M>::kind();
        f.decode = [get, set](Component& c, const Json& j, FieldDecoder& d) {
            T& self = static_cast<T&>(c);
            M value = (self.*get)();
            if (!Codec<M>::decode(j, value, d)) return false;
            (self.*set)(std::move(value));
            return true;
        };
        f.check = [valid](const Json& j, FieldDecoder& d) {
            M scratch{};
            if (!Codec<M>::decode(j, scratch, d)) return false;
            const std::string wrong = valid(scratch);
            return wrong.empty() || d.fail(wrong);
        };
        replace(std::move(f));
        return *this;
    }
    template <class M>
    Reflector& field(std::string name, M (T::*get)() const, void (T::*set)(M)) {
        return field(std::move(name), get, set, [](const M&) { return std::string(); });
    }

    Reflector& method(std::string name, void (T::*fn)()) {
        return add(std::move(name), ArgKind::None,
                   [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
    }
    Reflector& method(std::string name, void (T::*fn)(bool)) {
        return add(std::move(name), ArgKind::Bool, [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::get<bool>(a));
        });
    }
    Reflector& method(std::string name, void (T::*fn)(int)) {
        return add(std::move(name), ArgKind::Int, [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::get<int>(a));
        });
    }
    Reflector& method(std::string name, void (T::*fn)(float)) {
        return add(std::move(name), ArgKind::Float, [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::get<float>(a));
        });
    }
    Reflector& method(std::string name, void (T::*fn)(const std::string&)) {
        return add(std::move(name), ArgKind::String, [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::get<std::string>(a));
        });
    }
    Reflector& method(std::string name, void (T::*fn)(std::string)) {
        return add(std::move(name), ArgKind::String, [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::get<std::string>(a));
        });
    }

    // The object must also carry an N (or a type derived from it).
    template <class N>
    Reflector& needs() {
        ComponentNeed n;
        n.type = &componentType<N>();
        n.accepts = [](const Component& c) { return dynamic_cast<const N*>(&c) != nullptr; };
        type_.needs.push_back(std::move(n));
        return *this;
    }

    // The scene must set this field, and not to null (a reference the component
    // cannot do without).
    Reflector& required(std::string name) {
        type_.requiredFields.push_back(std::move(name));
        return *this;
    }

    // The fields and methods of a base class, declared by its own reflect().
    template <class B>
    Reflector& inherit() {
        static_assert(std::is_base_of_v<B, T>);
        Reflector<B> base(type_);
        B::reflect(base);
        return *this;
    }

private:
    Reflector& add(std::string name, ArgKind kind,
                   std::function<void(Component&, const MethodArg&)> call) {
        for (auto& m : type_.methods)
            if (m.name == name) {
                m = {std::move(name), kind, std::move(call)};
                return *this;
            }
        type_.methods.push_back({std::move(name), kind, std::move(call)});
        return *this;
    }
    void replace(FieldInfo f) {
        for (auto& x : type_.fields)
            if (x.name == f.name) {
                x = std::move(f);
                return;
            }
        type_.fields.push_back(std::move(f));
    }

    ComponentType& type_;
};

template <class T>
concept Reflectable = requires(Reflector<T>& r) {
    T::reflect(r);
};

// Registers T under `name` (once; again is harmless). Returns its description.
template <class T>
ComponentType& registerComponent(std::string_view name) {
    ComponentType& type = componentType<T>();
    if (type.name.empty()) {
        if constexpr (Reflectable<T>) {
            Reflector<T> r(type);
            T::reflect(r);
        }
    }
    if (!TypeRegistry::global().add(type, name))
        throw std::logic_error("component name '" + std::string(name) + "' registered twice");
    return type;
}

}  // namespace engine
