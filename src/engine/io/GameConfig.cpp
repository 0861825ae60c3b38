/*
 * Turns a settings document into a GameConfig that starts from the defaults and takes over the
 * settings the document has. load() reads the text and hands it to parse(), which walks the
 * top-level keys and stops at the first bad one. Sections owned by modules are kept as text
 * together with their file and path. The record of which file names were set lets namedFileError()
 * decide later which file to blame.
 */
#include "engine/io/GameConfig.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/JsonText.h"
#include "engine/io/Assets.h"
#include "engine/io/FieldDecoder.h"

namespace engine {

using Json = nlohmann::json;

namespace {

constexpr const char* kEngineKeys =
    "buildList, input, screen, fixedDeltaTime, frameRateCap, touchControls";
// A cap below this would be a slide show, above it no display keeps up.
constexpr int kLowestFrameRateCap = 10;
constexpr int kHighestFrameRateCap = 1000;

std::string knownKeys(std::span<const std::string_view> moduleSections) {
    std::string known = kEngineKeys;
    for (std::string_view m : moduleSections) known += ", " + std::string(m);
    return known;
}

}  // namespace

const ConfigSection* GameConfig::moduleSection(std::string_view name) const {
    auto it = moduleSections.find(name);
    return it == moduleSections.end() ? nullptr : &it->second;
}

DataResult GameConfig::parse(std::string_view text, const std::string& file, GameConfig& out,
                             std::span<const std::string_view> moduleSections) {
    Json j;
    if (DataResult e = parseJsonText(text, file, j); !e.ok()) return e;
    if (!j.is_object()) return DataError{file, "", "expected an object of settings"};
    // Filled apart from out, so a document that fails halfway leaves the caller's settings as they
    // were.
    GameConfig c;
    c.file = file;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string path = "/" + jsonPointerEscape(it.key());
        const Json& v = it.value();
        if (it.key() == "buildList" || it.key() == "input") {
            if (!v.is_string() || v.get<std::string>().empty())
                return DataError{file, path, "expected a file name under assets/"};
            (it.key() == "input" ? c.input : c.buildList) = v.get<std::string>();
            // Noted even when the name equals the default, since namedFileError() must blame the
            // file that set it.
            c.fileNames.insert(it.key());
        } else if (it.key() == "screen") {
            // Compared as written, not as an int: 4294967297 must not pass for 1.
            const auto pixels = [](const Json& n) -> long long {
                // -1 stands for anything but a whole number and then fails the lower bound of 1,
                // so 1280.0 is refused.
                if (!n.is_number_integer()) return -1;
                if (!n.is_number_unsigned()) return n.get<long long>();
                // Capped before the cast, as a value above the signed range would change sign;
                // 2^62 fits and still fails the limit of 16384.
                return static_cast<long long>(std::min(n.get<unsigned long long>(), 1ull << 62));
            };
            if (!v.is_array() || v.size() != 2 || pixels(v[0]) < 1 || pixels(v[1]) < 1 ||
                pixels(v[0]) > 16384 || pixels(v[1]) > 16384)
                return DataError{file, path, "expected [width, height] in pixels"};
            c.screenSize = {v[0].get<float>(), v[1].get<float>()};
        } else if (it.key() == "fixedDeltaTime") {
            // Compared as a double, before narrowing: 0.1 passes here, while the float nearest to
            // it lies slightly above 0.1.
            if (!v.is_number() || !(v.get<double>() >= 0.001 && v.get<double>() <= 0.1))
                return DataError{file, path, "expected seconds from 0.001 to 0.1"};
            c.fixedDeltaTime = v.get<float>();
        } else if (it.key() == "frameRateCap") {
            // The range is tested on the wide value, so 4294967326 is refused and not cut down to
            // 30 by the int read below.
            if (!v.is_number_integer() ||
                (v.get<long long>() != 0 && (v.get<long long>() < kLowestFrameRateCap ||
                                             v.get<long long>() > kHighestFrameRateCap)))
                return DataError{file, path,
                                 "expected whole frames a second from " +
                                     std::to_string(kLowestFrameRateCap) + " to " +
                                     std::to_string(kHighestFrameRateCap) + ", or 0 for no cap"};
            c.frameRateCap = v.get<int>();
        } else if (it.key() == "touchControls") {
            const std::string mode = v.is_string() ? v.get<std::string>() : "";
            if (mode == "auto")
                c.touchControls = TouchControlsMode::Auto;
            else if (mode == "always")
                c.touchControls = TouchControlsMode::Always;
            else if (mode == "never")
                c.touchControls = TouchControlsMode::Never;
            else
                return DataError{file, path, "expected \"auto\", \"always\" or \"never\""};
        } else if (std::find(moduleSections.begin(), moduleSections.end(), it.key()) !=
                   moduleSections.end()) {
            // Its module reads it later and names this file and path in its own errors.
            c.moduleSections[it.key()] = ConfigSection{file, path, v.dump()};
        } else {
            return DataError{file, path,
                             "unknown setting '" + excerpt(it.key()) +
                                 "' (known: " + knownKeys(moduleSections) + ")"};
        }
    }
    out = c;
    return std::nullopt;
}

DataError GameConfig::namedFileError(std::string_view key, const std::string& name,
                                     const std::string& why) const {
    // The name came from the defaults, so there is nothing in the settings file to point at.
    if (fileNames.count(key) == 0) return DataError{Assets::label(name), "", why};
    // Assets::resolve names the file itself in some of its answers.
    const std::string quotedName = "'" + excerpt(name) + "'";
    // rfind from position 0 is a prefix test. A reason that already opens with the quoted name is
    // used as it is; otherwise "not found" for input.json becomes "'input.json': not found".
    return DataError{file, "/" + std::string(key),
                     why.rfind(quotedName, 0) == 0 ? why : quotedName + ": " + why};
}

DataResult GameConfig::load(const std::filesystem::path& file, const std::string& label,
                            GameConfig& out, std::span<const std::string_view> moduleSections) {
    std::string why;
    auto text = readFileText(file, why);
    if (!text) return DataError{label, "", why};
    return parse(*text, label, out, moduleSections);
}

}  // namespace engine
