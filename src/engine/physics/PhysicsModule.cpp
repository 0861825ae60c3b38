/*
 * Makes the physics components known by name and gives a runtime its PhysicsWorld. Both functions
 * may be called repeatedly.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/io/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

void registerPhysicsTypes() {
    // A function-local static is initialised once, even when several threads arrive together, so
    // the lambda's registrations run a single time however often the function is called.
    static const bool done = [] {
        registerComponent<RigidBody>("RigidBody");
        registerComponent<BoxCollider>("BoxCollider");
        registerComponent<SphereCollider>("SphereCollider");
        registerComponent<CapsuleCollider>("CapsuleCollider");
        registerComponent<TerrainCollider>("TerrainCollider");
        registerComponent<Terrain>("Terrain");
        return true;
    }();
    (void)done;
}

void installPhysicsServices(Runtime& runtime) {
    if (!runtime.service<PhysicsWorld>())
        runtime.addService(std::make_unique<PhysicsWorld>(runtime));
}

}  // namespace engine
