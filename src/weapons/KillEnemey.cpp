/*
 * Looks the Text up once at start, logging when there is none, and rewrites it from the static
 * count on every update.
 */
#include "weapons/KillEnemey.h"

#include "engine/core/Format.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

void KillEnemey::start() {
    KillText = getComponent<engine::ui::Text>();
    if (!KillText)
        engine::Log::write("KillEnemey: '" + name() + "' has no Text to show the kills on");
}

void KillEnemey::update() {
    if (engine::ui::Text* t = KillText.get()) t->text = "Kill :" + engine::formatInt(KillEnmey);
}
