#pragma once
// A sphere around `center`. Under a non-uniform scale it takes the largest axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    ColliderShape shape() const override;
    static void reflect(Reflector<SphereCollider>& r);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
