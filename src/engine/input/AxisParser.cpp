/*
 * Turns JSON text into a list of input axes, and checks lists built in code. parse() walks from
 * the document to the axes to their sources, handing down the path of the current element so that
 * a fault can name its place. The readers throw a Fault at the first problem and parse() turns it
 * into a DataError; the check functions return the Fault instead, so check() can use them without
 * exceptions. Both ways share the rules on names, ranges and keys, while rules about fields that
 * do not belong together exist only for text. Nothing is kept between calls.
 */
#include "engine/input/AxisParser.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/JsonText.h"
#include "engine/core/JsonTypeName.h"

namespace engine::axisparser {

namespace {

using Json = nlohmann::json;

// Far beyond any sensible rate, and keeps every product of two values finite in float.
constexpr double kMaxNumber = 1e6;

// One problem and its place. The path is a JSON Pointer such as /axes/0/sources/1/kind, empty for
// the whole document. It is both thrown by the readers and returned by the checks.
struct Fault {
    std::string path;
    std::string message;
};
using Check = std::optional<Fault>;

// Appends a field name to a pointer, escaping the two characters that JSON Pointer reserves:
// at("/axes/0", "a/b~c") gives /axes/0/a~1b~0c. One pass over the key keeps the tilde of a fresh
// ~1 from being escaped again.
std::string at(const std::string& path, std::string_view key) {
    std::string out = path + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string at(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

std::string inQuotes(std::string_view s) { return "'" + excerpt(s) + "'"; }

std::string axesPath(std::size_t i) { return at(std::string(), "axes") + "/" + std::to_string(i); }

// ---- Checks on built definitions; the parser runs them too, so both ways agree.

Check finiteRange(float v, const std::string& path) {
    // The isfinite test is needed for NaN, since NaN > kMaxNumber is false and would pass.
    if (!std::isfinite(v) || std::fabs(v) > kMaxNumber)
        return Fault{path, "must be from -1000000 to 1000000, found " + formatGeneral(v)};
    return std::nullopt;
}

Check nonNegative(float v, const std::string& path) {
    // Range first: NaN is not below zero either, so the sign test alone would let it through. Zero
    // is accepted.
    if (Check f = finiteRange(v, path)) return f;
    if (v < 0) return Fault{path, "must not be negative, found " + formatGeneral(v)};
    return std::nullopt;
}

Check checkKeyList(const std::vector<KeyCode>& keys, const std::string& path) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keyCodeName(keys[i]).empty())
            return Fault{at(path, i), "not a key (code " + std::to_string(int(keys[i])) + ")"};
    return std::nullopt;
}

Check checkKeys(const AxisSource& s, const std::string& path) {
    if (s.positive.empty() && s.negative.empty())
        return Fault{path, "a keys source needs at least one key in 'positive' or 'negative'"};
    if (Check f = checkKeyList(s.positive, at(path, "positive"))) return f;
    if (Check f = checkKeyList(s.negative, at(path, "negative"))) return f;
    // A key may not stand in both lists. The fault points at the entry in 'negative'; the same key
    // twice within one list is not refused.
    for (std::size_t i = 0; i < s.negative.size(); ++i) {
        if (std::find(s.positive.begin(), s.positive.end(), s.negative[i]) != s.positive.end())
            return Fault{at(at(path, "negative"), i),
                         "key " + inQuotes(keyCodeName(s.negative[i])) + " is also in 'positive'"};
    }
    const std::string sens = at(path, "sensitivity");
    if (Check f = nonNegative(s.sensitivity, sens)) return f;
    // nonNegative() accepts zero, so sensitivity needs this extra test; gravity below may be zero.
    if (s.sensitivity == 0) return Fault{sens, "must be more than 0, or the axis never moves"};
    return nonNegative(s.gravity, at(path, "gravity"));
}

// From text only X or Y can arrive, as component() refuses the rest; the test catches an enum
// value cast from a number in a list built in code.
Check checkComponent(AxisComponent c, const std::string& path) {
    if (c != AxisComponent::X && c != AxisComponent::Y)
        return Fault{at(path, "component"), "must be x or y"};
    return std::nullopt;
}

// Looks only at the fields the source's kind uses, so odd values left in the others raise no
// fault. A new kind needs its case here as well as in source(), or it ends at the last return as
// unknown.
Check checkSource(const AxisSource& s, const std::string& path) {
    switch (s.kind) {
        case AxisSourceKind::Keys:
            return checkKeys(s, path);
        case AxisSourceKind::Mouse:
            if (Check f = checkComponent(s.component, path)) return f;
            return nonNegative(s.sensitivity, at(path, "sensitivity"));
        case AxisSourceKind::Gamepad: {
            if (gamepadAxisName(s.gamepadAxis).empty())
                return Fault{at(path, "axis"), "not a gamepad axis"};
            // Written as a negated "in range" so that NaN, which fails both comparisons, is
            // refused too. 0 is allowed, 1 is not.
            if (!(s.deadZone >= 0 && s.deadZone < 1))
                return Fault{at(path, "deadZone"),
                             "must be at least 0 and below 1, found " + formatGeneral(s.deadZone)};
            return nonNegative(s.rate, at(path, "rate"));
        }
        case AxisSourceKind::Stick:
            if (s.stickName.empty()) return Fault{at(path, "stick"), "must not be empty"};
            return checkComponent(s.component, path);
    }
    return Fault{at(path, "kind"), "unknown kind"};
}

// Name and source count of axes[i], against the axes before it.
Check checkAxisHead(const std::vector<AxisDef>& axes, std::size_t i, std::size_t sourceCount) {
    const std::string path = axesPath(i);
    const std::string& name = axes[i].name;
    if (name.empty()) return Fault{at(path, "name"), "must not be empty"};
    // Comparing only with earlier axes puts the fault on the later of two equal names and lets the
    // message point back to the first. Names differing in case count as different.
    for (std::size_t j = 0; j < i; ++j)
        if (axes[j].name == name)
            return Fault{at(path, "name"), "duplicate axis name " + inQuotes(name) + " (first at " +
                                               axesPath(j) + ")"};
    if (sourceCount == 0) return Fault{at(path, "sources"), "an axis needs at least one source"};
    return std::nullopt;
}

// ---- Reading the document. Faults are thrown as Fault and caught in parse().

[[noreturn]] void fail(std::string path, std::string message) {
    // Being noreturn, this lets functions such as component() end on a call to it without a return
    // value.
    throw Fault{std::move(path), std::move(message)};
}

[[noreturn]] void expected(const std::string& path, const char* what, const Json& j) {
    fail(path, std::string("expected ") + what + ", found " + jsonTypeName(j));
}

// Bridges the two styles: a Fault returned by a shared check becomes a thrown one, and an empty
// Check does nothing.
void rethrow(Check f) {
    if (f) throw *f;
}

// Refuses fields outside the known list, so a misspelt name is reported instead of silently
// leaving a default in place. obj must already be known to be an object: key() on another type's
// iterator throws a library exception, which parse() does not catch as a Fault.
void onlyFields(const Json& obj, const std::string& path,
                std::initializer_list<std::string_view> known, std::string_view where) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        fail(at(path, it.key()), "unknown field " + inQuotes(it.key()) + " " + std::string(where) +
                                     " (known: " + list + ")");
    }
}

