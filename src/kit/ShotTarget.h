#pragma once
// Base of the things a gun hunts that keep a hit count: the stag and the hostile tank
// and helicopter derive from it. The kit only stores what a hit writes; the game's
// rules decide what a hit on each kind does.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

// In the order the game's hit rules take them when one object carries several.
enum class ShotTargetKind { Stag, Tank, Helicopter };

class ShotTarget : public engine::Component {
public:
    // Hits taken, counted by the game's hit rules; the target's own behaviour reads it.
    float firstshoot = 0;
    // The target's attack effect, put out when it is killed.
    engine::Ref<engine::SceneObject> muzzle;

    virtual ShotTargetKind kind() const = 0;

    // Derived kinds call r.inherit<ShotTarget>() so scenes set these fields on them.
    static void reflect(engine::Reflector<ShotTarget>& r);
};
