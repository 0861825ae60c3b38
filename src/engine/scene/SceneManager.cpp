/*
 * Keeps the build list sorted by index and swaps the world's scene for one of its entries.
 * Requests only record an index in pending_; runPendingLoad() carries it out later through
 * loadNow(). That ends in load(), which prepares a scene from the source before clearing the old
 * one, so a failed read leaves the current scene standing. The Scenes functions forward to the
 * manager set as current and give false, 0 or a default value when there is none.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
SceneManager* gScenes = nullptr;
}

SceneManager* SceneManager::current() { return gScenes; }
void SceneManager::setCurrent(SceneManager* m) { gScenes = m; }

void SceneManager::setBuildList(std::vector<BuildEntry> entries, std::string file) {
    entries_.clear();
    buildListFile_ = std::move(file);
    for (auto& e : entries) addScene(std::move(e));
}

void SceneManager::addScene(BuildEntry entry) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const BuildEntry& e) { return e.index == entry.index; });
    // An entry with a known index is replaced in place, so indexes stay unique and the order
    // holds: adding index 2 twice leaves one entry, the later.
    if (it != entries_.end()) {
        *it = std::move(entry);
    } else {
        entries_.push_back(std::move(entry));
        std::sort(entries_.begin(), entries_.end(),
                  [](const BuildEntry& a, const BuildEntry& b) { return a.index < b.index; });
    }
}

const BuildEntry* SceneManager::entry(int index) const {
    for (const auto& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

// Names may repeat; the entry with the lowest index wins, as the list is sorted.
const BuildEntry* SceneManager::entry(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::requestLoad(int index) {
    if (!entry(index)) {
        Log::write("wildshot: no scene with build index " + formatInt(index));
        return false;
    }
    // The last request before the load wins: asking for 1 and then 3 loads only 3.
    pending_ = index;
    return true;
}

bool SceneManager::requestLoad(std::string_view name) {
    const BuildEntry* e = entry(name);
    if (!e) {
        Log::write("wildshot: no scene named '" + std::string(name) + "' in the build list");
        return false;
    }
    pending_ = e->index;
    return true;
}

bool SceneManager::requestReload() {
    if (active_.index < 0) {
        Log::write("wildshot: no scene is loaded, so none can be reloaded");
        return false;
    }
    pending_ = active_.index;
    return true;
}

DataResult SceneManager::loadNow(int index) {
    const BuildEntry* e = entry(index);
    if (!e) return DataError{buildListFile_, "", "no scene with build index " + formatInt(index)};
    return load(*e);
}

DataResult SceneManager::loadNow(std::string_view name) {
    const BuildEntry* e = entry(name);
    if (!e) return DataError{buildListFile_, "", "no scene named '" + std::string(name) + "'"};
    return load(*e);
}

void SceneManager::runPendingLoad() {
    if (!pending_) return;
    const int index = *pending_;
    // Cleared before loading, so a request made by a callback or during the scene's creation stays
    // pending for the next call instead of being wiped.
    pending_.reset();
    if (DataResult err = loadNow(index); !err.ok()) Log::write("wildshot: " + err.text());
}

DataResult SceneManager::load(const BuildEntry& entryRef) {
    const BuildEntry entry = entryRef;  // callbacks may change the build list
    std::unique_ptr<PreparedScene> prepared;
    if (!entry.build) {
        DataError error;
        if (!source_) {
            error = {entry.file, "", "no scene reader is set up"};
        } else {
            prepared = source_->prepare(entry, error);
        }
        if (!prepared) {
            // Only a failed preparation is recorded; an unknown index or name returns from
            // loadNow() with lastError_ untouched.
            lastError_ = error;
            return error;
        }
    }
    lastError_.reset();
    world_.clearScene();
    // Set before creation, so code that runs while the scene is built already sees the new one as
    // active.
    active_ = {entry.index, entry.name};
    world_.beginBatch();
    if (prepared) {
        prepared->create(world_);
    } else {
        entry.build(world_);
    }
    world_.endBatch();
    // A copy, so a callback may add or remove callbacks during the loop; one removed meanwhile
    // still runs this time.
    const auto callbacks = callbacks_;
    for (const auto& [id, cb] : callbacks) cb(active_);
    return std::nullopt;
}

int SceneManager::addLoadedCallback(LoadedCallback cb) {
    callbacks_.emplace_back(nextCallbackId_, std::move(cb));
    return nextCallbackId_++;
}

void SceneManager::removeLoadedCallback(int id) {
    std::erase_if(callbacks_, [id](const auto& c) { return c.first == id; });
}

bool Scenes::load(int index) { return gScenes && gScenes->requestLoad(index); }
bool Scenes::load(std::string_view name) { return gScenes && gScenes->requestLoad(name); }
bool Scenes::reload() { return gScenes && gScenes->requestReload(); }
ActiveScene Scenes::active() { return gScenes ? gScenes->activeScene() : ActiveScene{}; }
int Scenes::onLoaded(SceneManager::LoadedCallback cb) {
    return gScenes ? gScenes->addLoadedCallback(std::move(cb)) : 0;
}
void Scenes::removeOnLoaded(int id) {
    if (gScenes) gScenes->removeLoadedCallback(id);
}

}  // namespace engine