// Null pointer only when the field is absent. A field written as null is still found, so the typed
// readers report it as the wrong type instead of using their fallback. The pointer refers into obj
// and lives no longer than it.
const Json* field(const Json& obj, std::string_view name) {
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

const Json& required(const Json& obj, const std::string& path, std::string_view name,
                     std::string_view hint) {
    const Json* v = field(obj, name);
    // The fault carries the path of the enclosing object, since the missing field has none. The
    // hint is joined on directly, so it must bring its own leading space.
    if (!v) fail(path, "missing " + inQuotes(name) + std::string(hint));
    return *v;
}

// An empty string passes here; checkAxisHead() and checkSource() refuse it where a name is needed.
std::string requiredString(const Json& obj, const std::string& path, std::string_view name,
                           std::string_view hint) {
    const Json& v = required(obj, path, name, hint);
    if (!v.is_string()) expected(at(path, name), "a string", v);
    return v.get<std::string>();
}

// Gives the fallback when the field is absent. Only the size is limited here; signs and narrower
// ranges are left to checkSource().
float number(const Json& obj, const std::string& path, std::string_view name, float fallback) {
    const Json* v = field(obj, name);
    if (!v) return fallback;
    if (!v->is_number()) expected(at(path, name), "a number", *v);
    const double d = v->get<double>();
    // Checked here while still a double: a float would turn 1e300 into infinity.
    if (!(std::fabs(d) <= kMaxNumber))
        fail(at(path, name), "must be from -1000000 to 1000000, found " + jsonExcerpt(*v));
    return static_cast<float>(d);
}

bool flag(const Json& obj, const std::string& path, std::string_view name, bool fallback) {
    const Json* v = field(obj, name);
    if (!v) return fallback;
    // Only true and false will do; 0, 1 and "true" are reported as the wrong type.
    if (!v->is_boolean()) expected(at(path, name), "true or false", *v);
    return v->get<bool>();
}

std::vector<KeyCode> keyList(const Json& obj, const std::string& path, std::string_view name) {
    const Json* v = field(obj, name);
    // A missing list equals an empty one, so a source may have keys on one side only; checkKeys()
    // refuses it when both are empty.
    if (!v) return {};
    const std::string listPath = at(path, name);
    if (!v->is_array()) expected(listPath, "a list of key names", *v);
    std::vector<KeyCode> keys;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const Json& k = (*v)[i];
        if (!k.is_string()) expected(at(listPath, i), "a key name", k);
        const std::string keyName = k.get<std::string>();
        auto code = keyCodeFromName(keyName);
        if (!code) {
            // Capitals only add a hint to the message; the name is not tried again in lower case.
            const bool upper = std::any_of(keyName.begin(), keyName.end(),
                                           [](char c) { return c >= 'A' && c <= 'Z'; });
            fail(at(listPath, i),
                 "unknown key " + inQuotes(keyName) + (upper ? " (key names are lower case)" : ""));
        }
        keys.push_back(*code);
    }
    return keys;
}

