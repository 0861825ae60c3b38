/*
 * Compares each object's own active flag with the shared scope flag every frame and switches it
 * only on a difference; a ring or crosshair left unset is skipped.
 */
#include "weapons/ScopeOverlay.h"

#include "engine/io/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "weapons/ZoomSliderEnabled.h"

void ScopeOverlay::update() {
    const bool scoped = ZoomSliderEnabled::isZoomSliderOn;
    if (ring && ring->activeSelf() != scoped) ring->setActive(scoped);
    if (crosshair && crosshair->activeSelf() == scoped) crosshair->setActive(!scoped);
}

void ScopeOverlay::reflect(engine::Reflector<ScopeOverlay>& r) {
    r.field("ring", &ScopeOverlay::ring)
        .field("crosshair", &ScopeOverlay::crosshair)
        .required("ring");
}
