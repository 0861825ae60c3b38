/*
 * Schedules Hide by its name once the object starts; reflect registers the delay and that method
 * under matching names.
 */
#include "game/hideAfterSomeTime.h"

#include "engine/io/Reflect.h"
#include "engine/scene/SceneObject.h"

void hideAfterSomeTime::start() { invoke("Hide", hideTimer); }

void hideAfterSomeTime::Hide() { sceneObject().setActive(false); }

void hideAfterSomeTime::reflect(engine::Reflector<hideAfterSomeTime>& r) {
    r.field("hideTimer", &hideAfterSomeTime::hideTimer).method("Hide", &hideAfterSomeTime::Hide);
}
