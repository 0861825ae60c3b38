#pragma once
// Wiring the physics module into a game: its components for scene files, and its
// part of the frame.

namespace engine {

class Runtime;

// RigidBody, BoxCollider, SphereCollider, CapsuleCollider, TerrainCollider and
// Terrain, by those names (idempotent).
void registerPhysicsTypes();
// Adds the physics world unless the runtime has one already.
void installPhysicsServices(Runtime& runtime);

}  // namespace engine
