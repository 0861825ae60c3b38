#pragma once
// A sphere around `center`. Under a non-uniform scale it takes the largest axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shape() const override;
    static void reflect(Reflector<SphereCollider>& r);
};

}  // namespace engine
