/*
 * Ties a runtime's scene world to the Bullet scene that simulates it. A shared list pairs scene
 * worlds with physics worlds: the constructor adds an entry, the destructor removes it, and of()
 * and current() search it. Stepping, gravity and layer rules go straight to the BulletScene, and
 * the counts sync it first.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/physics/BulletScene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Scene world -> its physics world. Few runtimes live at once (one per test).
std::vector<std::pair<const World*, PhysicsWorld*>>& registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> r;
    return r;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : world_(runtime.world()),
      scene_(std::make_unique<physics_detail::BulletScene>(runtime.world())) {
    registry().emplace_back(&world_, this);
    // Components that woke before the service was installed join now.
    for (const auto& o : world_.objects()) {
        // Inactive objects and disabled components are passed over here; a RigidBody joins through
        // its own onEnable once it is enabled.
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* rb = dynamic_cast<RigidBody*>(c.get()))
                scene_->addBody(*rb);
            else if (auto* col = dynamic_cast<Collider*>(c.get()))
                scene_->addCollider(*col);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The entry goes before the scene is destroyed, so of() can no longer hand out this world
    // during the teardown.
    std::erase_if(registry(), [this](const auto& e) { return e.second == this; });
    scene_.reset();
}

void PhysicsWorld::fixedStep(Runtime&, float dt) { step(dt); }

void PhysicsWorld::step(float dt) { scene_->step(dt); }

PhysicsWorld* PhysicsWorld::of(const World& world) {
    for (const auto& [w, p] : registry())
        if (w == &world) return p;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::current() {
    const World* w = World::current();
    return w ? of(*w) : nullptr;
}

Vec3 PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::setGravity(Vec3 g) { scene_->setGravity(g); }

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    scene_->ignoreLayerCollision(a, b, ignore);
}

bool PhysicsWorld::layerCollisionIgnored(int a, int b) const {
    // A layer outside 0 to kLayerCount - 1, such as -1, counts as not ignored and never reaches
    // the scene.
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
    return !scene_->layersCollide(a, b);
}

int PhysicsWorld::bodyCount() const {
    // Synced first, so that the count is read from the scene as it stands after the sync.
    scene_->sync(false);
    return scene_->bodyCount();
}

int PhysicsWorld::colliderCount() const {
    scene_->sync(false);
    return scene_->colliderCount();
}

}  // namespace engine
