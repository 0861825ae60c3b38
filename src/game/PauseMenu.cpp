/*
 * Switches a scene between playing and paused, with paused_ deciding what the next Escape does.
 * Both pause and resume set the flag, the panel and the time scale together, so the buttons and
 * the key can be mixed freely.
 */
#include "game/PauseMenu.h"

#include "engine/input/InputState.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

void PauseMenu::update() {
    if (!engine::Input::keyDown(engine::KeyCode::Escape)) return;
    if (paused_)
        resume();
    else
        pause();
}

void PauseMenu::pause() {
    paused_ = true;
    showPanel(true);
    engine::Time::setTimeScale(0);
}

// Time goes back to 1, not to the scale it had before the pause.
void PauseMenu::resume() {
    paused_ = false;
    showPanel(false);
    engine::Time::setTimeScale(1);
}

void PauseMenu::home() {
    // The next scene starts with time running, whatever it does itself.
    engine::Time::setTimeScale(1);
    engine::Scenes::load(homeScene);
}

// The panel and the hideWhilePaused objects always get opposite states; entries that are not set
// are skipped.
void PauseMenu::showPanel(bool paused) {
    if (panel) panel->setActive(paused);
    for (const auto& o : hideWhilePaused)
        if (o) o->setActive(!paused);
}

void PauseMenu::reflect(engine::Reflector<PauseMenu>& r) {
    r.field("panel", &PauseMenu::panel)
        .field("hideWhilePaused", &PauseMenu::hideWhilePaused)
        .field("homeScene", &PauseMenu::homeScene, engine::valid::notNegative)
        .required("panel")
        .method("pause", &PauseMenu::pause)
        .method("resume", &PauseMenu::resume)
        .method("home", &PauseMenu::home);
}
