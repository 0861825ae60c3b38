// Trigger callbacks. After each step every trigger is tested against what its box
// touches, collider by collider, at the poses the step just produced: Bullet's
// own contact lists would be a step behind, and Bullet never pairs a kinematic
// or static collider with a static trigger (a player's capsule with a door).

#include <algorithm>

#include "engine/physics/BulletScene.h"
#include "engine/scene/World.h"

namespace engine::physics_detail {

namespace {

// The smaller id goes in the high half, so a pair has one key whichever way round it was found:
// (3, 7) and (7, 3) both give 3 << 32 | 7. Sorted keys run by smaller id, then by larger.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

// Any point at negative distance means the two shapes overlap.
class OverlapResult final : public btManifoldResult {
public:
    OverlapResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    // Replaces the base method, which would add the point to a manifold; only the sign of the
    // distance is kept. Shapes that just touch, at distance 0, do not overlap.
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth < 0) overlapping = true;
    }
    bool overlapping = false;
};

struct Candidates final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& out;
    explicit Candidates(std::vector<const btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* p) override {
        out.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
        return true;
    }
};

// Where a pair was found: only in this step's list, in both lists, or only in the last step's.
enum class Phase { Enter, Stay, Exit };

}  // namespace

// Compares the boxes first, then runs Bullet's narrow phase once for this pair alone. Shape and
// pose are passed apart from the object, so that one child of a body can be tested at its own pose
// instead of the whole body.
bool BulletScene::shapesOverlap(const btCollisionShape* a, const btTransform& ta,
                                const btCollisionObject* oa, const btCollisionShape* b,
                                const btTransform& tb, const btCollisionObject* ob) {
    btVector3 loA, hiA, loB, hiB;
    a->getAabb(ta, loA, hiA);
    b->getAabb(tb, loB, hiB);
    if (!TestAabbAgainstAabb2(loA, hiA, loB, hiB)) return false;
    const btCollisionObjectWrapper wa(nullptr, a, oa, ta, -1, -1);
    const btCollisionObjectWrapper wb(nullptr, b, ob, tb, -1, -1);
    btCollisionAlgorithm* algorithm =
        dispatcher_->findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    // Bullet has no algorithm for this pair of shapes; it counts as not overlapping.
    if (!algorithm) return false;
    OverlapResult result(&wa, &wb);
    algorithm->processCollision(&wa, &wb, dynamics_->getDispatchInfo(), &result);
    // The algorithm sits in memory handed out by the dispatcher, so it is destroyed by hand first,
    // which lets it release what it holds, and its block is given back after.
    algorithm->~btCollisionAlgorithm();
    dispatcher_->freeCollisionAlgorithm(algorithm);
    return result.overlapping;
}

// Gathers the pairs that overlap now, makes them the current list, and sends the difference from
// the last step's list as events.
void BulletScene::runTriggers() {
    scratchPairs_.clear();
    for (ColliderState* t : triggers_) findOverlaps(*t, scratchPairs_);
    std::sort(scratchPairs_.begin(), scratchPairs_.end());
    // The merge in dispatchTriggerEvents needs sorted lists without repeats: a key twice in the
    // new list and once in the old would give a Stay and then a false Enter.
    scratchPairs_.erase(std::unique(scratchPairs_.begin(), scratchPairs_.end()),
                        scratchPairs_.end());
    std::vector<std::uint64_t> before;
    before.swap(pairs_);
    pairs_ = scratchPairs_;
    if (pairs_.empty() && before.empty()) return;
    // Callbacks may remove colliders, which prunes pairs_; walk copies.
    dispatchTriggerEvents(scratchPairs_, before);
}

