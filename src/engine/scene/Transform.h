#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// World values are computed from the chain of parents on request.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/TransformWatcher.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    // World frame.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    // Product of the scales up the chain (exact only without rotated non-uniform scale).
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q);

    // World-frame axes of the object.
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    // Local point (scaled, rotated, moved) to world, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Directions ignore scale and position.
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const;
    // Vectors are scaled and rotated, not moved.
    Vec3 transformVector(Vec3 local) const;
    Vec3 inverseTransformVector(Vec3 world) const;

    // Moves by v, given in the object's own axes (Self) or world axes.
    void translate(Vec3 v, Space space = Space::Self);
    // Rotates by Euler angles about the object's own axes (Self) or world axes.
    void rotate(Vec3 eulers, Space space = Space::Self);
    void rotate(Vec3 axis, float angleDeg, Space space = Space::Self);
    // Turns about a world axis through a world point, moving the position too.
    void rotateAround(Vec3 point, Vec3 axis, float angleDeg);
    // Points forward at target, up as near worldUp as possible; no change when at target.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    void lookAt(const Transform& target, Vec3 worldUp = Vec3::up()) {
        lookAt(target.position(), worldUp);
    }

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    // With worldPositionStays the world pose is kept; otherwise the local values are.
    // Refused (logged) when it would make a cycle.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    // A descendant by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

    // Rises on any change of this transform's local values (for systems that mirror it).
    std::uint64_t changeCount() const { return changeCount_; }
    // Changes whenever the world pose may have changed (this transform's or a parent's):
    // lets others keep values worked out from it until it moves.
    std::uint64_t worldStamp() const { return worldStamp_; }

    // One watcher per transform (the physics world of its scene), counted: it stays
    // until every user that set it has let go. Moves of any transform above reach it too.
    void addWatcher(TransformWatcher& w);
    void removeWatcher();
    bool watched() const { return watcher_ != nullptr; }
    // The watcher hears of a change that is not a move (the object's layer).
    void tellWatcher() {
        if (watcher_ && !watchTold_) {
            watchTold_ = true;
            watcher_->transformChanged(*this);
        }
    }

private:
    friend class World;
    friend class TransformWatcher;
    // Every change to the local values or the parent: the world values of this
    // transform and of everything under it are worked out again when next asked.
    void touched() {
        ++changeCount_;
        forgetWorld();
    }
    void forgetWorld();

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changeCount_ = 0;
    // World values as last worked out; asked for far more often than changed.
    mutable Vec3 worldPosition_{}, worldScale_{1, 1, 1};
    mutable Quat worldRotation_{};
    mutable bool positionKnown_ = false, rotationKnown_ = false, scaleKnown_ = false;
    std::uint64_t worldStamp_ = 0;
    TransformWatcher* watcher_ = nullptr;
    int watchUsers_ = 0;
    bool watchTold_ = false;  // told since the watcher last acknowledged
};

}  // namespace engine
