/*
 * While the player is zoomed, ties the slider to the gun in hand: the gun's zoom angle becomes the
 * top of the range, the bottom lies kFineRangeDegrees below it, and the slider's value is then
 * stored back as the gun's angle.
 */
#include "weapons/Zoomhold.h"

#include "engine/core/Format.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

void Zoomhold::update() {
    FPSPlayer* player = fps.get();
    engine::ui::Slider* slider = sliderVAlues.get();
    if (!player || !player->zoomed || !slider) return;
    const PlayerWeapons* weapons = player->PlayerWeaponsComponent.get();
    if (!weapons) return;
    const int i = weapons->currentWeapon;
    // Checked before the cast below, which would turn a negative slot into a huge unsigned index.
    if (i < 0 || i >= static_cast<int>(weapons->weaponOrder.size())) return;
    engine::SceneObject* gunObject = weapons->weaponOrder[static_cast<std::size_t>(i)].get();
    WeaponBehavior* gun = gunObject ? gunObject->getComponent<WeaponBehavior>() : nullptr;
    if (!gun) return;
    const float z = gun->zoomFOV;
    engine::Log::write(engine::formatGeneral(z));
    slider->setMaxValue(z);
    slider->setMinValue(z - kFineRangeDegrees);
    gun->zoomFOV = slider->value();
}

void Zoomhold::reflect(engine::Reflector<Zoomhold>& r) {
    r.field("fps", &Zoomhold::fps)
        .field("sliderVAlues", &Zoomhold::sliderVAlues)
        .required("fps")
        .required("sliderVAlues");
}
