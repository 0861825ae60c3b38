/*
 * Each update sets the slider's limits from the weapon slot in hand and then copies the slider's
 * value into the gun's zoomFOV. A slot without a range, or a missing reference, stops both steps,
 * so slider and gun keep what they had.
 */
#include "weapons/SliderZoom.h"

#include "engine/io/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

std::optional<SliderZoom::Range> SliderZoom::rangeForSlot(int slot) {
    switch (slot) {
        case 2:
            return Range{50, 65};
        case 3:
        case 4:
        case 5:
        case 6:
            return Range{50, 55};
        case 7:
            return Range{15, 30};
        default:
            return std::nullopt;
    }
}

void SliderZoom::update() {
    if (applyRange()) feedGun();
}

void SliderZoom::onDisable() {
    if (!applyRange()) return;
    // Set after the range, so that the value is the top of this slot's range; slot 7 hands the gun
    // 30.
    ZoomSlider->setValue(ZoomSlider->maxValue());
    feedGun();
}

bool SliderZoom::applyRange() {
    const PlayerWeapons* weapons = playerweapon.get();
    engine::ui::Slider* slider = ZoomSlider.get();
    if (!weapons || !slider) return false;
    const std::optional<Range> range = rangeForSlot(weapons->currentWeapon);
    if (!range) return false;
    slider->setMaxValue(range->max);
    slider->setMinValue(range->min);
    return true;
}

void SliderZoom::feedGun() {
    WeaponZoom = getComponent<WeaponBehavior>();
    // ZoomSlider is used unchecked here, so call this only after applyRange() has returned true.
    if (WeaponBehavior* gun = WeaponZoom.get()) gun->zoomFOV = ZoomSlider->value();
}

void SliderZoom::reflect(engine::Reflector<SliderZoom>& r) {
    r.field("playerweapon", &SliderZoom::playerweapon)
        .field("ZoomSlider", &SliderZoom::ZoomSlider)
        .required("playerweapon")
        .required("ZoomSlider");
}
