/*
 * Looks the rules up in the current runtime at each call, storing nothing.
 */
#include "kit/WeaponRules.h"

WeaponRules* WeaponRules::current() {
    const engine::Runtime* runtime = engine::Runtime::current();
    return runtime ? runtime->service<WeaponRules>() : nullptr;
}
