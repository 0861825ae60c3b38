#pragma once
// Something visible in the world: a primitive or a named composed mesh the backend
// knows ("stag", "jeep"), in one colour. Headless it is a shape, a name and bounds;
// the visibility pass tells its object when any camera starts or stops seeing it.

#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Reflector;
class VisibilitySystem;

// Primitive sizes before the transform's scale, all centred on the object:
// Box 1 x 1 x 1; Sphere 1 across; Capsule and Cylinder 1 across and 2 tall along y
// (a standing figure); Plane 10 x 10 in x-z with no thickness, like a floor tile.
// A named Mesh counts as a 1 x 1 x 1 box for culling, as its real extent lives in
// the backend.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Mesh };

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    std::string mesh;  // the composed mesh's name when shape is Mesh
    Color color = Color::white();
    bool castShadows = true;

    // Seen by some enabled camera as of the last visibility pass; false until the first.
    bool isVisible() const { return visible_; }
    // World-aligned box around the shape as posed by the transform (position, rotation
    // and lossy scale).
    Bounds worldBounds() const;
    // The shape's size before scaling (see MeshShape).
    static Vec3 unitSize(MeshShape shape);

    // A scene that names a mesh without shape Mesh, or shape Mesh without a name, is
    // reported here: the backend would draw something other than the author meant.
    void awake() override;

    static void reflect(Reflector<MeshRenderer>& r);

private:
    friend class VisibilitySystem;
    bool visible_ = false;
};

}  // namespace engine
