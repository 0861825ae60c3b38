#include "engine/physics/SphereCollider.h"

#include "engine/io/Reflect.h"

namespace engine {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.size = {radius, 0, 0};
    return s;
}

void SphereCollider::reflect(Reflector<SphereCollider>& r) {
    r.inherit<Collider>().field(
        "radius", &SphereCollider::radius,
        [](const float& v) -> std::string { return v >= 0 ? "" : "must not be negative"; });
}

}  // namespace engine