AxisComponent component(const Json& obj, const std::string& path) {
    const std::string c = requiredString(obj, path, "component", " (x or y)");
    if (c == "x") return AxisComponent::X;
    if (c == "y") return AxisComponent::Y;
    fail(at(path, "component"), "unknown component " + inQuotes(c) + " (x or y)");
}

// Called for a source that is centring. The mere presence of the field is the fault, whatever its
// value, so a setting without effect is not taken for a working one.
void notWithoutCentring(const Json& obj, const std::string& path, std::string_view name) {
    if (field(obj, name))
        fail(at(path, name), inQuotes(name) + " does not apply unless \"centring\" is false");
}

void notWhenNonCentring(const Json& obj, const std::string& path, std::string_view name) {
    if (field(obj, name))
        fail(at(path, name), inQuotes(name) + " does not apply when \"centring\" is false");
}

AxisSource keysSource(const Json& j, const std::string& path) {
    onlyFields(j, path,
               {"kind", "positive", "negative", "sensitivity", "gravity", "snap", "centring"},
               "for a keys source");
    // The factory supplies the defaults, and each read below passes the field's present value as
    // fallback, so an absent field keeps its default.
    AxisSource s = AxisSource::keys(keyList(j, path, "positive"), keyList(j, path, "negative"));
    s.sensitivity = number(j, path, "sensitivity", s.sensitivity);
    s.gravity = number(j, path, "gravity", s.gravity);
    s.snap = flag(j, path, "snap", s.snap);
    s.centring = flag(j, path, "centring", s.centring);
    // Must follow the reading of centring, which may come from the default. Gravity and snap have
    // been type-checked by then, so a wrong type is reported before a field that does not apply.
    if (!s.centring) {
        notWhenNonCentring(j, path, "gravity");
        notWhenNonCentring(j, path, "snap");
    }
    return s;
}

AxisSource mouseSource(const Json& j, const std::string& path) {
    onlyFields(j, path, {"kind", "component", "sensitivity", "invert"}, "for a mouse source");
    AxisSource s = AxisSource::mouse(component(j, path));
    s.sensitivity = number(j, path, "sensitivity", s.sensitivity);
    s.invert = flag(j, path, "invert", s.invert);
    return s;
}

