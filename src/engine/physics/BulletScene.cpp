#include "engine/physics/BulletScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine::physics_detail {

namespace {

// Below these speeds (m/s, rad/s) for two seconds a body falls asleep. Bullet's
// own defaults would send a slowly drifting helicopter to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

const ObjectTag* tagOf(const btCollisionObject* o) {
    return static_cast<const ObjectTag*>(o->getUserPointer());
}
const ObjectTag* tagOf(const btBroadphaseProxy* p) {
    return tagOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}
int contactLayer(const ObjectTag& t) { return t.body ? t.body->layer : t.collider->layer; }

// Is the box wholly above the ground of this terrain beneath it? The grid is read
// directly: Bullet would walk every cell under each shape of the other object
// (each child of a compound on its own) and make triangles of them to learn the
// same. A box over more than kMaxSamples samples is left to Bullet.
bool clearAboveTerrain(const ColliderState& terrain, const btCollisionObject& terrainObject,
                       const btVector3& lo, const btVector3& hi) {
    constexpr long kMaxSamples = 4096;
    if (terrain.built.kind != ColliderShape::Kind::Terrain || !terrain.grid) return false;
    const TerrainGrid& g = *terrain.grid;
    // The shape sits centred on its box (see colliderPose); back to the grid's corner.
    const btVector3 corner =
        terrainObject.getWorldTransform().getOrigin() -
        btVector3(float(g.countX - 1) * g.spacingX * 0.5f, (g.minHeight + g.maxHeight) * 0.5f,
                  float(g.countZ - 1) * g.spacingZ * 0.5f);
    if (lo.y() > corner.y() + g.maxHeight) return true;
    const int x0 = std::max(0, int(std::floor((lo.x() - corner.x()) / g.spacingX)));
    const int x1 = std::min(g.countX - 1, int(std::ceil((hi.x() - corner.x()) / g.spacingX)));
    const int z0 = std::max(0, int(std::floor((lo.z() - corner.z()) / g.spacingZ)));
    const int z1 = std::min(g.countZ - 1, int(std::ceil((hi.z() - corner.z()) / g.spacingZ)));
    if (x0 > x1 || z0 > z1) return true;  // beside the terrain: no triangle there
    if (long(x1 - x0 + 1) * long(z1 - z0 + 1) > kMaxSamples) return false;
    const float floor = lo.y() - corner.y();
    for (int z = z0; z <= z1; ++z) {
        const float* row = g.heights.data() + std::size_t(z) * std::size_t(g.countX);
        for (int x = x0; x <= x1; ++x)
            if (row[x] >= floor) return false;
    }
    return true;
}

// Bullet's pair work, less the pairs of a terrain and a body clear above it: those
// make no contact, and their algorithm (with its contact points) is let go, so a body
// that rises off the ground keeps no stale contact and one coming down gets a fresh one.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const ObjectTag* t0 = tagOf(o0);
    const ObjectTag* t1 = tagOf(o1);
    auto clear = [](const ObjectTag* terrain, const btCollisionObject& terrainObject,
                    const btBroadphaseProxy& other) {
        return terrain && terrain->collider && !terrain->body &&
               clearAboveTerrain(*terrain->collider, terrainObject, other.m_aabbMin,
                                 other.m_aabbMax);
    };
    if (clear(t0, *o0, *pair.m_pProxy1) || clear(t1, *o1, *pair.m_pProxy0)) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Which pairs Bullet works on: solid against solid where one side is a dynamic
// body, in layers that collide. Triggers are left to our pass after the step, and
// static or kinematic pairs have nothing to resolve.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletScene& scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterMask | p1->m_collisionFilterMask) & kTriggerProxyFlag)
            return false;
        const ObjectTag* t0 = tagOf(p0);
        const ObjectTag* t1 = tagOf(p1);
        if (!t0 || !t1 || t0->body == t1->body) return false;
        const bool dynamic0 = t0->body && t0->body->dynamic();
        const bool dynamic1 = t1->body && t1->body->dynamic();
        if (!dynamic0 && !dynamic1) return false;
        return scene_.layersCollide(contactLayer(*t0), contactLayer(*t1));
    }

private:
    const BulletScene& scene_;
};

