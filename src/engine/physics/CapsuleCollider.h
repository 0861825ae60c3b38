#pragma once
// A capsule around `center` along one of the object's axes: a cylinder with a
// half sphere on each end. `height` is end to end, caps included; a height under
// twice the radius makes a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    // 0, 1, 2: along x, y, z.
    int direction() const { return direction_; }
    void setDirection(int direction);

    ColliderShape shape() const override;
    static void reflect(Reflector<CapsuleCollider>& r);

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace engine
