/*
 * Checks the geometry of the built-in shapes and of the meshes composed from them. Primitives are
 * tested for winding and size in their own units; composed meshes are then tested by moving each
 * part's primitive vertices through that part's matrix and measuring where they land. The composed
 * names come from the mesh list itself, so a newly listed mesh is covered without touching the
 * loop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backend/ComposedMesh.h"
#include "backend/MeshData.h"
#include "backend/Pose.h"

namespace {

using backend::MeshData;
using engine::MeshShape;
using engine::Vec3;

Vec3 pos(const backend::Vertex& v) { return {v.px, v.py, v.pz}; }

// Back faces are culled, so a triangle wound the wrong way is a hole in the shape.
TEST(MeshDataTest, PrimitivesWindOutwardsAndHaveTheEngineSizes) {
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule,
                                MeshShape::Cylinder, MeshShape::Plane};
    for (MeshShape s : shapes) {
        SCOPED_TRACE(static_cast<int>(s));
        const MeshData m = backend::makePrimitive(s);
        ASSERT_FALSE(m.indices.empty());
        // The loop below reads three indices at a time, so a leftover one would send it past the
        // end.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        int wrong = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& c = m.vertices[m.indices[i + 2]];
            // The order a, b, c decides which way the cross product points: (0,0,0), (0,0,1),
            // (1,0,0) gives (0,1,0), facing up.
            const Vec3 face = Vec3::cross(pos(b) - pos(a), pos(c) - pos(a));
            const Vec3 normal = Vec3{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
            // Only the sign matters, so neither vector is normalised. Zero counts as wrong too,
            // which also catches triangles with no area.
            if (Vec3::dot(face, normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        Vec3 lo = pos(m.vertices[0]), hi = lo;
        for (const auto& v : m.vertices) {
            lo = Vec3::min(lo, pos(v));
            hi = Vec3::max(hi, pos(v));
        }
        const Vec3 size = hi - lo, expected = engine::MeshRenderer::unitSize(s);
        EXPECT_NEAR(size.x, expected.x, 1e-3);
        EXPECT_NEAR(size.y, expected.y, 1e-3);
        EXPECT_NEAR(size.z, expected.z, 1e-3);
    }
}

// Culling treats a composed mesh as the unit box, so a part outside it could vanish
// while still in view; and feet below the floor would sink into the ground.
TEST(MeshDataTest, ComposedMeshesStayInsideTheUnitBox) {
    const auto names = backend::composedMeshNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const backend::ComposedMesh* mesh = backend::findComposedMesh(name);
        ASSERT_NE(mesh, nullptr);
        ASSERT_FALSE(mesh->parts.empty());
        // Starts above the box's top at 0.5, so the first vertex always replaces it.
        float lowest = 1;
        for (std::size_t i = 0; i < mesh->parts.size(); ++i) {
            const backend::MeshPart& part = mesh->parts[i];
            const backend::Mat4 m = backend::posedPart(part, {});
            float reach = 0;
            for (const auto& v : backend::makePrimitive(part.shape).vertices) {
                const Vec3 p = m.transformPoint(pos(v));
                // The box runs from -0.5 to 0.5 on each axis, so the largest absolute coordinate
                // is enough: (0.2, -0.48, 0.1) has a reach of 0.48 and fits.
                reach = std::max({reach, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
                lowest = std::min(lowest, p.y);
            }
            EXPECT_LE(reach, 0.5f + 1e-3f) << "part " << i;
        }
        // Guns are held, not stood on the ground.
        const bool held = name == "rifle" || name == "sniper" || name == "shotgun" || name == "gun";
        // A new hand-held mesh has to be added to the names above, or it will be expected to reach
        // the floor.
        if (!held) {
            EXPECT_LT(lowest, -0.45f) << "stands on the floor of the box";
        }
    }
    EXPECT_EQ(backend::findComposedMesh("unicorn"), nullptr);
    EXPECT_NE(backend::findComposedMesh("heli"), nullptr);
}

}  // namespace
