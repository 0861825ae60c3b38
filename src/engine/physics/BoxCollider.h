#pragma once
// A box centred on `center`, along the object's axes.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // Full edge lengths, metres; none negative.
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

    ColliderShape shape() const override;
    static void reflect(Reflector<BoxCollider>& r);

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
