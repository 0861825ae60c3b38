#pragma once
// On a gun: the zoom slider's range for the weapon slot in hand, and the slider's value as
// the gun's zoom angle every frame. Put away, the gun keeps the widest angle of its range.

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}
namespace engine::ui {
class Slider;
}
class PlayerWeapons;
class WeaponBehavior;

class SliderZoom : public engine::Component {
public:
    struct Range {
        float min, max;
    };
    // The slider's range for a weapon slot (PlayerWeapons::currentWeapon); none for slots
    // that keep whatever range the slider has.
    static std::optional<Range> rangeForSlot(int slot);

    engine::Ref<PlayerWeapons> playerweapon;
    engine::Ref<engine::ui::Slider> ZoomSlider;
    // The gun on this object; looked up again on every use.
    engine::Ref<WeaponBehavior> WeaponZoom;

    void update() override;
    // The slider goes to the top of the slot's range, and so does the gun's zoom angle.
    void onDisable() override;

    static void reflect(engine::Reflector<SliderZoom>& r);

private:
    // Sets the slot's range; false for a slot with none (or nothing to act on).
    bool applyRange();
    void feedGun();
};
