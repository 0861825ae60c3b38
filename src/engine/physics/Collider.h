#pragma once
// Base of every collision shape on a scene object.
//
// A collider belongs to the nearest enabled RigidBody on its own object or an
// ancestor, and moves with it as part of that body; with no body above it, it is
// static and follows its transform (moving the transform, or a parent's, moves
// it before the next step and for queries). Disabling the collider, or
// deactivating or destroying its object, takes it out of the world at once.
// Shapes scale with the object's lossy scale.
//
// Contacts between bodies follow the layer of the body's own object; queries and
// trigger callbacks use each collider's own object layer.

#include <cstdint>

#include "engine/core/Bounds.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Reflector;
template <class R>
class RecordReflector;
class RigidBody;
struct TerrainGrid;

namespace physics_detail {
class BulletScene;
struct ColliderState;
}  // namespace physics_detail

// Surface of a collider. Where two colliders touch, the contact uses the geometric
// mean of their frictions (so ice on anything is ice) and the larger bounciness.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0;  // 0 keeps no speed after an impact, 1 keeps all of it

    bool operator==(const PhysicsMaterial&) const = default;
    static void reflect(RecordReflector<PhysicsMaterial>& r);
};

// What a collider asks the physics world to build, in the collider's own frame
// before scale. Cheap to make and compare: the world rebuilds a shape only when
// this (or the object's scale) changes.
struct ColliderShape {
    enum class Kind : std::uint8_t { None, Box, Sphere, Capsule, Terrain };
    Kind kind = Kind::None;
    Vec3 size;     // box: full size; sphere: (radius, 0, 0); capsule: (radius, height, 0)
    int axis = 1;  // capsule: 0, 1, 2 for x, y, z
    const TerrainGrid* grid = nullptr;  // terrain heights

    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    // Every setter tells the physics world at once; queries see the change next.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // Offset of the shape in the object's local frame (scaled with it).
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    PhysicsMaterial material() const { return material_; }
    void setMaterial(PhysicsMaterial material);

    // The body this collider is part of: the nearest enabled RigidBody on this object
    // or an ancestor; null for a static collider.
    RigidBody* attachedRigidbody() const;
    // World-space box around the shape where it is now; an empty box at the object's
    // position when the collider is not in a physics world.
    Bounds bounds() const;

    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflector<Collider>& r);

protected:
    // What a shape setter calls: the world rebuilds or moves the shape before its next use.
    void changed();

private:
    friend class physics_detail::BulletScene;
    physics_detail::ColliderState* state_ = nullptr;
    bool isTrigger_ = false;
    Vec3 center_;
    PhysicsMaterial material_;
};

}  // namespace engine
