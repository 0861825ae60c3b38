#pragma once
// One gun of the shooter kit. For now only the kill counters the level's HUD shows;
// aiming, firing and hits join this class later.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class WeaponBehavior : public engine::Component {
public:
    // The gun that started most recently: the HUD shows its counters.
    static inline engine::Ref<WeaponBehavior> instance;
    // Kills since any gun last started.
    static inline int DieCount = 0;

    // Points earned with this gun since it started (250 a kill).
    int killed_ = 0;
    // Kills with this gun since it started.
    int Add = 0;
    // Kills with this gun since it started, for the lion counter.
    int counter = 0;

    // Every gun starts its level from zero and becomes the one the HUD shows.
    void start() override;

    static void reflect(engine::Reflector<WeaponBehavior>& r);
};