const PhysicsMaterial* materialOf(const btCollisionObjectWrapper* w) {
    // A compound child or a standalone shape is ours; a terrain triangle is not,
    // but its object is.
    if (auto* st = static_cast<const ColliderState*>(w->getCollisionShape()->getUserPointer()))
        return &st->material;
    const ObjectTag* tag = tagOf(w->getCollisionObject());
    return tag && tag->collider ? &tag->collider->material : nullptr;
}

bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const PhysicsMaterial* m0 = materialOf(w0);
    const PhysicsMaterial* m1 = materialOf(w1);
    if (!m0 || !m1) return false;
    cp.m_combinedFriction = std::sqrt(std::max(0.0f, m0->friction) * std::max(0.0f, m1->friction));
    cp.m_combinedRestitution = std::clamp(std::max(m0->bounciness, m1->bounciness), 0.0f, 1.0f);
    return true;
}

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

bool atBodyFrame(const btTransform& local) {
    // Rounding of the frames on the way (a micrometre, a millionth of a turn) still counts
    // as the body's own frame.
    constexpr btScalar kTolerance = 1e-6f;
    if (local.getOrigin().length2() > kTolerance * kTolerance) return false;
    const btMatrix3x3& m = local.getBasis();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(m[r][c] - (r == c ? 1 : 0)) > kTolerance) return false;
    return true;
}

BodyState* BulletScene::owningBody(const Collider& c) {
    // Null while that body has not joined yet (inside a scene load); it re-homes
    // its colliders when it does.
    RigidBody* rb = c.attachedRigidbody();
    return rb ? rb->state_ : nullptr;
}

std::uint64_t chainStamp(const Transform* t, const Transform* stop) {
    // One multiply per level: this runs for every tracked transform before every query.
    std::uint64_t h = 0;
    for (; t && t != stop; t = t->parent())
        h = (h ^ (reinterpret_cast<std::uintptr_t>(t) + t->changeCount() * 0x9e3779b97f4a7c15ull)) *
            0xff51afd7ed558ccdull;
    return h;
}

// ---- construction ------------------------------------------------------------------

BulletScene::BulletScene(World& world) : world_(world) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&nearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // New pairs are found once per step for all that moved, not on every move: the game
    // moves many bodies between steps (animals, vehicles), and queries walk the trees
    // themselves, never the pairs.
    broadphase_->m_deferedcollide = true;
    filter_ = std::make_unique<PairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), config_.get());
    dynamics_->setGravity(gravity_);
    // Static objects only move when we move them, and then we update their boxes.
    dynamics_->setForceUpdateAllAabbs(false);
    matrix_.fill(0xffffffffu);
    // Only objects flagged CF_CUSTOM_MATERIAL_CALLBACK (all of ours) come here.
    gContactAddedCallback = &combineMaterials;
}

BulletScene::~BulletScene() {
    for (auto& b : bodies_) {
        unwatch(*b);
        removeBodyFromWorld(*b);
        b->rb->state_ = nullptr;
    }
    for (auto& st : colliders_) {
        unwatch(*st);
        removeStandalone(*st);
        st->collider->state_ = nullptr;
    }
}

BulletScene* BulletScene::of(const Component& c) {
    PhysicsWorld* w = PhysicsWorld::of(c.world());
    return w ? &w->scene() : nullptr;
}

// ---- registration ------------------------------------------------------------------

void BulletScene::addBody(RigidBody& rb) {
    if (rb.state_) return;
    auto owned = std::make_unique<BodyState>();
    BodyState& b = *owned;
    b.rb = &rb;
    b.transform = &rb.transform();
    b.id = nextId_++;
    b.tag.body = &b;
    readSettings(b);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, &emptyShape_,
                                                  btVector3(0, 0, 0));
    info.m_linearDamping = 0;  // drag is ours, applied before each step
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.tag);
    b.body->setLinearVelocity(bt(rb.velocity_));
    b.body->setAngularVelocity(bt(rb.angularVelocity_));
    rb.state_ = &b;
    watch(b);
    bodies_.push_back(std::move(owned));
    byDepth_.push_back(&b);
    depthDirty_ = true;
    // Colliders below it may belong to it now.
    for (Collider* c : rb.getComponentsInChildren<Collider>())
        if (c->state_) c->state_->needsResolve = true;
    membershipDirty_ = true;
}

