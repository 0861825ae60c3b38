/*
 * Adds a small turn about the world's y axis on each update, scaled by frame time: 3 degrees per
 * second makes a full turn in 120 seconds at any frame rate.
 */
#include "game/Turntable.h"

#include "engine/io/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

void Turntable::update() {
    transform().rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0}, engine::Space::World);
}

void Turntable::reflect(engine::Reflector<Turntable>& r) {
    r.field("degreesPerSecond", &Turntable::degreesPerSecond);
}
