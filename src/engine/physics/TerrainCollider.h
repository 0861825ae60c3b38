#pragma once
// The ground of the Terrain on the same object, triangle for triangle as
// Terrain::sampleHeight interpolates it. Always static, even under a RigidBody;
// `center` does not apply (the terrain's corner is its object's position).

#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"

namespace engine {

class Terrain;

class TerrainCollider : public Collider {
public:
    // The Terrain on this object, or null.
    Terrain* terrain() const;

    ColliderShape shape() const override;
    static void reflect(Reflector<TerrainCollider>& r);

private:
    // Looked up once: the world asks for the shape before every step and query.
    mutable Ref<Terrain> terrain_;
    mutable bool warned_ = false;  // a missing Terrain is reported once
};

}  // namespace engine
