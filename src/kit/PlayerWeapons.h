#pragma once
// The guns the player carries and the one in hand. Only the gun in hand is active; a
// switch lowers it, puts it away, takes the new one out and raises it, over a few
// frames as a waiting routine. The level's loadout appends the guns carried into the
// level to weaponOrder and starts SelectWeapon on its own component.

#include <vector>

#include "engine/core/Vec3.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
template <class T>
class Reflector;
}

class WeaponBehavior;

class PlayerWeapons : public engine::Component {
public:
    // The manager that woke most recently (so before any start of its scene).
    static inline engine::Ref<PlayerWeapons> instance;

    // The guns in switching order; entries left empty (or destroyed) are skipped.
    std::vector<engine::Ref<engine::SceneObject>> weaponOrder;
    // Index in weaponOrder of the gun in hand.
    int currentWeapon = 0;
    // Steps to the next gun present, wrapping; None for no key.
    engine::KeyCode switchKey = engine::KeyCode::J;
    // Seconds of game time a switch takes, half lowering the old gun, half raising the new.
    float switchTime = 0.3f;
    // How far down, metres along the gun's parent's y axis, a gun goes when lowered.
    float lowerDepth = 0.3f;

    // Only the gun in hand is out when the scene begins, before any gun starts; the manager
    // becomes the instance.
    void awake() override;
    void start() override;
    // The switch key.
    void update() override;

    // Lowers the gun in hand, switches the active objects, raises the gun at `index` of
    // weaponOrder; currentWeapon changes at the swap. A later switch takes over from one
    // still running. An index out of range or an empty entry is logged and changes nothing.
    // Run it as a routine: `someComponent.startRoutine(weapons.SelectWeapon(1))`.
    engine::Routine SelectWeapon(int index);
    // The next gun present after the one in hand, wrapping; the one in hand when it is
    // the only one; -1 when there is none.
    int nextWeaponIndex() const;
    // The index of `gun` in weaponOrder, or -1 (also for null).
    int indexOf(const engine::SceneObject* gun) const;
    // A switch is under way.
    bool switching() const { return switching_; }
    // The WeaponBehavior of the gun in hand, or null.
    WeaponBehavior* currentWeaponBehavior() const;

    static void reflect(engine::Reflector<PlayerWeapons>& r);

private:
    engine::SceneObject* entry(int index) const;
    // Where the gun sits when raised, learnt the first time it is seen.
    engine::Vec3 restPosition(engine::SceneObject& gun);
    engine::Routine moveGun(engine::Ref<engine::SceneObject> gun, engine::Vec3 from,
                            engine::Vec3 to, int serial);

    struct Rest {
        engine::Ref<engine::SceneObject> gun;
        engine::Vec3 position;
    };
    std::vector<Rest> rests_;
    int switchSerial_ = 0;
    bool switching_ = false;
};
