#pragma once
// The build list and scene changes. A load asked for during a frame happens at
// the start of the next one; a scene that fails to load leaves the running one
// as it was and reports why.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"

namespace engine {

class World;

struct BuildEntry {
    int index = -1;
    std::string name;
    std::string file;                   // under assets/, e.g. "scenes/hunt.json"
    std::function<void(World&)> build;  // scenes made in code (tests); used instead of file
};

struct ActiveScene {
    int index = -1;
    std::string name;
};

// A scene read and checked in full, ready to be created in one go.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
    virtual void create(World& world) = 0;
};

// Reads scene files; the io module supplies one.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual std::unique_ptr<PreparedScene> prepare(const BuildEntry& entry, DataError& error) = 0;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // `file` is the list's file as the player knows it (assets/scenes/build.json), named by the
    // errors of loads from it; a list made in code is just "the build list".
    void setBuildList(std::vector<BuildEntry> entries, std::string file = "the build list");
    const std::string& buildListFile() const { return buildListFile_; }
    void addScene(BuildEntry entry);  // replaces an entry with the same index
    const std::vector<BuildEntry>& buildList() const { return entries_; }
    const BuildEntry* entry(int index) const;
    const BuildEntry* entry(std::string_view name) const;
    void setSource(SceneSource* source) { source_ = source; }

    // Asks for a load at the start of the next frame. Unknown scenes are logged and refused.
    bool requestLoad(int index);
    bool requestLoad(std::string_view name);
    bool requestReload();
    bool loadPending() const { return pending_.has_value(); }

    // Loads at once: prepare (validate everything), then replace the running scene.
    DataResult loadNow(int index);
    DataResult loadNow(std::string_view name);
    // The frame loop's first phase.
    void runPendingLoad();

    ActiveScene activeScene() const { return active_; }
    const std::optional<DataError>& lastError() const { return lastError_; }

    using LoadedCallback = std::function<void(const ActiveScene&)>;
    int addLoadedCallback(LoadedCallback cb);
    void removeLoadedCallback(int id);

    static SceneManager* current();
    static void setCurrent(SceneManager* m);

private:
    DataResult load(const BuildEntry& entry);

    World& world_;
    SceneSource* source_ = nullptr;
    std::vector<BuildEntry> entries_;
    std::string buildListFile_ = "the build list";
    std::optional<int> pending_;
    ActiveScene active_;
    std::optional<DataError> lastError_;
    std::vector<std::pair<int, LoadedCallback>> callbacks_;
    int nextCallbackId_ = 1;
};

// Facade for game code.
struct Scenes {
    static bool load(int index);
    static bool load(std::string_view name);
    static bool reload();
    static ActiveScene active();
    static int onLoaded(SceneManager::LoadedCallback cb);
    static void removeOnLoaded(int id);
};

}  // namespace engine
