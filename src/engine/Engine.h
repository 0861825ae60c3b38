#pragma once
// Putting a runtime together: every engine component type registered for scene
// files, and a runtime wired to the assets folder (scene reader, build list, axes).

#include <filesystem>
#include <span>
#include <string_view>

#include "engine/core/Error.h"
#include "engine/io/GameConfig.h"
#include "engine/scene/Runtime.h"

namespace engine {

// Registers the engine's own component types by name (idempotent).
void registerEngineTypes();

// Adds the engine's frame services (UI events, animation, audio, visibility) to a runtime.
void installEngineServices(Runtime& runtime);

// Gives the runtime a scene reader on assetRoot, the build list and the input
// axes the config names. On error the runtime is left without them.
DataResult attachAssets(Runtime& runtime, const std::filesystem::path& assetRoot,
                        const GameConfig& config);

// The same for the game's own assets folder (Assets::findRoot()) and its config.json, as
// the game starts without options: for tests and benchmarks of the shipped scenes.
// `moduleSections` are the file's sections the caller's modules own (the game keeps its
// list beside its main loop); they are checked by name only, and not read here.
DataResult attachShippedAssets(Runtime& runtime,
                               std::span<const std::string_view> moduleSections = {});

}  // namespace engine
