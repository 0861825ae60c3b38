#pragma once
// Reads scene and prefab files. A scene is read whole and checked (every
// component type, field value, reference and binding) before anything is made;
// a bad file yields one error naming the file and the JSON path, and nothing
// of it is created.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Assets.h"
#include "engine/io/Prefab.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace detail {
struct PrefabAsset;
struct ObjectPlan;
struct ParseContext;
}  // namespace detail

// Lives as a service of its runtime, so that it goes when the runtime goes.
class SceneLoader : public SceneSource, public RuntimeService {
public:
    explicit SceneLoader(Assets assets);
    ~SceneLoader() override;

    std::unique_ptr<PreparedScene> prepare(const BuildEntry& entry, DataError& error) override;
    // The same from text; fileLabel names it in errors.
    std::unique_ptr<PreparedScene> prepareText(std::string_view json, const std::string& fileLabel,
                                               DataError& error);
    // assets/prefabs/NAME.json, read and checked once.
    Prefab loadPrefab(const std::string& name, DataError& error);
    const Assets& assets() const { return assets_; }

    static SceneLoader* current();
    static void setCurrent(SceneLoader* loader);

    // Used while reading: a prefab placed as an object (expand = true) may not
    // contain itself; one named by a field value may.
    std::shared_ptr<const detail::PrefabAsset> prefabAsset(const std::string& name, bool expand,
                                                           DataError& error);

    // Objects in the plans of the prefabs read so far. Each file keeps its own objects
    // only, however deep prefabs are placed inside each other.
    std::size_t cachedPlanObjects() const;

private:
    friend struct detail::ParseContext;

    Assets assets_;
    std::map<std::string, std::shared_ptr<detail::PrefabAsset>, std::less<>> prefabs_;
    std::map<std::string, std::shared_ptr<detail::PrefabAsset>, std::less<>> reading_;
    std::vector<std::string> expanding_;
    int objectLevel_ = 0;  // of the object being read, through the prefab files on the way
};

// The build list, assets/scenes/build.json: {"scenes": [{"index": 0, "name": "splash",
// "file": "scenes/splash.json"}, ...]}. Every file must exist under assets/.
DataResult loadBuildList(const Assets& assets, std::string_view name, std::vector<BuildEntry>& out);

}  // namespace engine
