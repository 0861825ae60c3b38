// Keeping Bullet in step with the scene: transforms moved by game code, fields
// changed since the last look, colliders that changed body or trigger flag.

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletScene.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Transform.h"

namespace engine::physics_detail {

namespace {

enum Change : unsigned {
    kNone = 0,
    kPose = 1,   // moved relative to its body, or in the world when static
    kShape = 2,  // the shape must be made again
    kLayer = 4,
    kHome = 8,  // belongs elsewhere now (another body, trigger flag); re-resolved
};

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

void BulletScene::sync(bool beforeStep) {
    if (membershipDirty_) resolveMembership();
    drainJournal();
    // A collider of a body is looked at with its body, which may have to be laid out again.
    for (std::size_t i = 0; i < changedColliders_.size(); ++i) {
        ColliderState& st = *changedColliders_[i];
        st.queued = false;
        if (st.needsResolve) continue;  // attached afresh below, from its fields as they are
        if (st.body)
            queue(*st.body);
        else
            syncStatic(st);
    }
    changedColliders_.clear();
    // A terrain's moves and fields come through the journal like any collider's; only
    // its heights, made again when its settings change, must be asked for.
    for (ColliderState* st : terrains_)
        if (!st->body && !st->needsResolve && !(st->collider->shape() == st->built))
            syncStatic(*st);
    if (beforeStep) {
        // The settings are plain fields: every body is looked at before a step.
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            syncBody(*bodies_[i], true, bodies_[i]->queued);
    } else {
        for (std::size_t i = 0; i < changedBodies_.size(); ++i)
            syncBody(*changedBodies_[i], false, true);
    }
    for (BodyState* b : changedBodies_) b->queued = false;
    changedBodies_.clear();
    // Found above: colliders that moved to another body or changed their trigger flag.
    if (membershipDirty_) resolveMembership();
    if (depthDirty_) sortByDepth();
}

// ---- the journal -------------------------------------------------------------------

void BulletScene::transformChanged(Transform& t) { journal_.push_back(&t); }

void BulletScene::colliderChanged(ColliderState& st) { queue(st); }

void BulletScene::queue(ColliderState& st) {
    if (st.queued) return;
    st.queued = true;
    changedColliders_.push_back(&st);
}

void BulletScene::queue(BodyState& b) {
    if (b.queued) return;
    b.queued = true;
    changedBodies_.push_back(&b);
}

void BulletScene::drainJournal() {
    for (Transform* t : journal_) {
        acknowledge(*t);
        auto it = watched_.find(t);
        if (it == watched_.end()) continue;
        if (it->second.body) queue(*it->second.body);
        for (ColliderState* st : it->second.colliders) queue(*st);
    }
    journal_.clear();
}

void BulletScene::forgetJournal() {
    for (Transform* t : journal_) acknowledge(*t);
    journal_.clear();
}

void BulletScene::watch(ColliderState& st) {
    if (st.watching) return;
    st.watching = true;
    watched_[st.transform].colliders.push_back(&st);
    st.transform->addWatcher(*this);
    if (dynamic_cast<const TerrainCollider*>(st.collider)) terrains_.push_back(&st);
}

void BulletScene::watch(BodyState& b) {
    if (b.watching) return;
    b.watching = true;
    watched_[b.transform].body = &b;
    b.transform->addWatcher(*this);
}

namespace {

// A transform no longer watched must not stay in the journal: it may be destroyed next.
void leaveJournal(std::vector<Transform*>& journal, Transform& t) {
    if (!t.watched()) std::erase(journal, &t);
}

}  // namespace

void BulletScene::unwatch(ColliderState& st) {
    if (st.queued) std::erase(changedColliders_, &st);
    st.queued = false;
    std::erase(terrains_, &st);
    if (!st.watching) return;
    st.watching = false;
    if (auto it = watched_.find(st.transform); it != watched_.end()) {
        std::erase(it->second.colliders, &st);
        if (it->second.colliders.empty() && !it->second.body) watched_.erase(it);
    }
    st.transform->removeWatcher();
    leaveJournal(journal_, *st.transform);
}

void BulletScene::unwatch(BodyState& b) {
    if (b.queued) std::erase(changedBodies_, &b);
    b.queued = false;
    if (!b.watching) return;
    b.watching = false;
    if (auto it = watched_.find(b.transform); it != watched_.end()) {
        it->second.body = nullptr;
        if (it->second.colliders.empty()) watched_.erase(it);
    }
    b.transform->removeWatcher();
    leaveJournal(journal_, *b.transform);
}

namespace {

unsigned checkCollider(ColliderState& st, bool& membershipDirty) {
    Collider& c = *st.collider;
    if (c.isTrigger() != st.trigger) {
        st.needsResolve = true;
        membershipDirty = true;
        return kHome;
    }
    unsigned changed = kNone;
    const Transform* stop = st.body ? st.body->transform : nullptr;
    const std::uint64_t stamp = chainStamp(st.transform, stop);
    if (stamp != st.stamp) {
        st.stamp = stamp;
        // Re-parented, perhaps under another body or out of this one.
        if (BulletScene::owningBody(c) != st.body) {
            st.needsResolve = true;
            membershipDirty = true;
            return kHome;
        }
        changed |= kPose;
        const Vec3 scale = absolute(st.transform->lossyScale());
        if (scale != st.scale) {
            st.scale = scale;
            changed |= kShape;
        }
    }
    if (c.center() != st.center) {
        st.center = c.center();
        changed |= kPose;
    }
    const ColliderShape shape = c.shape();
    if (!(shape == st.built)) {
        st.built = shape;
        changed |= kShape;
    }
    const int layer = c.sceneObject().layer();
    if (layer != st.layer) {
        st.layer = layer;
        changed |= kLayer;
    }
    st.material = c.material();
    return changed;
}

}  // namespace

void BulletScene::syncStatic(ColliderState& st) {
    const unsigned changed = checkCollider(st, membershipDirty_);
    if (changed == kNone || (changed & kHome)) return;
    btVector3 lo0, hi0;
    const bool was = st.object && st.object->getBroadphaseHandle();
    if (was) st.shape->getAabb(st.object->getWorldTransform(), lo0, hi0);
    if (changed & (kShape | kLayer)) {
        removeStandalone(st);
        if (changed & kShape) makeShape(st);
        addStandalone(st);
    } else {
        placeStandalone(st);
    }
    // Bodies resting on it, or now in its way, must notice.
    if (was) wakeAround(lo0, hi0);
    if (st.object && st.object->getBroadphaseHandle()) {
        btVector3 lo, hi;
        st.shape->getAabb(st.object->getWorldTransform(), lo, hi);
        wakeAround(lo, hi);
    }
}

bool BulletScene::syncSettings(BodyState& b) {
    const RigidBody& rb = *b.rb;
    // An invalid mass is reported once and the last good one kept.
    const bool massValid = rb.mass > 0 && std::isfinite(rb.mass);
    const bool massChanged = (massValid ? rb.mass != b.mass : !b.warnedMass) ||
                             Vec3::max(rb.inertiaTensor, Vec3::zero()) != b.inertiaSet;
    const bool motionChanged = rb.constraints != b.constraints || rb.useGravity != b.useGravity ||
                               rb.collisionDetectionMode != b.detection;
    const bool frameChanged =
        rb.centerOfMass != b.com || rb.inertiaTensorRotation.normalized() != b.inertiaRot;
    if (!massChanged && !motionChanged && !frameChanged) return false;
    readSettings(b);
    applyMassProperties(b);
    applyMotionSettings(b);
    if (!b.kinematic) b.body->activate(true);
    return frameChanged;
}

void BulletScene::syncBody(BodyState& b, bool beforeStep, bool changed) {
    if (b.rebuild) rebuildBody(b);
    bool rebuild = false;
    bool relay = false;
    bool membersMoved = false;  // relative to the body, or a centre or layer changed
    if (beforeStep) {
        const RigidBody& rb = *b.rb;
        // A body changing kind or contact layer must meet its neighbours afresh.
        if (rb.isKinematic != b.kinematic || rb.sceneObject().layer() != b.layer)
            rebuild = true;
        else
            relay = syncSettings(b);
    }
    if (!changed) {
        if (rebuild)
            rebuildBody(b);
        else if (relay)
            relayout(b, true);
        return;
    }
    const std::uint64_t stamp = chainStamp(b.transform, nullptr);
    if (stamp != b.stamp) {
        relay = true;
        // Re-parented, perhaps: the write-back order must then be found again. A plain
        // move leaves the depth as it was, and sorting on every move would cost the world.
        int depth = 0;
        for (const Transform* t = b.transform->parent(); t; t = t->parent()) ++depth;
        if (depth != b.depth) depthDirty_ = true;
    }
    for (std::size_t i = 0; i < b.members.size(); ++i) {
        const unsigned changed = checkCollider(*b.members[i], membershipDirty_);
        if (changed & kShape) {
            makeShape(*b.members[i]);
            rebuild = true;
        }
        if (changed & (kPose | kLayer)) relay = membersMoved = true;
    }
    for (std::size_t i = 0; i < b.riders.size(); ++i) {
        ColliderState& st = *b.riders[i];
        const unsigned changed = checkCollider(st, membershipDirty_);
        if (changed & (kShape | kLayer)) {
            removeStandalone(st);
            if (changed & kShape) makeShape(st);
            addStandalone(st);
        }
        if (changed & (kPose | kShape)) relay = true;
    }
    if (rebuild) {
        rebuildBody(b);
        return;
    }
    if (relay) relayout(b, membersMoved);
}

// Places the body where its object is now, and its colliders where theirs are,
// without taking it out of the world (so it keeps its contacts).
void BulletScene::relayout(BodyState& b, bool membersMoved) {
    // A scale change up the chain reshapes the colliders; the compound is made again.
    bool reshaped = false;
    for (ColliderState* st : b.members) {
        const Vec3 scale = absolute(st->transform->lossyScale());
        if (scale == st->scale) continue;
        st->scale = scale;
        makeShape(*st);
        reshaped = true;
    }
    if (reshaped) {
        rebuildBody(b);
        return;
    }
    for (ColliderState* st : b.riders) {
        const Vec3 scale = absolute(st->transform->lossyScale());
        if (scale == st->scale) continue;
        st->scale = scale;
        removeStandalone(*st);
        makeShape(*st);
        addStandalone(*st);
    }
    btRigidBody& body = *b.body;
    const btTransform frame = bodyFrame(b);
    const btTransform toBody = frame.inverse();
    if (b.plain) {
        // Still at the body frame, or the body needs its compound after all. A move of the
        // whole body leaves its collider where it was in its frame.
        if (membersMoved && !atBodyFrame(toBody * colliderPose(*b.children.front()))) {
            rebuildBody(b);
            return;
        }
    } else {
        for (ColliderState* st : b.children) {
            st->local = toBody * colliderPose(*st);
            b.compound->updateChildTransform(st->childIndex, st->local, false);
        }
        if (!b.children.empty()) b.compound->recalculateLocalAabb();
    }
    for (ColliderState* st : b.riders) st->local = toBody * colliderPose(*st);
    b.mixedLayers = false;
    for (const ColliderState* st : b.children)
        if (st->layer != b.children.front()->layer) b.mixedLayers = true;
    // The layout may change the inertia worked out from the colliders (a plain body's
    // layout is the same by now, or it was rebuilt above).
    if (!b.plain && b.inertiaSet == Vec3::zero()) {
        applyMassProperties(b);
        applyMotionSettings(b);
    }
    body.setWorldTransform(frame);
    // A teleport, not a move: kinematic bodies get no push velocity from it.
    body.setInterpolationWorldTransform(frame);
    // A kinematic body has no inertia to turn into world axes.
    if (!b.kinematic) {
        body.updateInertiaTensor();
        body.activate(true);
    }
    if (btBroadphaseProxy* proxy = body.getBroadphaseHandle())
        proxy->m_collisionFilterGroup = queryLayers(b);
    if (b.inWorld) dynamics_->updateSingleAabb(&body);
    b.stamp = chainStamp(b.transform, nullptr);
    followBody(b);
    // A kinematic body in the world is never asleep, and Bullet wakes what it meets in
    // the next step; only what rested on it (it had contacts) must be told it is gone.
    if (b.kinematic && !b.touching) return;
    btVector3 lo, hi;
    body.getAabb(lo, hi);
    wakeAround(lo, hi);
}

}  // namespace engine::physics_detail
