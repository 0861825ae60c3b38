#include "app/StartScene.h"

#include <charconv>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace app {

namespace {

bool isNumber(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// A build index too large for an int names no scene; it is not an error of its own.
std::optional<int> buildIndex(const std::string& s) {
    int index = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return index;
}

// The build list entry `name` means: a number is a build index, unless only a scene of that
// name exists (the main menu is the scene called "0", at index 1).
const engine::BuildEntry* findScene(const engine::SceneManager& scenes, const std::string& name,
                                    std::string& whyNot) {
    // Only the caller knows what chose the name; it adds that to `whyNot`.
    if (name.empty()) {
        if (scenes.buildList().empty()) whyNot = "no scenes listed";
        return scenes.buildList().empty() ? nullptr : &scenes.buildList().front();
    }
    if (isNumber(name)) {
        const std::optional<int> index = buildIndex(name);
        const engine::BuildEntry* byIndex = index ? scenes.entry(*index) : nullptr;
        if (byIndex || !scenes.entry(name)) {
            if (!byIndex) whyNot = "no scene with build index " + name;
            return byIndex;
        }
    }
    const engine::BuildEntry* byName = scenes.entry(name);
    if (!byName) whyNot = "no scene named '" + name + "'";
    return byName;
}

}  // namespace

std::optional<std::string> chooseStartScene(const Options& options, StartScene& out) {
    out = {options.scene, options.level, options.autoplay, options.scene.empty() ? "" : "--scene"};
    if (!out.autoplay.empty())
        if (auto why = checkAutoplay(out.autoplay)) return why;
    if (out.level) {
        if (auto why = checkLevel(*out.level)) return why;
        if (out.scene.empty()) {
            out.scene = std::to_string(levelSceneIndex());
            out.chosenBy = "--level";
        }
    }
    if (out.scene.empty() && !out.autoplay.empty()) {
        out.scene = autoplayScene(out.autoplay);
        out.chosenBy = "--autoplay";
    }
    return std::nullopt;
}

void fallBackToDemo(StartScene& start) {
    if (!start.scene.empty()) return;
    start.scene = "demo";
    start.chosenBy = "the headless demo";
}

std::optional<std::string> loadStartScene(engine::Runtime& runtime, const StartScene& start) {
    engine::SceneManager& scenes = runtime.scenes();
    std::string whyNot;
    const engine::BuildEntry* entry = findScene(scenes, start.scene, whyNot);
    if (!entry) {
        const std::string where = start.scene.empty() ? "/scenes" : "";
        if (!start.chosenBy.empty()) whyNot += " for " + start.chosenBy;
        return engine::DataError{scenes.buildListFile(), where, whyNot}.text();
    }
    if (start.level && entry->index != levelSceneIndex())
        return "--level plays the hunting scene; leave out --scene or give --scene hunt";
    // As the level's menu button would: the choice first, then the hunting scene. Until the
    // menu exists to choose one, the hunting scene started on its own plays level 1.
    if (entry->index == levelSceneIndex())
        if (auto why = prepareLevel(start.level.value_or(1))) return why;
    if (engine::DataResult failed = scenes.loadNow(entry->index); !failed.ok())
        return failed.text();
    return std::nullopt;
}

}  // namespace app
