/*
 * Maps each C++ field type to the code that reads it from JSON, chosen at compile time by
 * specialising Codec. Containers and records call the Codec of their element or field type, so
 * nested data is decoded by recursion, while numbers, bindings and error texts are handled by
 * plain functions declared here. One FieldDecoder is passed down through every level; it collects
 * failures and resolves references, assets and prefabs. Returning false stops the whole decode,
 * and several codecs write in place, so a target may be partly changed after a failure.
 */
#pragma once
// Reading field values from scene files. Codec<T>::decode turns one JSON value
// into a T or fails with a message at the decoder's path; kind() names the type
// in errors. Include this (through Reflect.h) only in .cpp files.

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/JsonTypeName.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/io/AssetPath.h"
#include "engine/io/FieldDecoder.h"
#include "engine/io/Prefab.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using Json = nlohmann::json;

// Names of an enum's values for scene files. Declare next to the enum:
//   inline std::span<const EnumName<Mode>> enumNames(Mode) { static const EnumName<Mode> n[] =
//   {...}; return n; }
template <class E>
struct EnumName {
    // Compared exactly, including case, with the string in the scene file.
    const char* name;
    E value;
};

// Left undefined on purpose of the Decodable test: a type without a specialisation has no decode
// and fails the concept.
template <class T, class = void>
struct Codec;

// Looks only at the declaration of decode, not its body. A vector of an unsupported type therefore
// satisfies this, and the compile error appears once its decode is instantiated.
template <class T>
concept Decodable = requires(const Json& j, T& v, FieldDecoder& d) {
    { Codec<T>::decode(j, v, d) } -> std::same_as<bool>;
};

bool expect(FieldDecoder& d, const Json& j, const char* what);

template <>
struct Codec<bool> {
    static std::string kind() { return "bool"; }
    static bool decode(const Json& j, bool& v, FieldDecoder& d) {
        // Strict: 0, 1 and "true" are refused.
        if (!j.is_boolean()) return expect(d, j, "true or false");
        v = j.get<bool>();
        return true;
    }
};

// A whole number from lo to hi; any other number (1.5, 1e308, 9.3e18 for an int) is an
// error saying what was found and what fits, and is never cast outside its range.
bool decodeInteger(const Json& j, long long lo, long long hi, long long& out, FieldDecoder& d);

// Takes its range from the type itself: a std::uint8_t field accepts 0 to 255 and refuses 256 and
// -1.
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct Codec<I> {
    // The maximum of an unsigned 64-bit type, 2^64 - 1, would become -1 when cast to the long long
    // that decodeInteger takes as its upper bound.
    static_assert(std::is_signed_v<I> || sizeof(I) < sizeof(long long),
                  "the range of an unsigned 64-bit field does not fit decodeInteger");
    static std::string kind() { return "integer"; }
    static bool decode(const Json& j, I& v, FieldDecoder& d) {
        // A local receives the result, so `v` changes only once the range check has passed and the
        // narrowing cast keeps the value.
        long long out = 0;
        if (!decodeInteger(j, static_cast<long long>(std::numeric_limits<I>::min()),
                           static_cast<long long>(std::numeric_limits<I>::max()), out, d))
            return false;
        v = static_cast<I>(out);
        return true;
    }
};

// The largest magnitude a float field takes: a number beyond it is an error, where a cast
// would make it infinity (or, as the language has it, undefined).
inline constexpr double kFloatFieldLimit = 3.4e38;
// Spells out kFloatFieldLimit as text, so the two have to be changed together.
inline constexpr const char* kFloatRangeText = "expected a number from -3.4e+38 to 3.4e+38";

// A finite number of at most `limit` in size.
bool decodeFloat(const Json& j, double limit, double& out, FieldDecoder& d);

template <class F>
requires std::is_floating_point_v<F>
struct Codec<F> {
    static std::string kind() { return "number"; }
    static bool decode(const Json& j, F& v, FieldDecoder& d) {
        // A float field gets the limit just under the float maximum; a double field may use the
        // full double range.
        constexpr double limit = sizeof(F) < sizeof(double)
                                     ? kFloatFieldLimit
                                     : static_cast<double>(std::numeric_limits<F>::max());
        double out = 0;
        if (!decodeFloat(j, limit, out, d)) return false;
        v = static_cast<F>(out);
        return true;
    }
};

template <>
struct Codec<std::string> {
    static std::string kind() { return "string"; }
    static bool decode(const Json& j, std::string& v, FieldDecoder& d) {
        if (!j.is_string()) return expect(d, j, "a string");
        v = j.get<std::string>();
        return true;
    }
};

// Fixed-size arrays of numbers: [x, y], [x, y, z], Euler angles for rotations.
bool decodeNumbers(const Json& j, float* out, std::size_t minCount, std::size_t maxCount,
                   const char* what, FieldDecoder& d);