void BulletScene::removeBody(RigidBody& rb) {
    BodyState* b = rb.state_;
    if (!b) return;
    rb.velocity_ = vec(b->body->getLinearVelocity());
    rb.angularVelocity_ = vec(b->body->getAngularVelocity());
    btVector3 lo, hi;
    const bool was = b->inWorld;
    if (was) b->body->getAabb(lo, hi);
    unwatch(*b);
    removeBodyFromWorld(*b);
    std::vector<ColliderState*> orphans = b->members;
    orphans.insert(orphans.end(), b->riders.begin(), b->riders.end());
    for (ColliderState* st : orphans) {
        detach(*st);
        st->needsResolve = true;
    }
    std::erase(byDepth_, b);
    std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
    rb.state_ = nullptr;
    // Its colliders go static (or to a body further up) at once.
    membershipDirty_ = true;
    resolveMembership();
    if (was) wakeAround(lo, hi);
}

void BulletScene::addCollider(Collider& c) {
    if (c.state_) return;
    auto owned = std::make_unique<ColliderState>();
    owned->collider = &c;
    owned->transform = &c.transform();
    owned->id = nextId_++;
    owned->tag.collider = owned.get();
    c.state_ = owned.get();
    watch(*owned);
    byId_[owned->id] = owned.get();
    colliders_.push_back(std::move(owned));
    membershipDirty_ = true;
}

void BulletScene::removeCollider(Collider& c) {
    ColliderState* st = c.state_;
    if (!st) return;
    btVector3 lo, hi;
    bool was = false;
    if (st->object && st->object->getBroadphaseHandle()) {
        st->shape->getAabb(st->object->getWorldTransform(), lo, hi);
        was = true;
    } else if (st->member && st->body && st->body->inWorld && st->shape) {
        st->shape->getAabb(st->body->body->getWorldTransform() * st->local, lo, hi);
        was = true;
    }
    BodyState* body = st->member ? st->body : nullptr;
    unwatch(*st);
    detach(*st);
    // The compound must drop the shape before the shape goes.
    if (body) rebuildBody(*body);
    dropPairsOf(st->id);
    byId_.erase(st->id);
    c.state_ = nullptr;
    std::erase_if(colliders_, [st](const auto& p) { return p.get() == st; });
    if (was) wakeAround(lo, hi);
}

ColliderState* BulletScene::findCollider(std::uint32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

int BulletScene::bodyCount() const {
    return static_cast<int>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->inWorld; }));
}

int BulletScene::colliderCount() const {
    return static_cast<int>(std::count_if(colliders_.begin(), colliders_.end(), [](const auto& c) {
        return c->shape && (c->member ? c->childIndex >= 0
                                      : c->object && c->object->getBroadphaseHandle() != nullptr);
    }));
}

// ---- membership --------------------------------------------------------------------

void BulletScene::resolveMembership() {
    membershipDirty_ = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderState& st = *colliders_[i];
        if (!st.needsResolve) continue;
        // One on its way out (its object is being deactivated) waits for its removal.
        if (!st.collider->isActiveAndEnabled()) continue;
        detach(st);
        attach(st);
    }
    for (auto& b : bodies_)
        if (b->rebuild) rebuildBody(*b);
}

void BulletScene::attach(ColliderState& st) {
    Collider& c = *st.collider;
    st.needsResolve = false;
    st.trigger = c.isTrigger();
    st.layer = c.sceneObject().layer();
    st.material = c.material();
    st.center = c.center();
    st.built = c.shape();
    st.body = owningBody(c);
    const Transform* stop = st.body ? st.body->transform : nullptr;
    st.stamp = chainStamp(st.transform, stop);
    st.scale = absolute(st.transform->lossyScale());
    makeShape(st);
    st.tag.body = st.body;
    if (st.body && !st.trigger) {
        st.member = true;
        st.body->members.push_back(&st);
        st.body->rebuild = true;
        return;
    }
    st.member = false;
    if (st.body) {
        st.local = bodyFrame(*st.body).inverse() * colliderPose(st);
        st.body->riders.push_back(&st);
    }
    if (st.trigger) triggers_.push_back(&st);
    addStandalone(st);
}

void BulletScene::detach(ColliderState& st) {
    if (st.member) {
        if (st.body) {
            std::erase(st.body->members, &st);
            std::erase(st.body->children, &st);
            st.body->rebuild = true;
        }
    } else {
        removeStandalone(st);
        if (st.body) std::erase(st.body->riders, &st);
    }
    std::erase(triggers_, &st);
    st.body = nullptr;
    st.tag.body = nullptr;
    st.member = false;
    st.childIndex = -1;
}

