/*
 * Turns the Escape key into calls of the controller's pause and resume, choosing by which panel of
 * main_menu is active. It keeps no paused flag of its own, so it stays right when the level was
 * paused or resumed by another route.
 */
#include "game/LevelPauseKey.h"

#include "engine/input/InputState.h"
#include "engine/io/Reflect.h"
#include "game/gamecontroller.h"

namespace {

constexpr std::size_t kWinPanel = 0;
constexpr std::size_t kFailPanel = 1;
constexpr std::size_t kPausePanel = 2;

// A list too short for the panel, or an entry that is not set, counts as not shown.
bool shown(const gamecontroller& level, std::size_t panel) {
    if (panel >= level.main_menu.size()) return false;
    const engine::SceneObject* o = level.main_menu[panel].get();
    return o && o->activeSelf();
}

}  // namespace

void LevelPauseKey::update() {
    if (!level || !engine::Input::keyDown(engine::KeyCode::Escape)) return;
    if (shown(*level, kWinPanel) || shown(*level, kFailPanel)) return;
    if (shown(*level, kPausePanel))
        level->resume();
    else
        level->pause();
}

void LevelPauseKey::reflect(engine::Reflector<LevelPauseKey>& r) {
    r.field("level", &LevelPauseKey::level).required("level");
}
