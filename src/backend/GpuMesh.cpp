/*
 * Owns one OpenGL vertex array with its vertex and index buffers, filled from a MeshData and drawn
 * as indexed triangles. The first upload makes the names and later ones refill them; the draws
 * rely on the index count it stored. Uploading, drawing and deleting need the OpenGL context
 * current, so a filled mesh must go before its context does.
 */
#include "backend/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <utility>

namespace backend {

GpuMesh::~GpuMesh() { release(); }

GpuMesh::GpuMesh(GpuMesh&& o) noexcept { *this = std::move(o); }

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
    if (this != &o) {
        release();
        // The names here are 0 by now, so the swaps leave o holding zeros: its destructor deletes
        // nothing and the buffers keep one owner.
        std::swap(vao_, o.vao_);
        std::swap(vbo_, o.vbo_);
        std::swap(ebo_, o.ebo_);
        std::swap(count_, o.count_);
        closed_ = o.closed_;
    }
    return *this;
}

void GpuMesh::release() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    // Zeroed names make a second release harmless and tell the next upload to generate new ones.
    vao_ = vbo_ = ebo_ = 0;
    count_ = 0;
}

void GpuMesh::upload(const MeshData& data) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    closed_ = data.closed;
    count_ = static_cast<int>(data.indices.size());
    // The vertex array must be bound first: it records the index buffer binding, and each
    // attribute pointer records the vertex buffer bound at that moment.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

void GpuMesh::draw() const {
    if (!count_) return;
    // Left bound: the renderer binds the next mesh's array anyway and unbinds at the end
    // of its pass, and each extra bind is driver work per draw.
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::drawRanges(const std::vector<IndexRange>& ranges) const {
    if (!count_ || ranges.empty()) return;
    std::vector<GLsizei> counts;
    std::vector<const void*> offsets;
    counts.reserve(ranges.size());
    offsets.reserve(ranges.size());
    for (const IndexRange& r : ranges) {
        counts.push_back(static_cast<GLsizei>(r.count));
        // OpenGL wants byte offsets into the bound index buffer, not index numbers: a run starting
        // at index 6 begins at byte 24.
        offsets.push_back(
            reinterpret_cast<const void*>(std::size_t{r.first} * sizeof(std::uint32_t)));
    }
    glBindVertexArray(vao_);
    glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                        static_cast<GLsizei>(ranges.size()));
}

}  // namespace backend
