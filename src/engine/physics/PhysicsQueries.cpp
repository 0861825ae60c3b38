// Ray casts, sweeps and overlap tests, and the Physics:: facade over them.

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace physics_detail {

namespace {

// Layer and trigger filtering on the broadphase proxy alone, so that a ray never
// visits what it may not hit. Bodies with colliders on several layers are checked
// again per collider.
struct QueryFilter {
    std::uint32_t mask;
    bool triggers;

    bool accepts(const btBroadphaseProxy* p) const {
        // The proxy's filter group is read as layer bits and its filter mask as the carrier of the
        // trigger flag. With mask 1 << 8 = 256, a group of 256 passes and a group of 8 (layer 3)
        // does not.
        return (static_cast<std::uint32_t>(p->m_collisionFilterGroup) & mask) != 0 &&
               (triggers || (p->m_collisionFilterMask & kTriggerProxyFlag) == 0);
    }
    // Second check for a body whose colliders sit on different layers, where the proxy may have
    // passed on account of one child while the query struck another. Without mixed layers the
    // proxy's answer already holds, so those objects pass.
    bool acceptsChild(const btCollisionObject* o, int child) const {
        const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
        if (!tag || tag->collider || !tag->body || !tag->body->mixedLayers) return true;
        const auto& children = tag->body->children;
        // Also catches the -1 from childOf: on a mixed body a hit that names no child has no layer
        // to test, so it is refused.
        if (child < 0 || child >= static_cast<int>(children.size())) return false;
        // The shift needs a layer of 0 to 31.
        return ((mask >> children[static_cast<std::size_t>(child)]->layer) & 1u) != 0;
    }
};

// Index of the struck child within a body's compound shape, or -1 when there is none to name. A
// lone collider has to leave first, because for a height field m_triangleIndex is a real triangle
// number and would be mistaken for a child.
int childOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    if (!tag || tag->collider) return -1;
    return info ? info->m_triangleIndex : -1;  // a compound reports its child here
}

// Keeps the nearest accepted hit. The fraction returned tells Bullet how much of the ray still
// matters: a refused child returns the old one and leaves the range alone, an accepted hit returns
// its own and shortens it.
class ClosestRay final : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestRay(QueryFilter f) : filter_(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter_.accepts(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = childOf(r.m_collisionObject, r.m_localShapeInfo);
        if (!filter_.acceptsChild(r.m_collisionObject, child)) return m_closestHitFraction;
        // Overwrites without comparing, which relies on hits being reported only when they are no
        // farther than m_closestHitFraction.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        childIndex = child;
        // A normal given in the object's frame is only rotated, since a direction takes no
        // translation.
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    int childIndex = -1;
    btVector3 normal{0, 0, 0};

private:
    QueryFilter filter_;
};

struct RayHitRecord {
    ColliderState* collider;
    float fraction;
    btVector3 normal;
};

// Gathers one record per collider along the ray. Results arrive in no promised order, so the
// caller sorts them.
class AllRays final : public btCollisionWorld::RayResultCallback {
public:
    explicit AllRays(QueryFilter f) : filter_(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter_.accepts(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = childOf(r.m_collisionObject, r.m_localShapeInfo);
        if (!filter_.acceptsChild(r.m_collisionObject, child)) return m_closestHitFraction;
        ColliderState* st = BulletScene::colliderAt(r.m_collisionObject, child);
        if (!st) return m_closestHitFraction;
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        // One collider can be struck several times, as a height field is through its triangles. A
        // smaller fraction replaces the record, so 0.4, then 0.2, then 0.3 leaves 0.2.
        auto it = std::find_if(hits.begin(), hits.end(),
                               [st](const auto& h) { return h.collider == st; });
        if (it == hits.end())
            hits.push_back({st, r.m_hitFraction, n});
        else if (r.m_hitFraction < it->fraction)
            *it = {st, r.m_hitFraction, n};
        // The base class's hasHit() tests this pointer. It holds the object reported last, not the
        // nearest.
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit counts
    }
    std::vector<RayHitRecord> hits;

private:
    QueryFilter filter_;
};

// Keeps the nearest hit of a moving convex shape, together with what is needed to test for overlap
// at the start. The scene and the shape are held by reference and must outlive the sweep.
class ClosestSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    ClosestSweep(QueryFilter f, BulletScene& scene, const btConvexShape& shape,
                 const btTransform& from)
        : filter_(f), scene_(scene), shape_(shape), from_(from) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter_.accepts(p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        const int child = childOf(o, r.m_localShapeInfo);
        if (!filter_.acceptsChild(o, child)) return m_closestHitFraction;
        ColliderState* st = BulletScene::colliderAt(o, child);
        if (!st || !st->shape) return m_closestHitFraction;
        // What the shape starts inside is left out, so that a ground probe
        // resting on the ground still sees what lies ahead.
        if (r.m_hitFraction < 1e-3f) {
            // A member's shape sits at `local` within its body, so the two transforms are
            // combined; a lone collider's object already stands at the shape's pose.
            const btTransform pose =
                st->member ? o->getWorldTransform() * st->local : o->getWorldTransform();
            // A small fraction alone does not prove an overlap: on a 100 m sweep the 1e-3 limit
            // covers the first 0.1 m. The shapes are therefore tested at the start pose, and a
            // near hit that was clear there is still reported.
            if (scene_.shapesOverlap(&shape_, from_, o, st->shape.get(), pose, o))
                return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        collider = st;
        point = r.m_hitPointLocal;  // Bullet reports the world point here
        normal = normalInWorld ? r.m_hitNormalLocal
                               : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    ColliderState* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

private:
    QueryFilter filter_;
    BulletScene& scene_;
    const btConvexShape& shape_;
    btTransform from_;
};

// The part [0, length] of the ray that lies in the box around everything in the
// world, grown by `reach`. Bullet walks a height field cell by cell along the
// whole segment, so an endless ray must first be cut to where things are.
bool clipToWorld(const btBroadphaseInterface& broadphase, Vec3 origin, Vec3 dir, float reach,
                 float& length) {
    // NaN or infinity in one component spreads to the sum, so a single test covers all three.
    if (!std::isfinite(origin.x + origin.y + origin.z)) return false;
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    // A swept shape can touch something at the edge of the world while its centre is still `reach`
    // outside, so the box grows by that much. The extra 1 leaves room for rounding.
    const float grow = reach + 1.0f;
    // Each axis gives the stretch of the ray between two parallel faces, and the overlap of the
    // three is kept. If the grown box runs from -11 to 11 on x, an origin at x = -20 with
    // direction (1, 0, 0) gives ta = 9 and tb = 31, so t0 becomes 9 and an infinite t1 becomes 31.
    float t0 = 0, t1 = length;
    for (int a = 0; a < 3; ++a) {
        const float l = lo[a] - grow, h = hi[a] + grow;
        // A ray parallel to these faces is between them for its whole length or not at all.
        // Dividing by the zero would give infinity, and NaN for an origin exactly on a face.
        if (dir[a] == 0) {
            if (origin[a] < l || origin[a] > h) return false;
            continue;
        }
        const float inv = 1.0f / dir[a];
        const float ta = (l - origin[a]) * inv, tb = (h - origin[a]) * inv;
        t0 = std::max(t0, std::min(ta, tb));
        t1 = std::min(t1, std::max(ta, tb));
    }
    // Only the far end is cut. The segment still starts at the origin, so a hit fraction times
    // length remains the distance from the origin.
    length = t1;
    // t0 beyond t1 means the ray misses the box or leaves it behind. A length of 0 is refused too,
    // so a query with maxDistance 0 finds nothing.
    return t0 <= t1 && length > 0 && std::isfinite(length);
}

void fill(RaycastHit& hit, const ColliderState& st, Vec3 point, const btVector3& normal,
          float distance) {
    hit.point = point;
    // A vector too close to zero cannot be normalized without dividing by almost nothing, so it is
    // passed on unchanged.
    hit.normal = vec(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = distance;
    hit.collider = st.collider;
    hit.rigidBody = st.body ? st.body->rb : nullptr;
}

}  // namespace

// Finds the collider behind a Bullet object through the tag in its user pointer, which names
// either a lone collider or a body with children. Without a usable index a body with one child is
// still unambiguous; with several the answer is null instead of a guess.
ColliderState* BulletScene::colliderAt(const btCollisionObject* object, int childIndex) {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    if (!tag->body) return nullptr;
    const auto& children = tag->body->children;
    if (childIndex >= 0 && childIndex < static_cast<int>(children.size()))
        return children[static_cast<std::size_t>(childIndex)];
    return children.size() == 1 ? children.front() : nullptr;
}

// Casts the clipped segment and turns the fraction back into a distance: a ray cut to length 20
// and hit at 0.25 gives 5. `hit` is written only on success.
bool BulletScene::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                          TriggerInteraction triggers, RaycastHit& hit) {
    const Vec3 dir = direction.normalized();
    // The negated comparison turns away NaN as well as negative distances. Infinity passes and is
    // cut to a finite length by clipToWorld.
    if (dir == Vec3::zero() || !(maxDistance >= 0)) return false;
    // Has to come before the clip and the cast, since both read the boxes and poses Bullet holds
    // and transforms may have moved since the last step.
    sync(false);
    float length = maxDistance;
    if (!clipToWorld(*broadphase_, origin, dir, 0, length)) return false;
    const btVector3 from = bt(origin);
    const btVector3 to = bt(origin + dir * length);
    ClosestRay cb({mask.value(), triggers == TriggerInteraction::Collide});
    castRay(from, to, cb);
    if (!cb.hasHit()) return false;
    ColliderState* st = colliderAt(cb.m_collisionObject, cb.childIndex);
    if (!st) return false;
    const float distance = cb.m_closestHitFraction * length;
    fill(hit, *st, origin + dir * distance, cb.normal, distance);
    return true;
}

std::vector<RaycastHit> BulletScene::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask, TriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    const Vec3 dir = direction.normalized();
    if (dir == Vec3::zero() || !(maxDistance >= 0)) return out;
    sync(false);
    float length = maxDistance;
    if (!clipToWorld(*broadphase_, origin, dir, 0, length)) return out;
    AllRays cb({mask.value(), triggers == TriggerInteraction::Collide});
    castRay(bt(origin), bt(origin + dir * length), cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RayHitRecord& a, const RayHitRecord& b) {
        // Equal fractions fall back to the id, because std::sort leaves the order of ties open.
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
    });
    out.reserve(cb.hits.size());
    for (const RayHitRecord& h : cb.hits) {
        RaycastHit hit;
        const float distance = h.fraction * length;
        fill(hit, *h.collider, origin + dir * distance, h.normal, distance);
        out.push_back(hit);
    }
    return out;
}

// Shared path of sphereCast and capsuleCast. The rotation is the same at both ends, so the shape
// slides without turning, and `reach` is the farthest it extends from its centre.
bool BulletScene::sweep(const btConvexShape& shape, const btQuaternion& rotation, Vec3 from,
                        Vec3 direction, float maxDistance, float reach, LayerMask mask,
                        TriggerInteraction triggers, RaycastHit& hit) {
    const Vec3 dir = direction.normalized();
    if (dir == Vec3::zero() || !(maxDistance >= 0)) return false;
    sync(false);
    float length = maxDistance;
    if (!clipToWorld(*broadphase_, from, dir, reach, length)) return false;
    const btTransform start(rotation, bt(from));
    const btTransform end(rotation, bt(from + dir * length));
    ClosestSweep cb({mask.value(), triggers == TriggerInteraction::Collide}, *this, shape, start);
    dynamics_->convexSweepTest(&shape, start, end, cb);
    if (!cb.collider) return false;
    // The distance is how far the centre moved, while the point comes from the callback, because
    // the touch lies on the shape's surface and not on the centre's path.
    fill(hit, *cb.collider, vec(cb.point), cb.normal, cb.m_closestHitFraction * length);
    return true;
}

// Works in two stages: the broadphase collects objects whose boxes meet the sphere's box, then
// each collider's shape is tested. The second stage matters at the corners: for radius 1, the
// point (0.9, 0.9, 0) is inside the box but about 1.27 from the centre.
std::vector<Collider*> BulletScene::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                  TriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0) || !std::isfinite(center.x + center.y + center.z)) return out;
    sync(false);
    const QueryFilter filter{mask.value(), triggers == TriggerInteraction::Collide};
    btSphereShape sphere(radius);
    const btTransform pose(btQuaternion::getIdentity(), bt(center));
    // Never added to the world; it only stands for the sphere in shapesOverlap, which takes a
    // collision object beside each shape.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(pose);
    struct Collect final : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*>& out;
        const QueryFilter& filter;
        Collect(std::vector<const btCollisionObject*>& o, const QueryFilter& f)
            : out(o), filter(f) {}
        bool process(const btBroadphaseProxy* p) override {
            if (filter.accepts(p))
                out.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
            return true;
        }
    };
    // candidates_ outlives the call, so it must be emptied first; otherwise objects from an
    // earlier query would be tested again.
    candidates_.clear();
    Collect collect(candidates_, filter);
    const btVector3 r(radius, radius, radius);
    broadphase_->aabbTest(pose.getOrigin() - r, pose.getOrigin() + r, collect);
    std::vector<ColliderState*> found;
    for (const btCollisionObject* o : candidates_) {
        const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
        if (!tag) continue;
        if (ColliderState* st = tag->collider) {
            if (shapesOverlap(&sphere, pose, &probe, st->shape.get(), o->getWorldTransform(), o))
                found.push_back(st);
        } else if (tag->body) {
            for (int i = 0; i < static_cast<int>(tag->body->children.size()); ++i) {
                ColliderState* st = tag->body->children[static_cast<std::size_t>(i)];
                // The proxy passed for the body as a whole; on mixed layers each child still has
                // to match the mask itself.
                if (!filter.acceptsChild(o, i)) continue;
                if (shapesOverlap(&sphere, pose, &probe, st->shape.get(),
                                  o->getWorldTransform() * st->local, o))
                    found.push_back(st);
            }
        }
    }
    // Candidates come in broadphase order, so sorting by id is what gives callers a dependable
    // sequence.
    std::sort(found.begin(), found.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
    out.reserve(found.size());
    for (const ColliderState* st : found) out.push_back(st->collider);
    return out;
}