template <>
struct Codec<Vec2> {
    static std::string kind() { return "[x, y]"; }
    static bool decode(const Json& j, Vec2& v, FieldDecoder& d) {
        // The numbers are written through &v.x as through an array, so x and y must stay adjacent
        // floats in this order. If the second one is bad, x has already been replaced.
        return decodeNumbers(j, &v.x, 2, 2, "[x, y]", d);
    }
};
template <>
struct Codec<Vec3> {
    static std::string kind() { return "[x, y, z]"; }
    static bool decode(const Json& j, Vec3& v, FieldDecoder& d) {
        // Needs x, y and z to be adjacent floats in this order, as for Vec2.
        return decodeNumbers(j, &v.x, 3, 3, "[x, y, z]", d);
    }
};
template <>
struct Codec<Color> {
    static std::string kind() { return "[r, g, b] or [r, g, b, a]"; }
    static bool decode(const Json& j, Color& v, FieldDecoder& d) {
        // Alpha starts at 1 because a three-number list leaves c[3] alone: [1, 0, 0] becomes (1,
        // 0, 0, 1). Components are not clamped to 0..1.
        float c[4] = {0, 0, 0, 1};
        if (!decodeNumbers(j, c, 3, 4, "[r, g, b] or [r, g, b, a]", d)) return false;
        v = {c[0], c[1], c[2], c[3]};
        return true;
    }
};
template <>
struct Codec<Quat> {
    static std::string kind() { return "Euler angles [x, y, z]"; }
    static bool decode(const Json& j, Quat& v, FieldDecoder& d) {
        // The angles go to a temporary first, so a bad list leaves the rotation as it was.
        Vec3 e;
        if (!decodeNumbers(j, &e.x, 3, 3, "Euler angles [x, y, z] in degrees", d)) return false;
        v = Quat::euler(e);
        return true;
    }
};

// enumNames is found through the enum's own namespace, so it must be declared there. An enum
// without it has no Codec.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

bool failEnum(const Json& j, const std::vector<std::string>& names, FieldDecoder& d);

template <NamedEnum E>
struct Codec<E> {
    static std::string kind() { return "name"; }
    static bool decode(const Json& j, E& v, FieldDecoder& d) {
        // The value E{} serves only to select the overload.
        const auto names = enumNames(E{});
        for (const auto& n : names) {
            // Accepts either the name or the integer value of a listed entry. A number that no
            // entry carries is refused, as is a float such as 2.0.
            if ((j.is_string() && j.get<std::string>() == n.name) ||
                (j.is_number_integer() && j.get<long long>() == static_cast<long long>(n.value))) {
                v = n.value;
                return true;
            }
        }
        std::vector<std::string> all;
        for (const auto& n : names) all.emplace_back(n.name);
        return failEnum(j, all, d);
    }
};

template <class T>
struct Codec<Ref<T>> {
    static std::string kind() { return "reference to " + label(); }
    static std::string label() {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return "an object";
        } else {
            // A type whose name is empty still gets a readable label for the error message.
            const ComponentType& t = componentType<T>();
            return t.name.empty() ? std::string("a component") : t.name;
        }
    }
    static bool decode(const Json& j, Ref<T>& v, FieldDecoder& d) {
        RefQuery q;
        q.typeLabel = label();
        if constexpr (std::is_same_v<T, SceneObject>) {
            q.wantsObject = true;
        } else {
            // dynamic_cast also accepts classes derived from T, unlike event bindings, which want
            // the exact type.
            q.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        }
        RefTarget target;
        if (!d.resolveRef(j, q, target)) return false;
        // While the decoder is only checking, the reference has been validated but the field keeps
        // its old value.
        if (!d.checking()) {
            if constexpr (std::is_same_v<T, SceneObject>) {
                v = target.object;
            } else {
                v = dynamic_cast<T*>(target.component);
            }
        }
        return true;
    }
};

template <>
struct Codec<AssetPath> {
    static std::string kind() { return "file under assets/"; }
    static bool decode(const Json& j, AssetPath& v, FieldDecoder& d) {
        // Null and "" both mean "no file": the path is cleared and empty() becomes true, without
        // asking for the asset.
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            v = {};
            return true;
        }
        if (!j.is_string()) return expect(d, j, "a file name under assets/");
        auto file = d.resolveAsset(j.get<std::string>());
        if (!file) return false;
        // Keeps the name as the scene wrote it beside the resolved full path.
        v = {j.get<std::string>(), *file};
        return true;
    }
};

template <>
struct Codec<Prefab> {
    static std::string kind() { return "{\"prefab\": name}"; }
    static bool decode(const Json& j, Prefab& v, FieldDecoder& d) { return d.resolvePrefab(j, v); }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string kind() { return "list of " + Codec<T>::kind(); }
    // Elements are decoded into a new list that replaces `v` only when all of them succeed. List
    // entries therefore start from default-constructed values and never from what `v` held before.
    static bool decode(const Json& j, std::vector<T>& v, FieldDecoder& d) {
        if (!j.is_array()) return expect(d, j, "a list");
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathPart p(d, i);
            if (!Codec<T>::decode(j[i], out[i], d)) return false;
        }
        v = std::move(out);
        return true;
    }
};

