#pragma once
// Errors in data the game reads (scene, prefab, config and input files, saves,
// options): what a player or a scene author needs to fix the file.

#include <optional>
#include <string>

namespace engine {

struct DataError {
    std::string file;  // as the player knows it, e.g. "assets/scenes/hunt.json"
    std::string
        jsonPath;  // JSON pointer of the bad value, e.g. "/objects/3/fields/speed"; may be empty
    std::string message;  // what is wrong, e.g. "expected a number"

    // "FILE: /json/path: what is wrong" (the path part left out when empty), on one line:
    // a path of a file nested absurdly deep keeps its first and last parts, and each part
    // is cut and escaped as excerpt() does.
    std::string text() const;
};

// Empty on success.
using DataResult = std::optional<DataError>;

}  // namespace engine
