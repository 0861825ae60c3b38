#pragma once
// A linked OpenGL shader program and the uniforms the renderer sets on it. Needs a
// current OpenGL 3.3 context.

#include <string>
#include <utility>
#include <vector>

#include "backend/Mat4.h"
#include "engine/core/Color.h"

namespace backend {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's log in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const;
    bool valid() const { return id_ != 0; }

    void set(const char* name, const Mat4& m) const;
    // A 3x3 matrix given column-major.
    void setMat3(const char* name, const float* m) const;
    void set(const char* name, engine::Vec3 v) const;
    void set(const char* name, engine::Color c) const;
    void set(const char* name, float v) const;
    void set(const char* name, int v) const;

private:
    int location(const char* name) const;
    unsigned int id_ = 0;
    // Uniform locations looked up so far: the driver's own look-up costs more than a
    // few string compares, and a pass sets the same handful for every draw.
    mutable std::vector<std::pair<std::string, int>> locations_;
};

}  // namespace backend
