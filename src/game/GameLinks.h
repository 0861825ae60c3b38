#pragma once
// The addresses the menu hands out: the store page "rate us" opens and the link the
// share button sends. They belong to whoever publishes the game, so they come from the
// settings file's "links" section rather than from the code.

#include <string>
#include <string_view>

#include "engine/core/Error.h"
#include "engine/scene/Runtime.h"

struct GameLinks : engine::RuntimeService {
    std::string storePage = "https://wildshot.example/store";
    std::string shareLink = "https://wildshot.example/get";

    // The links of the current runtime, or the built-in ones when it has none.
    static const GameLinks& current();

    // Reads a "links" section (JSON text) of the settings file `fileLabel`; errors name
    // the file and the JSON path under /links. On error `out` is unchanged.
    static engine::DataResult parse(std::string_view jsonText, const std::string& fileLabel,
                                    GameLinks& out);
};