// Takes the shape's pose from the body and `local` for a member, or from the collider's own object
// when that has a broadphase handle. If neither applies, the box prepared at the transform's
// position is returned.
Bounds BulletScene::boundsOf(const Collider& c) {
    sync(false);
    const ColliderState* st = c.state_;
    Bounds b;
    b.center = c.transform().position();
    if (!st || !st->shape) return b;
    btTransform pose;
    if (st->member && st->body && st->childIndex >= 0) {
        pose = st->body->body->getWorldTransform() * st->local;
    } else if (st->object && st->object->getBroadphaseHandle()) {
        pose = st->object->getWorldTransform();
    } else {
        return b;
    }
    btVector3 lo, hi;
    st->shape->getAabb(pose, lo, hi);
    // Extents are half sizes: corners (1, 0, 0) and (3, 4, 6) give centre (2, 2, 3) and extents
    // (1, 2, 3).
    b.center = vec((lo + hi) * 0.5f);
    b.extents = vec((hi - lo) * 0.5f);
    return b;
}

}  // namespace physics_detail

// ---- the facade --------------------------------------------------------------------

namespace {

// Null when no world is installed, so each caller has to test the result before using it.
physics_detail::BulletScene* currentScene() {
    PhysicsWorld* w = PhysicsWorld::current();
    if (w) return &w->scene();
    Log::writeOnce("query without world",
                   "wildshot: a physics query ran with no physics world installed; it finds "
                   "nothing");
    return nullptr;
}

}  // namespace