AxisSource gamepadSource(const Json& j, const std::string& path) {
    onlyFields(j, path, {"kind", "axis", "deadZone", "invert", "centring", "rate"},
               "for a gamepad source");
    // One list for both the missing and the unknown axis message; keep it in step with the names
    // gamepadAxisFromName() accepts.
    constexpr std::string_view kAxes = "leftx, lefty, rightx, righty, lefttrigger, righttrigger";
    const std::string name = requiredString(j, path, "axis", " (" + std::string(kAxes) + ")");
    auto axis = gamepadAxisFromName(name);
    if (!axis)
        fail(at(path, "axis"),
             "unknown gamepad axis " + inQuotes(name) + " (known: " + std::string(kAxes) + ")");
    AxisSource s = AxisSource::gamepad(*axis);
    s.deadZone = number(j, path, "deadZone", s.deadZone);
    s.invert = flag(j, path, "invert", s.invert);
    s.centring = flag(j, path, "centring", s.centring);
    s.rate = number(j, path, "rate", s.rate);
    // "rate" is allowed only with "centring": false; giving a rate alone is a fault if the default
    // is centring.
    if (s.centring) notWithoutCentring(j, path, "rate");
    return s;
}

AxisSource stickSource(const Json& j, const std::string& path) {
    onlyFields(j, path, {"kind", "stick", "component", "invert"}, "for a stick source");
    // The name is taken as written; nothing here checks that a stick of that name exists.
    const std::string name = requiredString(j, path, "stick", " (the on-screen stick's name)");
    AxisSource s = AxisSource::stick(name, component(j, path));
    s.invert = flag(j, path, "invert", s.invert);
    return s;
}

AxisSource source(const Json& j, const std::string& path) {
    if (!j.is_object()) expected(path, "a source object", j);
    // Kind is read first because it decides which other fields are known.
    const std::string kind = requiredString(j, path, "kind", " (keys, mouse, gamepad or stick)");
    AxisSource s;
    if (kind == "keys")
        s = keysSource(j, path);
    else if (kind == "mouse")
        s = mouseSource(j, path);
    else if (kind == "gamepad")
        s = gamepadSource(j, path);
    else if (kind == "stick")
        s = stickSource(j, path);
    else
        fail(at(path, "kind"),
             "unknown kind " + inQuotes(kind) + " (known: keys, mouse, gamepad, stick)");
    // Ranges are checked once the whole source is read, so wrong types and unknown fields are
    // reported ahead of values out of range.
    rethrow(checkSource(s, path));
    return s;
}

std::vector<AxisDef> document(const Json& doc) {
    if (!doc.is_object()) expected("", "an object with an 'axes' list", doc);
    onlyFields(doc, "", {"axes"}, "at the top");
    // The list must be present but may be empty, which gives no axes and no fault.
    const Json& list = required(doc, "", "axes", " (the list of axes)");
    if (!list.is_array()) expected("/axes", "a list of axes", list);
    std::vector<AxisDef> axes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = axesPath(i);
        const Json& a = list[i];
        if (!a.is_object()) expected(path, "an axis object", a);
        onlyFields(a, path, {"name", "sources"}, "for an axis");
        AxisDef def;
        def.name = requiredString(a, path, "name", "");
        const Json& sources = required(a, path, "sources", " (the list of sources)");
        if (!sources.is_array()) expected(at(path, "sources"), "a list of sources", sources);
        // The axis goes in before its check because checkAxisHead() looks it up by index. def is
        // moved from here, so the sources are added through axes.back().
        axes.push_back(std::move(def));
        rethrow(checkAxisHead(axes, i, sources.size()));
        for (std::size_t j = 0; j < sources.size(); ++j)
            axes.back().sources.push_back(source(sources[j], at(at(path, "sources"), j)));
    }
    return axes;
}

}  // namespace

DataResult parse(std::string_view text, std::string_view file, std::vector<AxisDef>& out) {
    Json doc;
    if (DataResult e = parseJsonText(text, std::string(file), doc); !e.ok()) return e;
    try {
        // out is assigned only after the whole document has been read, so on any reported error
        // the caller's list stays as it was.
        out = document(doc);
    } catch (const Fault& f) {
        return DataError{std::string(file), f.path, f.message};
    }
    return std::nullopt;
}

DataResult check(const std::vector<AxisDef>& axes, std::string_view file) {
    for (std::size_t i = 0; i < axes.size(); ++i) {
        Check f = checkAxisHead(axes, i, axes[i].sources.size());
        // The !f condition stops at the first fault; without it a later valid source would
        // overwrite f with an empty result. It also skips the sources when the axis head has
        // failed.
        for (std::size_t j = 0; !f && j < axes[i].sources.size(); ++j)
            f = checkSource(axes[i].sources[j], at(at(axesPath(i), "sources"), j));
        if (f) return DataError{std::string(file), f->path, f->message};
    }
    return std::nullopt;
}

}  // namespace engine::axisparser
