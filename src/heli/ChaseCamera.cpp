/*
 * Places the camera through one shared step, follow: the whole way at start, then each frame a
 * fraction set by frame time and followRate.
 */
#include "heli/ChaseCamera.h"

#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

void ChaseCamera::start() { follow(1); }

void ChaseCamera::lateUpdate() {
    // At a followRate of 3, a frame of 0.02 s closes 6 percent of the gap.
    follow(followRate > 0 ? engine::Time::deltaTime() * followRate : 1.0f);
}

void ChaseCamera::follow(float factor) {
    const engine::Transform* t = target.get();
    if (!t) return;
    engine::Vec3 back = t->forward();
    back.y = 0;
    const float len = std::sqrt(back.x * back.x + back.z * back.z);
    // Nose straight up or down: keep the last side we looked from.
    if (len < 1e-3f) return;
    // Without restoring unit length, a pitched target would draw the camera nearer than distance.
    back = back / len;
    const engine::Vec3 want = t->position() - back * distance + engine::Vec3{0, height, 0};
    engine::Transform& self = transform();
    const engine::Vec3 at = self.position();
    // A frame of 0.5 s at rate 3 gives 1.5, which unclamped would overshoot the spot.
    const float k = engine::math::clamp01(factor);
    self.setPosition(at + (want - at) * k);
    self.lookAt(t->position() + engine::Vec3{0, lookAbove, 0});
}

void ChaseCamera::reflect(engine::Reflector<ChaseCamera>& r) {
    r.field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance, engine::valid::notNegative)
        .field("height", &ChaseCamera::height)
        .field("lookAbove", &ChaseCamera::lookAbove)
        .field("followRate", &ChaseCamera::followRate, engine::valid::notNegative);
}