// ---- bodies ------------------------------------------------------------------------

btTransform BulletScene::bodyFrame(const BodyState& b) {
    const Transform& t = *b.transform;
    return frameAt(b, t.position(), t.rotation());
}

btTransform BulletScene::frameAt(const BodyState& b, Vec3 position, Quat rotation) {
    return btTransform(bt((rotation * b.inertiaRot).normalized()), bt(position + rotation * b.com));
}

btMatrix3x3 BulletScene::worldInertia(const BodyState& b) {
    const btMatrix3x3& basis = b.body->getWorldTransform().getBasis();
    return basis.scaled(bt(b.inertiaUsed)) * basis.transpose();
}

void BulletScene::readSettings(BodyState& b) {
    const RigidBody& rb = *b.rb;
    if (rb.mass > 0 && std::isfinite(rb.mass)) {
        b.mass = rb.mass;
        b.warnedMass = false;
    } else if (!b.warnedMass) {
        Log::write("wildshot: RigidBody on '" + rb.name() + "': mass must be more than 0, not " +
                   formatGeneral(rb.mass) + "; keeping " + formatGeneral(b.mass) + " kg");
        b.warnedMass = true;
    }
    b.com = rb.centerOfMass;
    b.inertiaSet = Vec3::max(rb.inertiaTensor, Vec3::zero());
    b.inertiaRot = rb.inertiaTensorRotation.normalized();
    b.kinematic = rb.isKinematic;
    b.constraints = rb.constraints;
    b.useGravity = rb.useGravity;
    b.detection = rb.collisionDetectionMode;
    b.layer = rb.sceneObject().layer();
}

void BulletScene::applyMassProperties(BodyState& b) {
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        b.inertiaUsed = {};
    } else {
        btVector3 inertia = bt(b.inertiaSet);
        if (b.inertiaSet == Vec3::zero()) {
            inertia.setZero();
            if (!b.children.empty()) b.compound->calculateLocalInertia(b.mass, inertia);
        }
        body.setMassProps(b.mass, inertia);
        b.inertiaUsed = vec(inertia);
    }
    body.updateInertiaTensor();
}

