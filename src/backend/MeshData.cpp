#include "backend/MeshData.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace backend {

using engine::Vec3;

void MeshData::addVertex(Vec3 p, Vec3 n, engine::Color c) {
    vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b});
}

void MeshData::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

namespace {

constexpr float kTau = 2 * engine::math::kPi;

// A quad a-b-c-d, counter-clockwise seen from outside, with one face normal.
void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.addVertex(a, n);
    m.addVertex(b, n);
    m.addVertex(c, n);
    m.addVertex(d, n);
    m.addTriangle(base, base + 1, base + 2);
    m.addTriangle(base, base + 2, base + 3);
}

// A band of a surface of revolution about y: rows of (radius, y, normal radius, normal y),
// from the bottom up, each row a ring of segments + 1 vertices (the seam repeats).
struct Ring {
    float radius, y, nr, ny;
};

void addRevolution(MeshData& m, const std::vector<Ring>& rows, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Ring& r : rows)
        for (int s = 0; s <= segments; ++s) {
            const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(a), sz = std::sin(a);
            m.addVertex({r.radius * cx, r.y, r.radius * sz},
                        Vec3{r.nr * cx, r.ny, r.nr * sz}.normalized());
        }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t row = 0; row + 1 < rows.size(); ++row)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t lo = base + row * stride + s, hi = lo + stride;
            // Going round with rising angle runs from +x towards +z, so the outward
            // counter-clockwise order is lo, hi, hi + 1 (up first, then round).
            if (rows[row].radius > 0) m.addTriangle(lo, hi + 1, lo + 1);
            if (rows[row + 1].radius > 0) m.addTriangle(lo, hi, hi + 1);
        }
}

// A flat disc at height y facing up (or down) about the y axis.
void addDisc(MeshData& m, float radius, float y, bool up, int segments) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.addVertex({0, y, 0}, n);
    for (int s = 0; s <= segments; ++s) {
        const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
        m.addVertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s), b = a + 1;
        if (up)
            m.addTriangle(centre, b, a);
        else
            m.addTriangle(centre, a, b);
    }
}

void addHemisphere(std::vector<Ring>& rows, float centreY, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        // From the equator to the pole for the top, from the pole to the equator below.
        const float t = static_cast<float>(top ? i : rings - i) / static_cast<float>(rings);
        const float phi = t * engine::math::kPi * 0.5f;
        const float c = std::cos(phi), s = std::sin(phi);
        const float sign = top ? 1.0f : -1.0f;
        rows.push_back({0.5f * c, centreY + sign * 0.5f * s, c, sign * s});
    }
}

}  // namespace

MeshData makeBox() {
    MeshData m;
    const float h = 0.5f;
    // Each face counter-clockwise seen from outside.
    addQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    addQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    addQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    addQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    addQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    addQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

MeshData makeSphere(int segments, int rings) {
    MeshData m;
    std::vector<Ring> rows;
    for (int i = 0; i <= rings; ++i) {
        const float phi =
            engine::math::kPi * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        const float c = std::cos(phi), s = std::sin(phi);
        rows.push_back({0.5f * c, 0.5f * s, c, s});
    }
    rows.front().radius = rows.back().radius = 0;
    addRevolution(m, rows, segments);
    return m;
}

MeshData makeCylinder(int segments) {
    MeshData m;
    addRevolution(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, segments);
    addDisc(m, 0.5f, 1, true, segments);
    addDisc(m, 0.5f, -1, false, segments);
    return m;
}

MeshData makeCapsule(int segments, int rings) {
    MeshData m;
    std::vector<Ring> rows;
    const int half = rings / 2 > 0 ? rings / 2 : 1;
    addHemisphere(rows, -0.5f, false, half);
    addHemisphere(rows, 0.5f, true, half);
    rows.front().radius = rows.back().radius = 0;
    addRevolution(m, rows, segments);
    return m;
}

MeshData makePlane() {
    MeshData m;
    m.closed = false;
    addQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return m;
}

MeshData makePrimitive(engine::MeshShape shape) {
    switch (shape) {
        case engine::MeshShape::Sphere:
            return makeSphere();
        case engine::MeshShape::Capsule:
            return makeCapsule();
        case engine::MeshShape::Cylinder:
            return makeCylinder();
        case engine::MeshShape::Plane:
            return makePlane();
        case engine::MeshShape::Box:
        case engine::MeshShape::Mesh:
            break;
    }
    return makeBox();
}

}  // namespace backend
