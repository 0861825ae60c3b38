#pragma once
// Private to the .cpp files of engine/physics: the Bullet side of a physics world.
// Game code never includes this (nor any Bullet header); it sees the components.
//
// Frames: a Bullet body sits at its centre of mass with its axes along the
// principal axes of inertia (object rotation * inertiaTensorRotation). Colliders
// are children of its compound shape, placed in that frame. Triggers never join
// a compound: each is an object of its own (riding along with its body, if any),
// and overlaps with triggers are worked out after each step by our own pass.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TransformWatcher.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct BodyState;
struct ColliderState;

// Our flag in a broadphase proxy's filter mask; the filter group holds the layers
// the object answers queries on.
constexpr int kTriggerProxyFlag = 1;

// The user pointer of every Bullet collision object we make.
struct ObjectTag {
    ColliderState* collider = nullptr;  // standalone objects: static colliders and triggers
    BodyState* body = nullptr;          // the body's compound, or the body a trigger rides on
};

struct ColliderState {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's, looked up once
    std::uint32_t id = 0;
    BodyState* body = nullptr;  // attached: a compound member, or a trigger riding on it
    bool member = false;
    int childIndex = -1;  // in the body's compound
    ColliderShape built;  // what `shape` was made from, with `scale`
    Vec3 scale{1, 1, 1};
    Vec3 center;
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const TerrainGrid> grid;    // keeps a terrain's heights alive for its shape
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
    ObjectTag tag;
    btTransform local = btTransform::getIdentity();  // member or rider: pose in the body frame
    std::uint64_t stamp = 0;  // transform chain: up to the root, or up to the body's object
    int layer = 0;
    bool trigger = false;
    PhysicsMaterial material;
    bool needsResolve = true;
    bool queued = false;    // in the scene's list of things to look at again
    bool watching = false;  // counted on its transform's watcher
};

struct BodyState {
    RigidBody* rb = nullptr;
    Transform* transform = nullptr;  // the body's object's, looked up once
    std::uint32_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    ObjectTag tag;
    std::vector<ColliderState*> members;   // every solid collider of the body
    std::vector<ColliderState*> children;  // the members with a shape, in compound order
    std::vector<ColliderState*> riders;    // its triggers
    std::uint64_t stamp = 0;
    int depth = 0;
    // The settings the Bullet body was made from.
    float mass = 1;
    Vec3 com;
    Vec3 inertiaSet;
    Quat inertiaRot;
    Vec3 inertiaUsed;
    bool kinematic = false;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
    bool useGravity = true;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    int layer = 0;
    bool mixedLayers = false;  // members on more than one layer: queries check each
    // One solid collider placed at the body frame: Bullet gets its shape itself, not a
    // compound of one (cheaper in every contact and query). The compound is kept for
    // the inertia it works out.
    bool plain = false;
    float sweepRadius = 0;  // continuous detection: the body's inner radius; 0 when discrete
    btVector3 linearFactor{1, 1, 1};
    btVector3 angularFactor{1, 1, 1};
    // Step bookkeeping.
    bool inWorld = false;
    bool rebuild = true;     // compound and body must be made again
    bool wasActive = false;  // simulated this step
    bool touching = false;   // had contact points this step
    bool moved = false;      // moved by movePosition/moveRotation this step
    Vec3 movedPosition;
    Quat movedRotation;
    btVector3 appliedAcceleration{0, 0, 0};  // from forces and gravity, this step
    btTransform poseBefore = btTransform::getIdentity();
    bool warnedMass = false;
    bool queued = false;    // in the scene's list of things to look at again
    bool watching = false;  // counted on its transform's watcher

    bool dynamic() const { return !kinematic; }
};

// Nothing is compared with its last known state before a query: a transform with a
// collider or body on it tells the scene when it (or anything above it) changes, and a
// collider's setters do the same, so a query only looks at what changed since the last.
class BulletScene final : public TransformWatcher {
public:
    explicit BulletScene(World& world);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // The scene of a component's world, or null when no physics world is installed.
    static BulletScene* of(const Component& c);

    void addBody(RigidBody& rb);
    void removeBody(RigidBody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    // A collider's own fields changed (shape, centre, trigger flag, material).
    void colliderChanged(ColliderState& st);
    void transformChanged(Transform& t) override;

    // Adopts what changed since last time: new, moved, reshaped or re-layered
    // colliders and bodies; before a step also the bodies' settings. Costs what
    // changed, not what the world holds (but for the settings before a step).
    void sync(bool beforeStep);
    // One step of dt seconds, the write-back to transforms and the trigger callbacks.
    void step(float dt);

    // Queries (PhysicsQueries.cpp); each syncs first.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                 TriggerInteraction triggers, RaycastHit& hit);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       LayerMask mask, TriggerInteraction triggers);
    bool sweep(const btConvexShape& shape, const btQuaternion& rotation, Vec3 from, Vec3 direction,
               float maxDistance, float reach, LayerMask mask, TriggerInteraction triggers,
               RaycastHit& hit);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask,
                                         TriggerInteraction triggers);
    Bounds boundsOf(const Collider& c);

