#pragma once
// A terrain's heights in a bare Bullet height field, placed where the engine places its
// own (Bullet centres a height field on its box; the engine's terrain object is its
// corner), for benchmarks that measure the engine beside plain Bullet.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Terrain.h"

struct BareHeightField {
    btHeightfieldTerrainShape shape;
    btCollisionObject object;

    // `rays`: build the chunked height bounds that ray casts walk, as the engine does.
    BareHeightField(const engine::TerrainGrid& g, engine::Vec3 corner, bool rays)
        : shape(g.countX, g.countZ, g.heights.data(), g.minHeight, g.maxHeight, 1, false) {
        shape.setLocalScaling(btVector3(g.spacingX, 1, g.spacingZ));
        if (rays) shape.buildAccelerator();
        object.setCollisionShape(&shape);
        const float sideX = g.spacingX * static_cast<float>(g.countX - 1);
        const float sideZ = g.spacingZ * static_cast<float>(g.countZ - 1);
        object.setWorldTransform(
            btTransform(btQuaternion::getIdentity(),
                        btVector3(corner.x + sideX / 2, corner.y + (g.minHeight + g.maxHeight) / 2,
                                  corner.z + sideZ / 2)));
    }
};
