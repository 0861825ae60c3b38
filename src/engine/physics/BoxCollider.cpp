/*
 * Hands a box's edge lengths to the physics code as a shape and exposes them as a checked field.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/io/Reflect.h"

namespace engine {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

void BoxCollider::setSize(Vec3 size) {
    // An equal size stops here, so changed() runs only on a real difference.
    if (size == size_) return;
    size_ = size;
    changed();
}

void BoxCollider::reflect(Reflector<BoxCollider>& r) {
    r.inherit<Collider>().field(
        "size", &BoxCollider::size, &BoxCollider::setSize, [](const Vec3& s) -> std::string {
            // Zero edges pass; a NaN fails >= and gets the message.
            return s.x >= 0 && s.y >= 0 && s.z >= 0 ? "" : "box sizes must not be negative";
        });
}

}  // namespace engine
