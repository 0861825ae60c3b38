#pragma once
// The addresses the menu hands out: the store page "rate us" opens and the link the
// share button sends. They belong to whoever publishes the game, so they come from the
// settings file's "links" section rather than from the code.

#include <string>

#include "engine/core/Error.h"
#include "engine/io/GameConfig.h"
#include "engine/scene/Runtime.h"

struct GameLinks : engine::RuntimeService {
    std::string storePage = "https://wildshot.example/store";
    std::string shareLink = "https://wildshot.example/get";

    // The links of the current runtime, or the built-in ones when it has none.
    static const GameLinks& current();

    // Reads the "links" section of the settings file; errors name the file and the JSON
    // path. On error `out` is unchanged.
    static engine::DataResult parse(const engine::ConfigSection& section, GameLinks& out);
};
