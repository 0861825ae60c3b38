#pragma once
// A capsule around `center` along one of the object's axes: a cylinder with a
// half sphere on each end. `height` is end to end, caps included; a height under
// twice the radius makes a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0, 1, 2: along x, y, z

    ColliderShape shape() const override;
    static void reflect(Reflector<CapsuleCollider>& r);
};

}  // namespace engine