void BulletScene::findOverlaps(ColliderState& trigger, std::vector<std::uint64_t>& out) {
    const btCollisionObject* self = trigger.object.get();
    // A trigger that is not in the broadphase finds nothing, so pairs it had at the last step are
    // no longer in the new list.
    if (!self || !self->getBroadphaseHandle()) return;
    std::vector<const btCollisionObject*>& found = candidates_;
    found.clear();
    Candidates candidates(found);
    const btBroadphaseProxy* proxy = self->getBroadphaseHandle();
    // The broadphase only offers objects whose boxes meet the trigger's; shapesOverlap decides.
    broadphase_->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, candidates);
    const btTransform& pose = self->getWorldTransform();
    for (const btCollisionObject* o : found) {
        if (o == self) continue;
        const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
        if (!tag) continue;
        if (tag->body && tag->body == trigger.body) continue;  // its own body
        if (!trigger.body && !tag->body) continue;             // nothing moves: no callbacks
        // An object tagged with a collider stands alone and is tested whole; otherwise the tag
        // names a body, whose colliders are tested one by one below.
        if (const ColliderState* other = tag->collider) {
            // Two triggers find each other; one test is enough.
            if (other->trigger && other->id < trigger.id) continue;
            if (!layersCollide(trigger.layer, other->layer)) continue;
            if (shapesOverlap(trigger.shape.get(), pose, self, other->shape.get(),
                              o->getWorldTransform(), o))
                out.push_back(pairKey(trigger.id, other->id));
        } else if (const BodyState* body = tag->body) {
            const btTransform& bodyPose = body->body->getWorldTransform();
            for (const ColliderState* member : body->children) {
                // Checked for each collider, since those of one body may be on different layers.
                if (!layersCollide(trigger.layer, member->layer)) continue;
                // The collider's pose is kept relative to the body frame: with an unturned body at
                // x = 10 and a local x of 2, it is tested at x = 12.
                if (shapesOverlap(trigger.shape.get(), pose, self, member->shape.get(),
                                  bodyPose * member->local, o))
                    out.push_back(pairKey(trigger.id, member->id));
            }
        }
    }
}

void BulletScene::dispatchTriggerEvents(const std::vector<std::uint64_t>& now,
                                        const std::vector<std::uint64_t>& before) {
    bool anyListener = false;
    world_.forEachWithHook(kHookTriggers, [&](Component&) { anyListener = true; });
    // The current list was already replaced, so a listener added during a lasting overlap first
    // hears Stay, not Enter.
    if (!anyListener) return;

    struct Event {
        Phase phase;
        std::uint64_t key;
    };
    std::vector<Event> events;
    std::size_t i = 0, j = 0;
    // Walks both sorted lists together, taking the smaller key each time. With now {5, 9} and
    // before {5, 7}, 5 is Stay, 7 is Exit and 9 is Enter. Events therefore go out in key order,
    // not grouped by phase.
    while (i < now.size() || j < before.size()) {
        if (j == before.size() || (i < now.size() && now[i] < before[j])) {
            events.push_back({Phase::Enter, now[i++]});
        } else if (i == now.size() || before[j] < now[i]) {
            events.push_back({Phase::Exit, before[j++]});
        } else {
            events.push_back({Phase::Stay, now[i]});
            ++i;
            ++j;
        }
    }

    for (const Event& e : events) {
        const auto idA = static_cast<std::uint32_t>(e.key >> 32);
        const auto idB = static_cast<std::uint32_t>(e.key);
        // Looked up by id every time, because an earlier callback may have removed either
        // collider.
        auto alive = [&] { return findCollider(idA) && findCollider(idB); };
        // A pair with a collider that is gone is dropped whole, so the other side gets no Exit for
        // it.
        if (!alive()) continue;
        ColliderState* a = findCollider(idA);
        ColliderState* b = findCollider(idB);
        Collider* ca = a->collider;
        Collider* cb = b->collider;
        // Each side hears of the other: on the collider's object, and on its body's
        // object when the collider sits on a child.
        SceneObject* hearers[4] = {&ca->sceneObject(), nullptr, &cb->sceneObject(), nullptr};
        // The slot stays null when the body is on the collider's own object, which would otherwise
        // be called twice.
        if (a->body && &a->body->rb->sceneObject() != hearers[0])
            hearers[1] = &a->body->rb->sceneObject();
        if (b->body && &b->body->rb->sceneObject() != hearers[2])
            hearers[3] = &b->body->rb->sceneObject();
        for (int h = 0; h < 4; ++h) {
            SceneObject* o = hearers[h];
            if (!o) continue;
            // Slots 0 and 1 belong to the first collider and are told of the second; slots 2 and 3
            // the reverse.
            Collider& other = h < 2 ? *cb : *ca;
            // By index and checking as we go: a callback may add components or
            // take either collider out of the world.
            for (std::size_t k = 0; k < o->components().size(); ++k) {
                if (!alive()) break;
                Component* c = o->components()[k].get();
                if (!(c->type().hooks & kHookTriggers) || !c->isActiveAndEnabled()) continue;
                switch (e.phase) {
                    case Phase::Enter:
                        c->onTriggerEnter(other);
                        break;
                    case Phase::Stay:
                        c->onTriggerStay(other);
                        break;
                    case Phase::Exit:
                        c->onTriggerExit(other);
                        break;
                }
            }
        }
    }
}

}  // namespace engine::physics_detail