void BulletScene::applyMotionSettings(BodyState& b) {
    btRigidBody& body = *b.body;
    // After setMassProps, which marks a zero mass static.
    body.setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                           (b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
    const bool turnFrozen = hasAny(b.constraints, RigidBodyConstraints::FreezeRotation);
    // The gyroscopic term would leak spin into frozen axes.
    body.setFlags(BT_DISABLE_WORLD_GRAVITY |
                  (turnFrozen ? 0 : BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY));
    // Bullet keeps gravity as a force, so this follows every change of mass.
    body.setGravity(b.useGravity && !b.kinematic ? gravity_ : btVector3(0, 0, 0));
    auto free = [&](RigidBodyConstraints f) { return hasAny(b.constraints, f) ? 0.0f : 1.0f; };
    b.linearFactor = btVector3(free(RigidBodyConstraints::FreezePositionX),
                               free(RigidBodyConstraints::FreezePositionY),
                               free(RigidBodyConstraints::FreezePositionZ));
    b.angularFactor = btVector3(free(RigidBodyConstraints::FreezeRotationX),
                                free(RigidBodyConstraints::FreezeRotationY),
                                free(RigidBodyConstraints::FreezeRotationZ));
    body.setLinearFactor(b.linearFactor);
    body.setAngularFactor(b.angularFactor);
    body.setDamping(0, 0);
    // Our own sweep after the step stands in for Bullet's, which skips compound
    // shapes (all our bodies) and would not see past our filter masks.
    body.setCcdMotionThreshold(0);
    b.sweepRadius = 0;
    if (b.detection != CollisionDetectionMode::Discrete && !b.kinematic && !b.children.empty()) {
        // The swept sphere must fit inside the body, or it would catch on what it grazes.
        float inner = BT_LARGE_FLOAT;
        for (const ColliderState* st : b.children) {
            btVector3 lo, hi;
            st->shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            inner = std::min({inner, half.x(), half.y(), half.z()});
        }
        b.sweepRadius = inner;
    }
}

int BulletScene::queryLayers(const BodyState& b) const {
    std::uint32_t bits = 0;
    for (const ColliderState* st : b.children) bits |= 1u << st->layer;
    return static_cast<int>(bits);
}

void BulletScene::removeBodyFromWorld(BodyState& b) {
    if (!b.inWorld) return;
    dynamics_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void BulletScene::rebuildBody(BodyState& b) {
    removeBodyFromWorld(b);
    readSettings(b);
    btRigidBody& body = *b.body;
    const btTransform frame = bodyFrame(b);
    const btTransform toBody = frame.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
    b.children.clear();
    b.mixedLayers = false;
    for (ColliderState* st : b.members) {
        st->childIndex = -1;
        if (!st->shape) continue;
        st->local = toBody * colliderPose(*st);
        st->childIndex = static_cast<int>(b.children.size());
        compound->addChildShape(st->local, st->shape.get());
        if (!b.children.empty() && st->layer != b.children.front()->layer) b.mixedLayers = true;
        b.children.push_back(st);
    }
    b.plain = b.children.size() == 1 && atBodyFrame(b.children.front()->local);
    if (b.plain) b.children.front()->local.setIdentity();
    // A body with no shape still falls; Bullet needs some shape with a sane box.
    btCollisionShape* shape = &emptyShape_;
    if (b.plain)
        shape = b.children.front()->shape.get();
    else if (!b.children.empty())
        shape = compound.get();
    body.setCollisionShape(shape);
    b.compound = std::move(compound);
    applyMassProperties(b);
    applyMotionSettings(b);
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    body.updateInertiaTensor();
    dynamics_->addRigidBody(&body, queryLayers(b), 0);
    b.inWorld = true;
    b.rebuild = false;
    if (b.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.rb->sleepRequested_) {
        b.rb->sleepRequested_ = false;
        body.forceActivationState(ISLAND_SLEEPING);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    b.stamp = chainStamp(b.transform, nullptr);
    for (ColliderState* st : b.riders) st->local = toBody * colliderPose(*st);
    followBody(b);
    btVector3 lo, hi;
    body.getAabb(lo, hi);
    wakeAround(lo, hi, &body);
}

void BulletScene::sortByDepth() {
    depthDirty_ = false;
    for (BodyState* b : byDepth_) {
        int d = 0;
        for (const Transform* t = b->transform->parent(); t; t = t->parent()) ++d;
        b->depth = d;
    }
    std::stable_sort(byDepth_.begin(), byDepth_.end(),
                     [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
}

void BulletScene::dropPairsOf(std::uint32_t id) {
    std::erase_if(pairs_, [id](std::uint64_t k) {
        return static_cast<std::uint32_t>(k >> 32) == id || static_cast<std::uint32_t>(k) == id;
    });
}

// ---- world settings ----------------------------------------------------------------

void BulletScene::setGravity(Vec3 g) {
    gravity_ = bt(g);
    dynamics_->setGravity(gravity_);
    for (auto& b : bodies_) {
        b->body->setGravity(b->useGravity && !b->kinematic ? gravity_ : btVector3(0, 0, 0));
        if (b->inWorld && !b->kinematic) b->body->activate(true);
    }
}

void BulletScene::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) {
        Log::write("wildshot: ignoreLayerCollision: layers are 0 to 31, not " + formatInt(a) +
                   " and " + formatInt(b));
        return;
    }
    if (layersCollide(a, b) == !ignore) return;
    if (ignore) {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
    // Pairs were filtered when their boxes first met; let every pair be judged again.
    for (auto& body : bodies_)
        if (body->inWorld) {
            dynamics_->removeRigidBody(body->body.get());
            dynamics_->addRigidBody(body->body.get(), queryLayers(*body), 0);
            if (!body->kinematic) body->body->activate(true);
        }
}

void BulletScene::wakeAround(const btVector3& lo, const btVector3& hi,
                             const btCollisionObject* except) {
    struct Wake final : btBroadphaseAabbCallback {
        const btCollisionObject* except;
        explicit Wake(const btCollisionObject* e) : except(e) {}
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (o == except) return true;
            if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject())
                rb->activate(true);
            return true;
        }
    } wake(except);
    broadphase_->aabbTest(lo, hi, wake);
}

}  // namespace engine::physics_detail
