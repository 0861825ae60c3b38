/*
 * Passes --level and --autoplay requests on to the level catalogue and the built-in players; level
 * problems get the option's name put in front here, while the autoplay refusal already carries it.
 */
#include "app/GameStart.h"

#include "autoplay/Autoplay.h"
#include "game/GameScenes.h"
#include "game/LevelCatalog.h"

namespace app {

std::optional<std::string> checkLevel(int level) {
    if (!findLevelChoice(level)) return "--level: " + noSuchLevel(level);
    return std::nullopt;
}

std::optional<std::string> prepareLevel(int level) {
    // Has to run before the hunting scene loads, which is why loadStartScene calls it just ahead
    // of loadNow.
    if (auto problem = applyLevelChoice(level)) return "--level: " + *problem;
    return std::nullopt;
}

int levelSceneIndex() { return kHuntingSceneIndex; }

std::optional<std::string> checkAutoplay(std::string_view which) {
    return autoplay::checkAutoplay(which);
}

std::string autoplayScene(std::string_view which) { return autoplay::autoplayScene(which); }

std::optional<std::string> unfinishedRun(engine::Runtime& runtime, std::string_view which) {
    return autoplay::unfinishedRun(runtime, which);
}

void attachAutoplay(engine::Runtime& runtime, std::string_view which, bool atKeyboard) {
    autoplay::attachAutoplay(runtime, which, atKeyboard);
}

}  // namespace app
