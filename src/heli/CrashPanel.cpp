/*
 * Polls the crash detector every frame and, on the first frame it reports a crash, swaps the
 * flying display for the panel. From then on the restart key is live. Both ways out put the time
 * scale back to 1 before they ask for a scene.
 */
#include "heli/CrashPanel.h"

#include "engine/input/InputState.h"
#include "engine/io/KeyCodeCodec.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "heli/CrashDetector.h"

void CrashPanel::update() {
    const Kestrel::HelicopterSimulation::CrashDetector* d = detector.get();
    // Tested before the key, so a restart key pressed in the very frame the crash is first seen
    // already counts.
    if (!shown_ && d && d->crashed()) show();
    // Only once it has crashed: R is no flight control, but a stray press must not throw
    // a good flight away.
    if (shown_ && restartKey != engine::KeyCode::None && engine::Input::keyDown(restartKey))
        restart();
}

// Relies on update() having checked detector, which is used here without a test; message, panel
// and the list's entries may each be unset.
void CrashPanel::show() {
    shown_ = true;
    if (engine::ui::Text* t = message.get()) t->text = detector->cause();
    for (const auto& o : hideOnCrash)
        if (o) o->setActive(false);
    if (panel) panel->setActive(true);
}

void CrashPanel::restart() {
    // The reloaded scene starts with time running, whatever stopped it.
    engine::Time::setTimeScale(1);
    engine::Scenes::reload();
}

void CrashPanel::home() {
    engine::Time::setTimeScale(1);
    engine::Scenes::load(homeScene);
}

void CrashPanel::reflect(engine::Reflector<CrashPanel>& r) {
    r.field("detector", &CrashPanel::detector)
        .field("panel", &CrashPanel::panel)
        .field("message", &CrashPanel::message)
        .field("hideOnCrash", &CrashPanel::hideOnCrash)
        .field("restartKey", &CrashPanel::restartKey)
        .field("homeScene", &CrashPanel::homeScene, engine::valid::notNegative)
        .required("detector")
        .required("panel")
        .method("restart", &CrashPanel::restart)
        .method("home", &CrashPanel::home);
}