Transform* RaycastHit::transform() const {
    if (rigidBody) return &rigidBody->transform();
    return collider ? &collider->transform() : nullptr;
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::current();
    // Asks for the world directly instead of through currentScene(), so reading the default
    // gravity without a world logs nothing.
    return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::setGravity(Vec3 g) {
    if (auto* s = currentScene()) s->setGravity(g);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (auto* s = currentScene()) s->ignoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w && w->layerCollisionIgnored(layerA, layerB);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, TriggerInteraction triggers) {
    // Cleared first so that a miss cannot leave the result of an earlier cast in a reused hit.
    hit = {};
    auto* s = currentScene();
    return s && s->raycast(origin, direction, maxDistance, mask, triggers, hit);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask, TriggerInteraction triggers) {
    auto* s = currentScene();
    return s ? s->raycastAll(origin, direction, maxDistance, mask, triggers)
             : std::vector<RaycastHit>{};
}

bool Physics::linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask,
                       TriggerInteraction triggers) {
    hit = {};
    auto* s = currentScene();
    // The scene normalizes end - start itself, and the magnitude limits the ray to the segment.
    // Equal points give a zero direction and hence no hit.
    return s && s->raycast(start, end - start, (end - start).magnitude(), mask, triggers, hit);
}

bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, TriggerInteraction triggers) {
    hit = {};
    auto* s = currentScene();
    // Turns away a zero, negative or NaN radius before a Bullet shape is made from it.
    if (!s || !(radius > 0)) return false;
    const btSphereShape sphere(radius);
    return s->sweep(sphere, btQuaternion::getIdentity(), origin, direction, maxDistance, radius,
                    mask, triggers, hit);
}

