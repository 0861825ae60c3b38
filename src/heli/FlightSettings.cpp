/*
 * Reads the player's flight settings strictly and finds the running game's copy. An unknown key or
 * a wrong type stops the parse with an error.
 */
#include "heli/FlightSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/io/FieldDecoder.h"

namespace Kestrel::HelicopterSimulation {

const FlightSettings* FlightSettings::current() {
    engine::Runtime* rt = engine::Runtime::current();
    return rt ? rt->service<FlightSettings>() : nullptr;
}

engine::DataResult FlightSettings::parse(const engine::ConfigSection& section,
                                         FlightSettings& out) {
    using Json = nlohmann::json;
    // With exceptions turned off, broken JSON comes back as a discarded value, tested next.
    const Json j = Json::parse(section.json, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return engine::DataError{section.file, section.jsonPath, "expected an object of settings"};
    // Values collect in a fresh record, so an error halfway leaves `out` alone. An empty object
    // passes and sets assist to its default, true.
    FlightSettings s;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string path = section.jsonPath + "/" + engine::jsonPointerEscape(it.key());
        if (it.key() != "assist")
            return engine::DataError{
                section.file, path,
                "unknown setting '" + engine::excerpt(it.key()) + "' (known: assist)"};
        if (!it->is_boolean())
            return engine::DataError{section.file, path, "expected true or false"};
        s.assist = it->get<bool>();
    }
    out.assist = s.assist;
    return {};
}

}  // namespace Kestrel::HelicopterSimulation
