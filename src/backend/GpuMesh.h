#pragma once
// A mesh uploaded to OpenGL: vertex array, vertex and index buffers.

#include <cstdint>
#include <vector>

#include "backend/MeshData.h"

namespace backend {

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data) { upload(data); }
    ~GpuMesh();
    GpuMesh(GpuMesh&& o) noexcept;
    GpuMesh& operator=(GpuMesh&& o) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces what was uploaded before.
    void upload(const MeshData& data);
    // Leaves its vertex array bound.
    void draw() const;
    // Several runs of the index list in one call; empty draws nothing.
    void drawRanges(const std::vector<IndexRange>& ranges) const;
    bool closed() const { return closed_; }
    bool empty() const { return count_ == 0; }

private:
    void release();
    unsigned int vao_ = 0, vbo_ = 0, ebo_ = 0;
    int count_ = 0;
    bool closed_ = true;
};

}  // namespace backend
