/*
 * Copies the state of the gun in hand to the HUD on each update. The assigned player, or else
 * FPSPlayer::instance, gives the gun; a widget reference left unset is skipped.
 */
#include "weapons/AmmoCounter.h"

#include "engine/core/Format.h"
#include "engine/io/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/FPSPlayer.h"
#include "kit/WeaponBehavior.h"

void AmmoCounter::update() {
    const FPSPlayer* p = player ? player.get() : FPSPlayer::instance.get();
    const WeaponBehavior* gun = p ? p->currentWeapon() : nullptr;
    if (engine::ui::Text* t = rounds.get())
        t->text = gun ? engine::formatInt(gun->bulletsLeft) + " / " +
                            engine::formatInt(gun->bulletsPerClip)
                      : "";
    const bool reloading = gun && gun->reloading();
    engine::ui::Image* bar = reloadBar.get();
    // Written only during a reload; afterwards the fill keeps its last value.
    if (bar && reloading) bar->fillAmount = gun->reloadProgress();
    engine::SceneObject* shown = reloadShown ? reloadShown.get()
                                 : bar       ? &bar->sceneObject()
                                             : nullptr;
    // No gun counts as not reloading, which hides the bar; setActive() runs only on a change.
    if (shown && shown->activeSelf() != reloading) shown->setActive(reloading);
}

void AmmoCounter::reflect(engine::Reflector<AmmoCounter>& r) {
    r.field("player", &AmmoCounter::player)
        .field("rounds", &AmmoCounter::rounds)
        .field("reloadBar", &AmmoCounter::reloadBar)
        .field("reloadShown", &AmmoCounter::reloadShown);
}
