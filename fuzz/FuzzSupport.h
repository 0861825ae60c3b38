#pragma once
// What the readers' fuzz targets share: the game's component types, a runtime put
// together as the game does it (prefs in memory, nothing logged, no window), and the
// shipped assets folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/scene/Runtime.h"

// libFuzzer's entry point, which each target defines; ReplayMain.cpp calls it too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Every component type the shipped game can name in a file (idempotent).
void registerAllTypes();

// A fresh runtime with the engine's and the game's services and the assets under
// assetRoot attached (build list, input axes, scene reader), from the shipped config.json.
// Aborts when the shipped files themselves do not load: then no input could tell anything.
std::unique_ptr<engine::Runtime> gameRuntime(const std::filesystem::path& assetRoot);

// A private copy of the shipped assets folder, made once per process and removed at exit,
// for targets that have to write the input where the game reads it from.
const std::filesystem::path& scratchAssets();

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
