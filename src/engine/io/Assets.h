#pragma once
// The assets/ folder. Every file the game reads by name (scenes, prefabs,
// textures, sounds) is resolved inside it; a name that would lead out of it is
// an error, whatever symlinks or ".." it uses.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Error.h"

namespace engine {

class Assets {
public:
    explicit Assets(std::filesystem::path root);

    // $WILDSHOT_ASSETS, else the source tree's assets/ the game was built from,
    // else assets/ beside or above the executable, else ./assets.
    static std::filesystem::path findRoot();

    const std::filesystem::path& root() const { return root_; }
    // "assets/" + name: how files are named in messages.
    static std::string label(std::string_view name);
    // The file a name stands for; an error when it leaves assets/ or is not a regular file.
    std::optional<std::filesystem::path> resolve(std::string_view name, std::string& whyNot) const;
    // Whole file as text; errors name the file.
    std::optional<std::string> readText(std::string_view name, DataError& error) const;

private:
    std::filesystem::path root_;
};

// Reads a file given by the player (a --config path, say) as text.
std::optional<std::string> readFileText(const std::filesystem::path& file, std::string& whyNot);

}  // namespace engine
