/*
 * Reads the menu's addresses from the settings and hands out the ones in force. parse checks key
 * after key into a local GameLinks and copies to the caller at the very end. current returns the
 * runtime's service, or a static default that outlives every caller.
 */
#include "game/GameLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/io/FieldDecoder.h"

namespace {

bool isWebAddress(const std::string& s) {
    return (s.rfind("https://", 0) == 0 && s.size() > 8) ||
           (s.rfind("http://", 0) == 0 && s.size() > 7);
}

}  // namespace

const GameLinks& GameLinks::current() {
    static const GameLinks builtIn;
    engine::Runtime* rt = engine::Runtime::current();
    const GameLinks* links = rt ? rt->service<GameLinks>() : nullptr;
    return links ? *links : builtIn;
}

engine::DataResult GameLinks::parse(const engine::ConfigSection& section, GameLinks& out) {
    using Json = nlohmann::json;
    const std::string& file = section.file;
    // With exceptions off, malformed text comes back as a discarded value and takes the same error
    // as a non-object.
    Json j = Json::parse(section.json, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return engine::DataError{file, section.jsonPath, "expected an object of addresses"};
    GameLinks links;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string path = section.jsonPath + "/" + engine::jsonPointerEscape(it.key());
        std::string* target = it.key() == "storePage"   ? &links.storePage
                              : it.key() == "shareLink" ? &links.shareLink
                                                        : nullptr;
        if (!target)
            return engine::DataError{file, path,
                                     "unknown setting '" + engine::excerpt(it.key()) +
                                         "' (known: storePage, shareLink)"};
        // Only web pages: the address goes to the desktop's opener.
        if (!it->is_string() || !isWebAddress(it->get<std::string>()))
            return engine::DataError{file, path, "expected an http:// or https:// address"};
        *target = it->get<std::string>();
    }
    // An omitted key has the built-in address here, so it replaces whatever `out` held before.
    out.storePage = links.storePage;
    out.shareLink = links.shareLink;
    return std::nullopt;
}
