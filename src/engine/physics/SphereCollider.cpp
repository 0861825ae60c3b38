#include "engine/physics/SphereCollider.h"

#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"

namespace engine {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.size = {radius, 0, 0};
    return s;
}

void SphereCollider::reflect(Reflector<SphereCollider>& r) {
    r.inherit<Collider>().field("radius", &SphereCollider::radius, engine::valid::notNegative);
}

}  // namespace engine
