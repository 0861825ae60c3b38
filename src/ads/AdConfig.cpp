/*
 * Turns the ads section's JSON into an AdConfig, stopping at the first value it cannot take. Two
 * tables pair each key with a reader that checks and stores its value and with the words to report
 * on refusal; one walker, readObject, runs both, entering the network object through a callback.
 * The values go into a fresh AdConfig that replaces the caller's only after the whole section has
 * passed, so a failed parse leaves the caller's untouched.
 */
#include "ads/AdConfig.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/JsonTypeName.h"

namespace ads {

namespace {

using Json = nlohmann::json;

// The tables below spell both limits out in their messages, so a change here needs the same change
// there.
constexpr double kMaxSeconds = 60;
constexpr double kMaxRewardAmount = 1e9;

// One reader per key: checks the value, stores it, and says what was expected if not.
struct Key {
    const char* name;
    // Gets the config as an argument rather than capturing one, which lets a single static table
    // serve every parse.
    std::function<bool(const Json&, AdConfig&)> read;
    std::string expected;
};

bool readText(const Json& v, std::string& out) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) return false;
    out = v.get<std::string>();
    return true;
}

// Both ends are allowed. The negated test also refuses NaN, for which each comparison is false,
// and out changes only on success.
bool readNumber(const Json& v, double lo, double hi, double& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi)) return false;
    out = d;
    return true;
}

// The range is checked as a double, before narrowing: 60.0000001 is refused, though as a float it
// would round to 60.
bool readSeconds(const Json& v, float& out) {
    double d = 0;
    if (!readNumber(v, 0, kMaxSeconds, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool readSeed(const Json& v, std::uint32_t& out) {
    // A number written 1.0 is held as floating point and refused here.
    if (!v.is_number_integer()) return false;
    if (!v.is_number_unsigned() && v.get<std::int64_t>() < 0) return false;
    const std::uint64_t u = v.get<std::uint64_t>();
    // Checked before the cast, which would turn 4294967296 into 0.
    if (u > std::numeric_limits<std::uint32_t>::max()) return false;
    out = static_cast<std::uint32_t>(u);
    return true;
}

bool readWebAddress(const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    // The desktop opener takes only these (engine::Platform::openUrl).
    for (std::string_view scheme : {"http://", "https://"})
        if (s.size() > scheme.size() && s.compare(0, scheme.size(), scheme) == 0) {
            out = s;
            return true;
        }
    return false;
}

const std::vector<Key>& networkKeys() {
    static const std::vector<Key> keys = {
        {"loadSeconds",
         [](const Json& v, AdConfig& c) { return readSeconds(v, c.network.loadSeconds); },
         "expected seconds from 0 to 60"},
        {"fillRate",
         [](const Json& v, AdConfig& c) { return readNumber(v, 0, 1, c.network.fillRate); },
         "expected a number from 0 to 1"},
        {"failureMessage",
         [](const Json& v, AdConfig& c) {
             // Unlike readText, this takes an empty text.
             if (!v.is_string()) return false;
             c.network.failureMessage = v.get<std::string>();
             return true;
         },
         "expected a text"},
        {"closeAfterSeconds",
         [](const Json& v, AdConfig& c) { return readSeconds(v, c.network.closeAfterSeconds); },
         "expected seconds from 0 to 60"},
        {"seed", [](const Json& v, AdConfig& c) { return readSeed(v, c.network.seed); },
         "expected a whole number from 0 to 4294967295"},
        {"rewardType", [](const Json& v, AdConfig& c) { return readText(v, c.network.rewardType); },
         "expected a text that is not empty"},
        {"rewardAmount",
         [](const Json& v, AdConfig& c) {
             return readNumber(v, 0, kMaxRewardAmount, c.network.rewardAmount);
         },
         "expected a number from 0 to 1000000000"},
        {"clickUrl",
         [](const Json& v, AdConfig& c) { return readWebAddress(v, c.network.clickUrl); },
         "expected an http:// or https:// address"},
    };
    return keys;
}

const std::vector<Key>& sectionKeys() {
    static const std::vector<Key> keys = {
        {"appId", [](const Json& v, AdConfig& c) { return readText(v, c.ids.appId); },
         "expected a text that is not empty"},
        {"bannerUnit", [](const Json& v, AdConfig& c) { return readText(v, c.ids.bannerUnit); },
         "expected a text that is not empty"},
        {"interstitialUnit",
         [](const Json& v, AdConfig& c) { return readText(v, c.ids.interstitialUnit); },
         "expected a text that is not empty"},
        {"rewardedUnit", [](const Json& v, AdConfig& c) { return readText(v, c.ids.rewardedUnit); },
         "expected a text that is not empty"},
    };
    return keys;
}

// The extra name goes last and its comma is unconditional, so keys must not be empty when there is
// one.
std::string names(const std::vector<Key>& keys, const char* extra = nullptr) {
    std::string out;
    for (const Key& k : keys) out += (out.empty() ? "" : ", ") + std::string(k.name);
    if (extra) out += ", " + std::string(extra);
    return out;
}

// Reads an object of keys; `nested` handles a key the table does not (the network object).
engine::DataResult readObject(
    const Json& j, const engine::ConfigSection& s, const std::string& path,
    const std::vector<Key>& keys, AdConfig& out, const char* nestedName,
    const std::function<engine::DataResult(const Json&, const std::string&)>& nested) {
    if (!j.is_object())
        return engine::DataError{
            s.file, path, std::string("expected an object, found ") + engine::jsonTypeName(j)};
    // nlohmann's default object iterates in key order, not file order: with both seed and fillRate
    // wrong, fillRate is the one reported.
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The path grows by one key per level, e.g. /ads, /ads/network, /ads/network/fillRate.
        const std::string at = path + "/" + it.key();
        // With a null nestedName the callback is never called, so the network level can pass an
        // empty one.
        if (nestedName && it.key() == nestedName) {
            if (engine::DataResult e = nested(it.value(), at); !e.ok()) return e;
            continue;
        }
        auto k = std::find_if(keys.begin(), keys.end(),
                              [&](const Key& key) { return it.key() == key.name; });
        if (k == keys.end())
            return engine::DataError{s.file, at,
                                     "unknown setting '" + engine::excerpt(it.key()) +
                                         "' (known: " + names(keys, nestedName) + ")"};
        if (!k->read(it.value(), out)) return engine::DataError{s.file, at, k->expected};
    }
    return std::nullopt;
}

}  // namespace

engine::DataResult parseAdConfig(const engine::ConfigSection& section, AdConfig& out) {
    Json j;
    try {
        j = Json::parse(section.json);
    } catch (const Json::exception&) {
        // The engine hands over what it parsed itself; text that does not parse is a caller's slip.
        return engine::DataError{section.file, section.jsonPath, "not valid JSON"};
    }
    AdConfig c;
    // There is no nested name at this level, so a "network" inside network is an unknown setting.
    auto network = [&](const Json& v, const std::string& at) {
        return readObject(v, section, at, networkKeys(), c, nullptr, nullptr);
    };
    if (engine::DataResult e =
            readObject(j, section, section.jsonPath, sectionKeys(), c, "network", network);
        !e.ok())
        return e;
    out = c;
    return std::nullopt;
}

engine::DataResult parseAdConfig(const engine::GameConfig& config, AdConfig& out) {
    if (const engine::ConfigSection* s = config.moduleSection(kConfigSection))
        return parseAdConfig(*s, out);
    // A missing section resets out, so values from an earlier parse do not stay behind.
    out = AdConfig{};
    return std::nullopt;
}

}  // namespace ads
