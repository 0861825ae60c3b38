/*
 * Registers the renderer's fields, works out its world box from shape and transform, and warns at
 * awake when shape and mesh name disagree. worldBounds scales unitSize by the transform, then
 * widens the result to cover the rotation. awake only logs; it alters neither field.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"

namespace engine {

static std::span<const EnumName<MeshShape>> enumNames(MeshShape) {
    static const EnumName<MeshShape> names[] = {
        {"Box", MeshShape::Box},         {"Sphere", MeshShape::Sphere},
        {"Capsule", MeshShape::Capsule}, {"Cylinder", MeshShape::Cylinder},
        {"Plane", MeshShape::Plane},     {"Mesh", MeshShape::Mesh},
    };
    return names;
}

void MeshRenderer::reflect(Reflector<MeshRenderer>& r) {
    r.field("shape", &MeshRenderer::shape)
        .field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("castShadows", &MeshRenderer::castShadows);
}

Vec3 MeshRenderer::unitSize(MeshShape shape) {
    switch (shape) {
        case MeshShape::Capsule:
        case MeshShape::Cylinder:
            return {1, 2, 1};
        case MeshShape::Plane:
            return {10, 0, 10};
        case MeshShape::Box:
        case MeshShape::Sphere:
        case MeshShape::Mesh:
            break;
    }
    // Box, Sphere and Mesh break out to here, as would a value outside the enum.
    return {1, 1, 1};
}

Bounds MeshRenderer::worldBounds() const {
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    const Vec3 size = unitSize(shape);
    // The absolute value keeps the half sizes from going negative under a mirroring scale; an
    // unscaled Plane gives 5, 0, 5.
    const Vec3 half{std::fabs(s.x) * size.x * 0.5f, std::fabs(s.y) * size.y * 0.5f,
                    std::fabs(s.z) * size.z * 0.5f};
    // The rotated box's reach along each world axis: every local half-axis projected.
    const Quat::Axes a = t.rotation().axes();
    const Vec3 ax = a.x * half.x;
    const Vec3 ay = a.y * half.y;
    const Vec3 az = a.z * half.z;
    Bounds b;
    b.center = t.position();
    // A unit box turned 45 degrees about y has ax and az each reaching about 0.354 along x, so its
    // x extent is 0.707, while y stays 0.5.
    for (int i = 0; i < 3; ++i)
        b.extents[i] = std::fabs(ax[i]) + std::fabs(ay[i]) + std::fabs(az[i]);
    return b;
}

void MeshRenderer::awake() {
    if (shape == MeshShape::Mesh && mesh.empty())
        Log::write("wildshot: MeshRenderer on '" + name() +
                   "' has shape Mesh but no mesh name; the backend will have nothing to draw");
    else if (shape != MeshShape::Mesh && !mesh.empty())
        Log::write("wildshot: MeshRenderer on '" + name() + "' names mesh '" + mesh +
                   "' but its shape is not Mesh; set \"shape\": \"Mesh\" to draw it");
}

}  // namespace engine
