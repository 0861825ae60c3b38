#pragma once
// Told when a watched transform may have moved in the world: its own values, its
// parent or any transform above it changed, or its object's layer did. A system that
// mirrors transforms (the physics world) learns of moves as they happen instead of
// comparing every transform it mirrors before each use.

namespace engine {

class Transform;

class TransformWatcher {
public:
    // Called once per transform until the watcher acknowledges it, however many
    // changes come in between; must not change transforms itself.
    virtual void transformChanged(Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
    // Lets the next change of t be told again.
    static void acknowledge(Transform& t);
};

}  // namespace engine
