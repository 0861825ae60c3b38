#pragma once
// A file under assets/ named in a scene ("terrain/hills.png"): the loader checks
// that it exists when the scene is read; `file` is then the full path.

#include <filesystem>
#include <string>

namespace engine {

struct AssetPath {
    std::string name;
    std::filesystem::path file;
    bool empty() const { return name.empty(); }
};

}  // namespace engine
