#pragma once
// Triangle meshes on the CPU: the primitive shapes at the sizes MeshRenderer gives
// them, ready for upload. Triangles wind counter-clockwise seen from outside in plain
// x-y-z numbers (cross(b - a, c - a) points out of the shape); the renderer sets the
// front face to match, as the flip into OpenGL's eye space mirrors the winding.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/MeshRenderer.h"

namespace backend {

struct Vertex {
    float px, py, pz;
    float nx, ny, nz;
    float r = 1, g = 1, b = 1;  // tint under the renderer's colour (terrain shading)
};

// A run of indices within a mesh's index list: one piece drawn on its own.
struct IndexRange {
    std::uint32_t first = 0, count = 0;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Closed shapes can skip their back faces; a plane is seen from both sides.
    bool closed = true;

    void addVertex(engine::Vec3 p, engine::Vec3 n, engine::Color c = engine::Color::white());
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

MeshData makeBox();
// Segments come in fours, so the widest points lie exactly on the x and z axes.
MeshData makeSphere(int segments = 20, int rings = 12);
MeshData makeCylinder(int segments = 20);
MeshData makeCapsule(int segments = 20, int rings = 12);
MeshData makePlane();
// The primitive of a shape; Mesh (a composed mesh) has none and gives the box.
MeshData makePrimitive(engine::MeshShape shape);

}  // namespace backend