bool failCount(FieldDecoder& d, std::size_t want, std::size_t got);

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    static std::string kind() { return "list of " + std::to_string(N) + " " + Codec<T>::kind(); }
    // The length must be exactly N. Elements are decoded in place, so a failure at index 2 leaves
    // 0 and 1 changed.
    static bool decode(const Json& j, std::array<T, N>& v, FieldDecoder& d) {
        if (!j.is_array()) return expect(d, j, "a list");
        if (j.size() != N) return failCount(d, N, j.size());
        for (std::size_t i = 0; i < N; ++i) {
            PathPart p(d, i);
            if (!Codec<T>::decode(j[i], v[i], d)) return false;
        }
        return true;
    }
};

// Button and slider bindings: [{"target": {"ref": id, "component": Type}, "method": m, "arg": a}].
bool decodeCalls(const Json& j, std::vector<PersistentCall>& calls, bool floatEvent,
                 FieldDecoder& d);

template <>
struct Codec<Event> {
    static std::string kind() { return "list of bindings"; }
    static bool decode(const Json& j, Event& v, FieldDecoder& d) {
        // With false here, a method that takes a float needs a written "arg".
        return decodeCalls(j, v.calls, false, d);
    }
};
template <>
struct Codec<EventFloat> {
    static std::string kind() { return "list of bindings"; }
    static bool decode(const Json& j, EventFloat& v, FieldDecoder& d) {
        // With true here, a binding to a float method may leave out "arg" and have passValue set
        // instead.
        return decodeCalls(j, v.calls, true, d);
    }
};

// ---- nested records ----------------------------------------------------------------

template <class R>
class RecordReflector;

// Satisfied by a class with a static reflect that accepts a RecordReflector for it; that alone
// makes the type decodable.
template <class R>
concept Record = std::is_class_v<R> && requires(RecordReflector<R>& r) {
    R::reflect(r);
};

// The fields of a plain struct used as a nested value (the helicopter's fuel tanks...).
template <class R>
class RecordReflector {
public:
    struct Field {
        std::string name;
        // Takes the record as a parameter and captures no instance, so one list of fields can
        // serve every R.
        std::function<bool(R&, const Json&, FieldDecoder&)> decode;
    };
    // The member pointer fixes M, and with it the Codec, at compile time; the closure then hides M
    // so that fields of different types share one vector. Returning *this allows calls to be
    // chained.
    template <class M>
    RecordReflector& field(std::string name, M R::*member) {
        static_assert(Decodable<M>, "no Codec for this field type");
        fields.push_back({std::move(name), [member](R& r, const Json& j, FieldDecoder& d) {
                              return Codec<M>::decode(j, r.*member, d);
                          }});
        return *this;
    }
    // A field whose value must also pass `valid`, as Reflector::field takes it.
    template <class M, class V>
    requires std::is_invocable_r_v<std::string, V, const M&> RecordReflector& field(
        std::string name, M R::*member, V valid) {
        static_assert(Decodable<M>, "no Codec for this field type");
        fields.push_back({std::move(name), [member, valid](R& r, const Json& j, FieldDecoder& d) {
                              if (!Codec<M>::decode(j, r.*member, d)) return false;
                              // An empty string from `valid` means accepted; other text becomes
                              // the error. The check runs after the value is stored, so a refused
                              // value remains in the record.
                              const std::string wrong = valid(r.*member);
                              return wrong.empty() || d.fail(wrong);
                          }});
        return *this;
    }
    // The value must hold this field, and not null (a tank without a position...).
    RecordReflector& required(std::string name) {
        // The name must also be registered through field(): otherwise leaving it out fails as
        // missing and writing it fails as unknown.
        requiredFields.push_back(std::move(name));
        return *this;
    }
    std::vector<Field> fields;
    std::vector<std::string> requiredFields;
};

bool failMissingField(FieldDecoder& d, const std::string& name);

bool failUnknownKey(FieldDecoder& d, const std::string& key, const std::string& what);

template <Record R>
struct Codec<R> {
    static std::string kind() { return "object"; }
    static const RecordReflector<R>& fields() {
        // Built on first use and shared by all later decodes of R, so reflect runs once and must
        // not depend on a particular record.
        static const RecordReflector<R> r = [] {
            RecordReflector<R> x;
            R::reflect(x);
            return x;
        }();
        return r;
    }
    // Walks the keys found in the JSON, not the registered fields, so a field the file leaves out
    // keeps the value `v` came in with.
    static bool decode(const Json& j, R& v, FieldDecoder& d) {
        if (!j.is_object()) return expect(d, j, "an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto& fs = fields().fields;
            auto f = std::find_if(fs.begin(), fs.end(),
                                  [&](const auto& x) { return x.name == it.key(); });
            // Set before the lookup so that an unknown key is reported at its own place too.
            PathPart p(d, it.key());
            if (f == fs.end()) return failUnknownKey(d, it.key(), "field");
            if (!f->decode(v, it.value(), d)) return false;
        }
        // Runs after the loop, when no key is on the path any more, so the error sits at the
        // record itself. The null test matters for types that accept null: a required AssetPath
        // set to null decodes above but fails here.
        for (const auto& name : fields().requiredFields)
            if (auto it = j.find(name); it == j.end() || it->is_null())
                return failMissingField(d, name);
        return true;
    }
};

}  // namespace engine
