#include "kit/WeaponBehavior.h"

#include "engine/io/Reflect.h"

void WeaponBehavior::start() {
    DieCount = 0;
    killed_ = 0;
    Add = 0;
    counter = 0;
    instance = this;
}

// The counters are the running level's state, not settings, so scenes do not set them.
void WeaponBehavior::reflect(engine::Reflector<WeaponBehavior>&) {}
