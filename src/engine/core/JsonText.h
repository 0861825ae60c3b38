#pragma once
// Reading the game's JSON files (scenes, prefabs, the build list, settings, input axes).
// The JSON library parses any depth without recursion, but later walks over a value (a
// message echoing it, a copy) take a stack frame per level, so a document nested deeper
// than kMaxJsonDepth is refused while it is read, long before any such walk.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Error.h"

namespace engine {

// Levels of lists and objects in one file: a scene at its deepest allowed nesting of
// objects uses about 520.
inline constexpr int kMaxJsonDepth = 1000;

// "nests deeper than N levels", the one wording of every nesting limit.
std::string nestsDeeperThan(int levels);

// Parses a whole document into `out`. A syntax error ("FILE: not valid JSON: ...", the text
// it quotes cut short) or a list or object nested deeper than kMaxJsonDepth ("FILE:
// /json/path: nests deeper than 1000 levels") is the error; `out` is then unchanged.
DataResult parseJsonText(std::string_view text, const std::string& file, nlohmann::json& out);

// The JSON pointer, relative to `value`, of the first list or object nested more than
// maxDepth levels inside it (value itself is level 1); nothing when there is none.
// Linear in the value, without recursion.
std::optional<std::string> deeperThan(const nlohmann::json& value, int maxDepth);

// A value as a message echoes it: its JSON text, cut and escaped as excerpt() does.
std::string jsonExcerpt(const nlohmann::json& value);

}  // namespace engine
