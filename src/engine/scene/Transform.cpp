/*
 * Stores position, rotation and scale relative to the parent and derives world values from them on
 * demand. A world value is kept until forgetWorld() clears its flag, here and in all descendants.
 * The world setters convert into the parent's space and go through the local ones, which end in
 * touched(). setParent() keeps both sides of the parent and child links in step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// A zero scale gives 0 rather than infinity, so inverse transforms stay finite on a flattened
// axis.
float safeDiv(float a, float b) { return b != 0 ? a / b : 0; }
Vec3 divide(Vec3 a, Vec3 b) { return {safeDiv(a.x, b.x), safeDiv(a.y, b.y), safeDiv(a.z, b.z)}; }
}  // namespace

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touched();
}

void Transform::setLocalRotation(Quat q) {
    // rotate() multiplies onto the stored value again and again; normalizing keeps rounding errors
    // from building up.
    localRotation_ = q.normalized();
    touched();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touched();
}

void Transform::forgetWorld() {
    positionKnown_ = rotationKnown_ = scaleKnown_ = false;
    ++worldStamp_;
    tellWatcher();
    for (Transform* c : children_) c->forgetWorld();
}

// There is one slot with a count: after two adds, the first remove keeps the watcher and the
// second clears it.
void Transform::addWatcher(TransformWatcher& w) {
    watcher_ = &w;
    ++watchUsers_;
}

void Transform::removeWatcher() {
    if (watchUsers_ > 0 && --watchUsers_ == 0) {
        watcher_ = nullptr;
        watchTold_ = false;
    }
}

void TransformWatcher::acknowledge(Transform& t) { t.watchTold_ = false; }

Vec3 Transform::position() const {
    if (!positionKnown_) {
        worldPosition_ = parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
        positionKnown_ = true;
    }
    return worldPosition_;
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    if (!rotationKnown_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationKnown_ = true;
    }
    return worldRotation_;
}

void Transform::setRotation(Quat q) {
    setLocalRotation(parent_ ? Quat::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const {
    if (!scaleKnown_) {
        // A product per axis that leaves rotation out, so it is approximate under a rotated,
        // unevenly scaled parent.
        worldScale_ = parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
        scaleKnown_ = true;
    }
    return worldScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, rotate, move, then on up the parents. With position 1, scale 2 and no rotation, 3 on
    // the x axis becomes 7; inverseTransformPoint() goes back with (7 - 1) / 2 = 3.
    const Vec3 p = localPosition_ + localRotation_ * Vec3::scale(localScale_, local);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    return divide(Quat::inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return Quat::inverse(rotation()) * world;
}

Vec3 Transform::transformVector(Vec3 local) const {
    const Vec3 v = localRotation_ * Vec3::scale(localScale_, local);
    return parent_ ? parent_->transformVector(v) : v;
}

Vec3 Transform::inverseTransformVector(Vec3 world) const {
    const Vec3 v = parent_ ? parent_->inverseTransformVector(world) : world;
    return divide(Quat::inverse(localRotation_) * v, localScale_);
}

void Transform::translate(Vec3 v, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(v) : v));
}

void Transform::rotate(Vec3 eulers, Space space) {
    const Quat q = Quat::euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(Vec3 axis, float angleDeg, Space space) {
    const Quat q = Quat::angleAxis(angleDeg, axis);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float angleDeg) {
    const Quat q = Quat::angleAxis(angleDeg, axis);
    // Turns the offset from the point: (3, 0, 0) about (1, 0, 0) by 180 degrees around y ends at
    // (-1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

// ---- hierarchy --------------------------------------------------------------------

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the parent links would keep root() from ever ending.
    if (parent && (parent == this || parent->isChildOf(*this))) {
        Log::write("wildshot: cannot make '" + parent->name() + "' the parent of '" + name() +
                   "': it is one of its own children");
        return;
    }
    // Read before relinking, while these still follow from the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++sceneObject().world().hierarchyVersion_;

    // Restates the world values in the new parent's terms: world scale 6 under a parent of 2
    // becomes 3. Otherwise the local values stay and the object moves with its new parent.
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            (parent_ ? Quat::inverse(parent_->rotation()) * worldRot : worldRot).normalized();
        localScale_ = parent_ ? divide(worldScale, parent_->lossyScale()) : worldScale;
    }
    touched();
    world().refreshActive(sceneObject());
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Each part between slashes picks the first direct child of that name, with no going back:
// "arm/hand" fails if the first arm has no hand, even if a second does. An empty path gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : at->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Taken out first, so index counts among the other siblings: in A, B, C moving A to 1 gives B,
    // A, C, and 99 puts it last.
    std::erase(s, this);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

}  // namespace engine
