/*
 * Describes a collider as a sphere whose radius travels in the x part of the shape's size.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"

namespace engine {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.size = {radius_, 0, 0};
    return s;
}

void SphereCollider::setRadius(float radius) {
    // Setting the same radius again returns early, so changed() runs only for a different value.
    if (radius == radius_) return;
    radius_ = radius;
    changed();
}

void SphereCollider::reflect(Reflector<SphereCollider>& r) {
    r.inherit<Collider>().field("radius", &SphereCollider::radius, &SphereCollider::setRadius,
                                engine::valid::notNegative);
}

}  // namespace engine
