#pragma once
// Errors in data the game reads (scene, prefab, config and input files, saves,
// options): what a player or a scene author needs to fix the file.

#include <optional>
#include <string>
#include <utility>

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

// What reading some data came to: fine, or the error that says what to fix. It must be
// looked at ([[nodiscard]]); `ok()` reads as it means, where an optional error's truth
// would read backwards (a passing check spelled ASSERT_FALSE).
class [[nodiscard]] DataResult {
public:
    // Fine.
    DataResult() = default;
    DataResult(std::nullopt_t) {}
    DataResult(DataError error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    // What is wrong; only when !ok().
    const DataError& error() const { return *error_; }
    // The error's one line; empty when ok(), so a test can print it either way.
    std::string text() const { return error_ ? error_->text() : std::string(); }

private:
    std::optional<DataError> error_;
};

}  // namespace engine
