#pragma once
// The physics world of one runtime: a service that makes one physics step per
// fixed step (after every fixedUpdate), then calls the trigger callbacks.
// Components find it through their scene world; Physics:: queries use the
// current runtime's.
//
// Trigger callbacks: after each step, for every trigger collider and every other
// collider it overlaps (one of the two on a RigidBody, their layers colliding),
// onTriggerEnter on the first step, onTriggerStay on each later one and
// onTriggerExit on the step after they part. Both objects' enabled components
// hear it, each about the other collider, and so does the body's object when a
// collider sits on a child of it. A collider leaving the world ends its pairs
// without an exit.

#include <memory>

#include "engine/core/Vec3.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace physics_detail {
class BulletScene;
}

class PhysicsWorld final : public RuntimeService {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep(Runtime& runtime, float dt) override;
    // One physics step of dt seconds and its trigger callbacks, as a fixed step runs it.
    void step(float dt);

    // The physics world of a scene world, or null when none is installed.
    static PhysicsWorld* of(const World& world);
    // The current runtime's, or null.
    static PhysicsWorld* current();

    Vec3 gravity() const;
    void setGravity(Vec3 g);
    void ignoreLayerCollision(int layerA, int layerB, bool ignore);
    bool layerCollisionIgnored(int layerA, int layerB) const;

    // Bodies and colliders taking part now.
    int bodyCount() const;
    int colliderCount() const;

    physics_detail::BulletScene& scene() { return *scene_; }

private:
    World& world_;
    std::unique_ptr<physics_detail::BulletScene> scene_;
};

}  // namespace engine
