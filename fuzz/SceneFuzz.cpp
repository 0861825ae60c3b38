// A scene file as the game reads one (assets/scenes/NAME.json): read, checked and, when
// the reader takes it, made into live objects, since the reader's promise is that a file
// it accepts builds without a fault.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/io/Assets.h"
#include "engine/io/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace {
constexpr int kFuzzedSceneIndex = 99;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::registerAllTypes();
    const std::string_view text = fuzz::asText(data, size);
    const std::string file = engine::Assets::label("scenes/fuzzed.json");
    engine::DataError error;
    // Most inputs stop in the reader, so one reader serves the whole run: only the shipped
    // prefabs it caches carry over, and those are the same for every input.
    static engine::SceneLoader reader{engine::Assets(engine::Assets::findRoot())};
    if (!reader.prepareText(text, file, error)) return 0;

    // Taken: read again and made in a runtime of its own, as the game would load it.
    auto runtime = fuzz::gameRuntime(engine::Assets::findRoot());
    std::shared_ptr<engine::PreparedScene> scene =
        runtime->service<engine::SceneLoader>()->prepareText(text, file, error);
    if (!scene) return 0;
    // Through the scene manager, so the running scene is swapped as in the game.
    engine::BuildEntry entry;
    entry.index = kFuzzedSceneIndex;
    entry.name = "fuzzed";
    entry.build = [scene](engine::World& world) { scene->create(world); };
    runtime->scenes().addScene(entry);
    auto loaded = runtime->scenes().loadNow(kFuzzedSceneIndex);
    (void)loaded;
    return 0;
}