bool Physics::capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                          float maxDistance, LayerMask mask, TriggerInteraction triggers) {
    hit = {};
    auto* s = currentScene();
    if (!s || !(radius > 0)) return false;
    const Vec3 axis = point2 - point1;
    const float length = axis.magnitude();
    // Bullet's capsule height counts only the distance between the cap centres, so the length goes
    // in without the caps.
    const btCapsuleShape capsule(radius, length);
    // Bullet's capsule stands along y and is turned onto the axis. Points closer than 1e-6 give no
    // usable direction, so it stays upright, where it is practically a sphere.
    const Quat turn = Quat::fromToRotation(Vec3::up(), length > 1e-6f ? axis : Vec3::up());
    // The midpoint is what travels. Reach runs from there to the tip of a cap: points 2 apart with
    // radius 0.5 give 0.5 + 1 = 1.5.
    return s->sweep(capsule, physics_detail::bt(turn), (point1 + point2) * 0.5f, direction,
                    maxDistance, radius + length * 0.5f, mask, triggers, hit);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                              TriggerInteraction triggers) {
    // The radius is checked in the scene, where 0 is allowed, unlike in the two sweeps above; a
    // negative or NaN radius gives an empty list.
    auto* s = currentScene();
    return s ? s->overlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

}  // namespace engine
