/*
 * Holds the non-template half of field decoding: number checks, shared error messages and event
 * bindings. The codec templates narrow their type to a range or a count and call in here. Each
 * decoder returns true with its output set, or reports through the FieldDecoder and returns that
 * result, so a failure travels straight up the call chain. PathPart objects mark the list index or
 * key being decoded for as long as they are in scope, which is why they are created just before
 * the nested call or the error they should locate.
 */
#include "engine/io/Codec.h"

#include "engine/core/Format.h"
#include "engine/core/JsonText.h"

namespace engine {

bool expect(FieldDecoder& d, const Json& j, const char* what) {
    return d.fail(std::string("expected ") + what + ", found " + jsonTypeName(j));
}

// Works in three branches, by how the JSON library stored the number, because each needs its own
// guard before the value is cast to long long. A fraction-free float is accepted, so 3.0 reads as
// 3. On failure `out` may already hold a rejected value, so callers should pass a local.
bool decodeInteger(const Json& j, long long lo, long long hi, long long& out, FieldDecoder& d) {
    if (!j.is_number()) return expect(d, j, "an integer");
    const auto wrong = [&] {
        return d.fail("expected a whole number from " + formatInt(lo) + " to " + formatInt(hi) +
                      ", found " + jsonExcerpt(j));
    };
    // Must come before is_number_integer, which is also true for unsigned values. Read as long
    // long, 18446744073709551615 would wrap to -1 and could pass the range test.
    if (j.is_number_unsigned()) {
        const auto v = j.get<unsigned long long>();
        // The hi < 0 test comes first because a negative hi cast to unsigned would become a huge
        // limit.
        if (hi < 0 || v > static_cast<unsigned long long>(hi)) return wrong();
        out = static_cast<long long>(v);
    } else if (j.is_number_integer()) {
        out = j.get<long long>();
    } else {
        // Compared as a double before any cast. hi + 1 is a power of two for every integer
        // type, so it is exact where hi itself may round up (2^63 - 1 does).
        const double v = j.get<double>();
        // Halving first avoids overflowing long long: for hi = 2^63 - 1 it computes 2^62 * 2 =
        // 2^63, and for hi = 255 it computes (127 + 1) * 2 = 256.
        const double above = static_cast<double>(hi / 2 + 1) * 2;
        // Written as a negated "in range" so that NaN, which fails every comparison, is rejected
        // too. The trunc comparison then turns away 1.5.
        if (!(v >= static_cast<double>(lo) && v < above) || v != std::trunc(v)) return wrong();
        out = static_cast<long long>(v);
    }
    // The signed branch has had no range check until now.
    if (out < lo || out > hi) return wrong();
    return true;
}

bool decodeFloat(const Json& j, double limit, double& out, FieldDecoder& d) {
    if (!j.is_number()) return expect(d, j, "a number");
    const double v = j.get<double>();
    if (!std::isfinite(v)) return d.fail("expected a finite number");
    if (std::abs(v) > limit)
        return d.fail(std::string(kFloatRangeText) + ", found " + jsonExcerpt(j));
    out = v;
    return true;
}

// `out` needs room for maxCount floats. A shorter list leaves the remaining entries as the caller
// set them, and a bad element leaves the ones before it already written.
bool decodeNumbers(const Json& j, float* out, std::size_t minCount, std::size_t maxCount,
                   const char* what, FieldDecoder& d) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        return d.fail(std::string("expected ") + what + ", found " +
                      (j.is_array() ? "a list of " + std::to_string(j.size())
                                    : std::string(jsonTypeName(j))));
    for (std::size_t i = 0; i < j.size(); ++i) {
        PathPart p(d, i);
        double v = 0;
        if (!decodeFloat(j[i], kFloatFieldLimit, v, d)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

// For names fast and slow the list reads "fast", "slow", each in quotes.
bool failEnum(const Json& j, const std::vector<std::string>& names, FieldDecoder& d) {
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + ("\"" + n + "\"");
    return d.fail("expected one of " + list + ", found " + jsonExcerpt(j));
}

bool failCount(FieldDecoder& d, std::size_t want, std::size_t got) {
    return d.fail("expected a list of " + std::to_string(want) + ", found " + std::to_string(got));
}

bool failUnknownKey(FieldDecoder& d, const std::string& key, const std::string& what) {
    return d.fail("unknown " + what + " '" + excerpt(key) + "'");
}

bool failMissingField(FieldDecoder& d, const std::string& name) {
    // When the decoder has no object name, the prefix is dropped and the message starts at the
    // field name.
    const std::string object = d.objectName();
    return d.fail((object.empty() ? "" : "object '" + excerpt(object) + "': ") + "'" + name +
                  "' must be set");
}

namespace {

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

// Each case decodes into a local of the kind's own type and assigns it only on success, so `out`
// is unchanged after a failure.
bool decodeArg(const Json& j, ArgKind kind, MethodArg& out, FieldDecoder& d) {
    switch (kind) {
        case ArgKind::None:
            // Reached whenever the "arg" key is present, even with a null value.
            return d.fail("this method takes no argument");
        case ArgKind::Bool: {
            bool v = false;
            if (!Codec<bool>::decode(j, v, d)) return false;
            out = v;
            return true;
        }
        case ArgKind::Int: {
            int v = 0;
            if (!Codec<int>::decode(j, v, d)) return false;
            out = v;
            return true;
        }
        case ArgKind::Float: {
            float v = 0;
            if (!Codec<float>::decode(j, v, d)) return false;
            out = v;
            return true;
        }
        case ArgKind::String: {
            std::string v;
            if (!Codec<std::string>::decode(j, v, d)) return false;
            out = std::move(v);
            return true;
        }
    }
    return false;
}

// Checks run from the binding's shape to the method, then the reference, then the argument. The
// method comes before the argument because its signature decides what kind of "arg" is legal.
bool decodeCall(const Json& j, PersistentCall& call, bool floatEvent, FieldDecoder& d) {
    if (!j.is_object()) return expect(d, j, "a binding {\"target\", \"method\", \"arg\"}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "method" && it.key() != "arg") {
            PathPart p(d, it.key());
            return failUnknownKey(d, it.key(), "key");
        }
    if (!j.contains("target")) return d.fail("a binding needs a \"target\"");
    // The contains test has to come first: operator[] on a const Json needs the key to exist.
    if (!j.contains("method") || !j["method"].is_string())
        return d.fail("a binding needs a \"method\" name");
    const Json& target = j["target"];
    const std::string method = j["method"].get<std::string>();

    if (!target.is_object() || !target.contains("ref")) {
        PathPart p(d, "target");
        return expect(d, target, "{\"ref\": id} or {\"ref\": id, \"component\": Type}");
    }
    // A null type means the binding calls a method of the object itself; otherwise the named
    // component type supplies the method.
    const ComponentType* type = nullptr;
    if (target.contains("component")) {
        PathPart p(d, "target");
        type = d.refComponentType(target);
        if (!type) return false;
    }
    ArgKind kind = ArgKind::None;
    if (type) {
        const MethodInfo* m = type->findMethod(method);
        if (!m) {
            PathPart p(d, "method");
            return d.fail(type->name + " has no method '" + excerpt(method) + "'");
        }
        call.method = m;
        kind = m->arg;
    } else {
        bool known = false;
        kind = objectMethodArg(method, known);
        if (!known) {
            PathPart p(d, "method");
            return d.fail("objects have no method '" + excerpt(method) +
                          "' (name a \"component\" in the target for component methods)");
        }
        call.objectMethod = method;
    }
    {
        PathPart p(d, "target");
        RefQuery q;
        RefTarget live;
        if (type) {
            q.typeLabel = type->name;
            // Requires the exact type, not a derived one, because the method was looked up on this
            // very type.
            q.accepts = [type](const Component& c) {
                return std::type_index(typeid(c)) == type->id;
            };
        } else {
            q.wantsObject = true;
            q.typeLabel = "an object";
        }
        if (!d.resolveRef(target, q, live)) return false;
        call.component = live.component;
        call.object = live.object;
    }

    // A written "arg" wins even for a float event. Without one, a float event calling a float
    // method sets passValue; any other method that takes an argument is an error, and one that
    // takes none needs nothing more.
    if (j.contains("arg")) {
        PathPart p(d, "arg");
        if (!decodeArg(j["arg"], kind, call.arg, d)) return false;
    } else if (floatEvent && kind == ArgKind::Float) {
        call.passValue = true;
    } else if (kind != ArgKind::None) {
        return d.fail("method '" + method + "' needs an \"arg\": " + argKindName(kind));
    }
    return true;
}

}  // namespace

bool decodeCalls(const Json& j, std::vector<PersistentCall>& calls, bool floatEvent,
                 FieldDecoder& d) {
    if (!j.is_array()) return expect(d, j, "a list of bindings");
    // Bindings are built aside and moved in at the end, so one bad entry leaves the existing calls
    // untouched. Success replaces the old list, and an empty JSON list clears it.
    std::vector<PersistentCall> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        PathPart p(d, i);
        if (!decodeCall(j[i], out[i], floatEvent, d)) return false;
    }
    calls = std::move(out);
    return true;
}

}  // namespace engine
