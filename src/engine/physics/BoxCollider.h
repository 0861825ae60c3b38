#pragma once
// A box centred on `center`, along the object's axes.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  // full edge lengths, metres; none negative

    ColliderShape shape() const override;
    static void reflect(Reflector<BoxCollider>& r);
};

}  // namespace engine
