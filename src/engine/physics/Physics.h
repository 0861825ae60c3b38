#pragma once
// Queries against the current runtime's physics world, and its world-wide
// settings. Everything is in world space, metres, with the engine's axes.
//
// Queries see colliders where their transforms are now, even when a transform
// was moved since the last physics step. Disabled colliders and colliders on
// inactive objects are never reported. Each query takes a layer mask (a
// collider is reported when the mask holds its own object's layer) and says
// whether trigger colliders count.

#include <limits>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;

enum class TriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Vec3 point;
    Vec3 normal;  // unit length, facing back towards where the query came from
    float distance = 0;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  // the collider's attached body; null for static colliders
    // The rigid body's transform when there is one, else the collider's own.
    Transform* transform() const;
};

struct Physics {
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr LayerMask defaultRaycastLayers = LayerMask::all().without(kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Gravity of the current world, m/s^2; (0, -9.81, 0) unless changed.
    static Vec3 gravity();
    static void setGravity(Vec3 g);

    // Layer collision matrix: every pair of layers collides unless ignored. It
    // governs contacts and trigger callbacks, not queries (those take a mask).
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    // The nearest collider along the ray within maxDistance. The direction need not
    // be unit length; a zero direction, a negative or NaN distance hit nothing. A
    // collider the ray starts inside is not reported.
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = defaultRaycastLayers,
                        TriggerInteraction triggers = TriggerInteraction::Ignore);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = defaultRaycastLayers,
                        TriggerInteraction triggers = TriggerInteraction::Ignore) {
        return raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
    }
    // Every collider along the ray, nearest first, each once (at its first hit).
    static std::vector<RaycastHit> raycastAll(
        Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
        LayerMask mask = defaultRaycastLayers,
        TriggerInteraction triggers = TriggerInteraction::Ignore);
    // The nearest collider on the segment from start to end.
    static bool linecast(Vec3 start, Vec3 end, RaycastHit& hit,
                         LayerMask mask = defaultRaycastLayers,
                         TriggerInteraction triggers = TriggerInteraction::Ignore);
    // A sphere of `radius` swept from origin along direction. hit.point is where the
    // sphere touches the collider, hit.distance how far the centre travelled.
    // Colliders the sphere already overlaps at the origin are not reported.
    static bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask mask = defaultRaycastLayers,
                           TriggerInteraction triggers = TriggerInteraction::Ignore);
    // A capsule whose cap centres are point1 and point2, swept along direction.
    static bool capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                            float maxDistance = kInfinity, LayerMask mask = defaultRaycastLayers,
                            TriggerInteraction triggers = TriggerInteraction::Ignore);
    // Colliders that overlap the sphere, in the order they joined the world.
    static std::vector<Collider*> overlapSphere(
        Vec3 center, float radius, LayerMask mask = LayerMask::all(),
        TriggerInteraction triggers = TriggerInteraction::Ignore);
};

}  // namespace engine
