/*
 * Keeps the capsule's settings and translates them into the ColliderShape the physics world builds
 * from. Each setter stores a new value and then calls changed(), so an edit reaches the world
 * through the base class.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"

namespace engine {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.size = {radius_, height_, 0};
    s.axis = direction_;
    return s;
}

void CapsuleCollider::setRadius(float radius) {
    // Writing the value already held returns before changed(), so the world is not asked to redo
    // anything.
    if (radius == radius_) return;
    radius_ = radius;
    changed();
}

void CapsuleCollider::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    changed();
}

void CapsuleCollider::setDirection(int direction) {
    if (direction == direction_) return;
    direction_ = direction;
    changed();
}

void CapsuleCollider::reflect(Reflector<CapsuleCollider>& r) {
    // Brings in the base fields (isTrigger, center and material) beside the capsule's own.
    r.inherit<Collider>()
        .field("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius,
               engine::valid::notNegative)
        .field("height", &CapsuleCollider::height, &CapsuleCollider::setHeight,
               engine::valid::notNegative)
        .field("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection,
               [](const int& v) -> std::string {
                   // Both ends are inclusive: 0 and 2 pass, while -1 and 3 yield the message.
                   return v >= 0 && v <= 2 ? "" : "must be 0, 1 or 2 (along x, y or z)";
               });
}

}  // namespace engine
