/*
 * Registers a target's two fields under the names scenes set.
 */
#include "kit/ShotTarget.h"

#include "engine/io/Reflect.h"

void ShotTarget::reflect(engine::Reflector<ShotTarget>& r) {
    r.field("firstshoot", &ShotTarget::firstshoot).field("muzzle", &ShotTarget::muzzle);
}
