#include "engine/physics/CapsuleCollider.h"

#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"

namespace engine {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.size = {radius, height, 0};
    s.axis = direction;
    return s;
}

void CapsuleCollider::reflect(Reflector<CapsuleCollider>& r) {
    r.inherit<Collider>()
        .field("radius", &CapsuleCollider::radius, engine::valid::notNegative)
        .field("height", &CapsuleCollider::height, engine::valid::notNegative)
        .field("direction", &CapsuleCollider::direction, [](const int& v) -> std::string {
            return v >= 0 && v <= 2 ? "" : "must be 0, 1 or 2 (along x, y or z)";
        });
}

}  // namespace engine
