// Making Bullet shapes from colliders and placing the objects that hold them.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletScene.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Transform.h"

namespace engine::physics_detail {

namespace {

// Bullet's default collision margin; thin boxes get a thinner one.
constexpr float kBoxMargin = 0.04f;

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

// Rebuilds st.shape from st.built and st.scale. The old shape goes first, then the grid, since a
// height field points into the grid's heights. On false, st.shape is null: kind None, no terrain,
// or a grid with fewer than two samples along a side. Callers must not leave Bullet using the old
// shape.
bool BulletScene::makeShape(ColliderState& st) {
    st.shape.reset();
    st.grid.reset();
    const ColliderShape& d = st.built;
    const Vec3 s = st.scale;
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            // Only the size is made positive; st.scale is used as given. A box 0.1 thick at scale
            // 1 has a half extent of 0.05, so its margin becomes 0.0125 instead of 0.04.
            const Vec3 half = Vec3::scale(absolute(d.size), s) * 0.5f;
            auto box = std::make_unique<btBoxShape>(bt(half));
            // The margin lies inside the box; it must not be thicker than the box.
            box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
            st.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere can't be stretched, so the largest scale axis sets the radius: 0.5 under
            // scale (1, 2, 3) gives 1.5.
            st.shape =
                std::make_unique<btSphereShape>(std::fabs(d.size.x) * std::max({s.x, s.y, s.z}));
            break;
        case ColliderShape::Kind::Capsule: {
            const int a = std::clamp(d.axis, 0, 2);
            // The two axes other than a, wrapping past z. With a = 1, radius 0.5, height 2 and
            // scale (1, 2, 3), across is 3, r is 1.5, h is 4 and between is 1. A height below 2r
            // leaves a sphere.
            const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            const float r = std::fabs(d.size.x) * across;
            const float h = std::fabs(d.size.y) * s[a];
            const float between = std::max(0.0f, h - 2 * r);  // Bullet's height excludes the caps
            if (a == 0)
                st.shape = std::make_unique<btCapsuleShapeX>(r, between);
            else if (a == 1)
                st.shape = std::make_unique<btCapsuleShape>(r, between);
            else
                st.shape = std::make_unique<btCapsuleShapeZ>(r, between);
            break;
        }
        case ColliderShape::Kind::Terrain: {
            const auto* tc = dynamic_cast<const TerrainCollider*>(st.collider);
            const Terrain* terrain = tc ? tc->terrain() : nullptr;
            if (!terrain) return false;
            // Bullet reads the heights through a raw pointer and doesn't copy them, so this shared
            // reference must last as long as the shape.
            st.grid = terrain->sharedGrid();
            st.built.grid = st.grid.get();
            const TerrainGrid& g = *st.grid;
            if (g.countX < 2 || g.countZ < 2) {
                st.grid.reset();
                return false;
            }
            auto field = std::make_unique<btHeightfieldTerrainShape>(
                g.countX, g.countZ, g.heights.data(), g.minHeight, g.maxHeight, 1, false);
            // Samples are one unit apart until scaled. Heights keep a factor of 1, and st.scale
            // plays no part for terrain.
            field->setLocalScaling(btVector3(g.spacingX, 1, g.spacingZ));
            // Chunked height bounds: a ray walks chunks, not every cell.
            field->buildAccelerator();
            st.shape = std::move(field);
            break;
        }
        case ColliderShape::Kind::None:
            return false;
    }
    st.shape->setUserPointer(&st);
    return true;
}

btTransform BulletScene::colliderPose(const ColliderState& st) const {
    const Transform& t = *st.transform;
    if (st.built.kind == ColliderShape::Kind::Terrain && st.grid) {
        // Bullet centres a height field on its box; our terrain's corner is its object.
        const TerrainGrid& g = *st.grid;
        const Vec3 corner = t.position();
        // Five samples spaced 2 apart span 8, so the middle is 4 along x; heights from 0 to 10 put
        // it at y = 5. The object's rotation is ignored.
        const Vec3 middle{float(g.countX - 1) * g.spacingX * 0.5f,
                          (g.minHeight + g.maxHeight) * 0.5f,
                          float(g.countZ - 1) * g.spacingZ * 0.5f};
        return btTransform(btQuaternion::getIdentity(), bt(corner + middle));
    }
    return btTransform(bt(t.rotation()), bt(t.transformPoint(st.center)));
}

// Does nothing without a shape. The pose must be set before the object is added, because Bullet
// computes its broadphase box on adding. For a rider, the Bullet body must already exist.
void BulletScene::addStandalone(ColliderState& st) {
    if (!st.shape) return;
    if (!st.object) st.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *st.object;
    o.setCollisionShape(st.shape.get());
    o.setUserPointer(&st.tag);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (st.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= st.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    const btTransform pose =
        st.body ? st.body->body->getWorldTransform() * st.local : colliderPose(st);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    // We move these ourselves and update their boxes when we do.
    o.forceActivationState(ISLAND_SLEEPING);
    // One bit per layer: layer 3 gives group 8.
    const int group = static_cast<int>(1u << st.layer);
    dynamics_->addCollisionObject(&o, group, st.trigger ? kTriggerProxyFlag : 0);
}

void BulletScene::removeStandalone(ColliderState& st) {
    // A broadphase handle means the object is in the world, so repeated calls are harmless. The
    // object itself is kept for addStandalone to reuse.
    if (st.object && st.object->getBroadphaseHandle())
        dynamics_->removeCollisionObject(st.object.get());
}

void BulletScene::placeStandalone(ColliderState& st) {
    if (!st.object || !st.object->getBroadphaseHandle()) return;
    const btTransform pose =
        st.body ? st.body->body->getWorldTransform() * st.local : colliderPose(st);
    st.object->setWorldTransform(pose);
    st.object->setInterpolationWorldTransform(pose);
    dynamics_->updateSingleAabb(st.object.get());
}

// Riders are outside the compound, so Bullet won't carry them along; this must run after the
// body's transform has changed.
void BulletScene::followBody(BodyState& b) {
    for (ColliderState* st : b.riders) placeStandalone(*st);
}

}  // namespace engine::physics_detail