    Vec3 gravity() const { return vec(gravity_); }
    void setGravity(Vec3 g);
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersCollide(int a, int b) const { return ((matrix_[a] >> b) & 1u) != 0; }
    int bodyCount() const;
    int colliderCount() const;

    // Wakes the dynamic bodies whose boxes touch this one, but for `except`.
    void wakeAround(const btVector3& aabbMin, const btVector3& aabbMax,
                    const btCollisionObject* except = nullptr);
    // Inertia tensor of a body in world axes.
    static btMatrix3x3 worldInertia(const BodyState& b);
    // Where the body frame is for the object's pose now, or for a given object pose.
    static btTransform bodyFrame(const BodyState& b);
    static btTransform frameAt(const BodyState& b, Vec3 position, Quat rotation);

private:
    // BulletScene.cpp: membership and building.
    void resolveMembership();
    void attach(ColliderState& st);
    void detach(ColliderState& st);
    void rebuildBody(BodyState& b);
    void readSettings(BodyState& b);
    void applyMassProperties(BodyState& b);
    void applyMotionSettings(BodyState& b);
    bool makeShape(ColliderState& st);
    void addStandalone(ColliderState& st);
    void removeStandalone(ColliderState& st);
    void placeStandalone(ColliderState& st);
    void followBody(BodyState& b);
    btTransform colliderPose(const ColliderState& st) const;
    int queryLayers(const BodyState& b) const;
    void sortByDepth();
    void dropPairsOf(std::uint32_t id);
    void removeBodyFromWorld(BodyState& b);

    // BulletSync.cpp: following transforms and fields.
    void watch(ColliderState& st);
    void watch(BodyState& b);
    void unwatch(ColliderState& st);
    void unwatch(BodyState& b);
    void queue(ColliderState& st);
    void queue(BodyState& b);
    void drainJournal();
    void forgetJournal();
    void syncBody(BodyState& b, bool beforeStep, bool changed);
    bool syncSettings(BodyState& b);
    void relayout(BodyState& b, bool membersMoved);
    void syncStatic(ColliderState& st);

    // BulletStep.cpp.
    void applyInputs(BodyState& b, float dt);
    void markTouching();
    void finishStep(BodyState& b, float dt);
    btVector3 sweepClamp(const BodyState& b, const btVector3& from, const btVector3& to);
    void writeBack(BodyState& b);

    // BulletRays.cpp: Bullet's ray walk, with exact hits on boxes, spheres and capsules.
    void castRay(const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) const;

    // BulletTriggers.cpp.
    void runTriggers();
    void findOverlaps(ColliderState& trigger, std::vector<std::uint64_t>& out);
    void dispatchTriggerEvents(const std::vector<std::uint64_t>& now,
                               const std::vector<std::uint64_t>& before);

public:
    // Shared by triggers and queries: do two placed shapes overlap?
    bool shapesOverlap(const btCollisionShape* a, const btTransform& ta,
                       const btCollisionObject* oa, const btCollisionShape* b,
                       const btTransform& tb, const btCollisionObject* ob);
    // The collider a hit on this object (and compound child) stands for.
    static ColliderState* colliderAt(const btCollisionObject* object, int childIndex);
    ColliderState* findCollider(std::uint32_t id) const;
    // The registered, enabled body a collider belongs to; null for a static one.
    static BodyState* owningBody(const Collider& c);

private:
    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    btEmptyShape emptyShape_;
    btVector3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, LayerMask::kLayerCount> matrix_;

    std::vector<std::unique_ptr<BodyState>> bodies_;
    std::vector<BodyState*> byDepth_;  // parents before children, for the write-back
    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::unordered_map<std::uint32_t, ColliderState*> byId_;
    std::vector<ColliderState*> triggers_;
    std::uint32_t nextId_ = 1;
    bool membershipDirty_ = false;
    bool depthDirty_ = false;
    std::vector<std::uint64_t> pairs_;  // trigger overlaps after the last step: (low id, high id)
    std::vector<std::uint64_t> scratchPairs_;
    std::vector<const btCollisionObject*> candidates_;  // reused by broadphase box queries
    // What changed since the last sync: watched transforms as told, then the bodies
    // and colliders they and the setters name.
    std::vector<Transform*> journal_;
    struct OnTransform {
        BodyState* body = nullptr;
        std::vector<ColliderState*> colliders;
    };
    std::unordered_map<const Transform*, OnTransform> watched_;
    std::vector<BodyState*> changedBodies_;
    std::vector<ColliderState*> changedColliders_;
    // Terrains: their heights may be made again without a setter, so they are looked at
    // on every sync (a scene has one or a few).
    std::vector<ColliderState*> terrains_;
};

// Whether a collider's pose in its body's frame is that frame itself.
bool atBodyFrame(const btTransform& local);

// A hash of a transform chain's change counts from t up to (not including) stop:
// it changes whenever any of those transforms changes or the chain is re-parented.
std::uint64_t chainStamp(const Transform* t, const Transform* stop);

}  // namespace engine::physics_detail
