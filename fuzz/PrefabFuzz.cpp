// A prefab file (assets/prefabs/NAME.json): written where the game reads prefabs from, so
// it may name itself or the shipped prefabs; read, checked and, when taken, placed twice
// (as the game spawns animals from one prefab).

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/io/Assets.h"
#include "engine/io/Prefab.h"
#include "engine/io/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::registerAllTypes();
    const std::filesystem::path& assets = fuzz::scratchAssets();
    {
        std::ofstream out(assets / "prefabs" / "fuzzed.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) {
            std::fprintf(stderr, "fuzz: cannot write into %s\n", assets.c_str());
            std::abort();
        }
    }
    engine::DataError error;
    {
        // A reader of its own per input, since a reader keeps every prefab it has read.
        engine::SceneLoader reader{engine::Assets(assets)};
        if (!reader.loadPrefab("fuzzed", error)) return 0;
    }
    // Taken: read again and placed in a runtime of its own.
    auto runtime = fuzz::gameRuntime(assets);
    engine::Prefab prefab = runtime->service<engine::SceneLoader>()->loadPrefab("fuzzed", error);
    if (!prefab) return 0;
    engine::instantiate(prefab);
    engine::instantiate(prefab, engine::Vec3{3, 0, 4}, engine::Quat::euler(0, 90, 0));
    return 0;
}
