/*
 * Turns the Terrain on the same object into a collision shape, reaching it through a cached
 * reference that is looked up again whenever it is empty.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/io/Reflect.h"
#include "engine/physics/Terrain.h"
#include "engine/platform/Log.h"

namespace engine {

Terrain* TerrainCollider::terrain() const {
    if (Terrain* t = terrain_.get()) return t;
    Terrain* t = getComponent<Terrain>();
    // A failed lookup stores null, so a Terrain added later is found on the next call.
    terrain_ = t;
    return t;
}

ColliderShape TerrainCollider::shape() const {
    ColliderShape s;
    const Terrain* t = terrain();
    if (!t) {
        if (!warned_) {
            warned_ = true;
            Log::write("wildshot: TerrainCollider on '" + name() +
                       "' has no Terrain on its object");
        }
        return s;
    }
    s.kind = ColliderShape::Kind::Terrain;
    s.grid = &t->grid();
    return s;
}

void TerrainCollider::reflect(Reflector<TerrainCollider>& r) { r.inherit<Collider>(); }

}  // namespace engine
