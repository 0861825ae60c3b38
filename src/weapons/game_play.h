#pragma once
// The level's loadout: the guns carried out of the store go to the player's weapon
// manager when the level starts, and the Gun button (J) steps through a switch list of
// the level's weapon objects.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class game_play : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    // The level's weapon objects by role: 0 M4, 1 shotgun, 2 AK-47, 3 sniper rifle (handed
    // over when carried); 4 and 5 always switchable; 6, 7, 8 switchable when the shotgun, the
    // AK-47 or the sniper rifle is carried. At least 9.
    std::vector<ObjectRef> weapon_;
    // The switch list; it starts with what the scene puts in it.
    std::vector<ObjectRef> weapon;

    // Writes "Gun0", hands the carried guns to PlayerWeapons::instance, selects its gun 1
    // as a routine here, then builds the switch list.
    void start() override;
    // The J key as the touch controls merge it with the keyboard.
    void update() override;

    // Adds elements 0 to 5, then 6, 7, 8 for the carried guns, each once.
    void GunAddFunc();
    // The first active entry hands over to the one after it (wrapping): that one goes on
    // and then the first goes off. Guns the weapon manager was not handed are passed over;
    // a gun it holds is then raised by its SelectWeapon. Fewer than 2 entries or none
    // active: nothing.
    void Gun_switch();

    static void reflect(engine::Reflector<game_play>& r);

private:
    void add(std::size_t element);
    // Not a gun, or a gun the weapon manager holds.
    bool mayHold(const engine::SceneObject* o) const;
};
