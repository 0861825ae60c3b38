/*
 * Compiles a vertex and a fragment shader, links them into one program and sets uniforms on it by
 * name. build must succeed first, and use must have made the program current before a set call,
 * because glUniform calls act on the current program.
 */
#include "backend/GlProgram.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace backend {

namespace {

// The compiler's or linker's message for a shader or program.
template <class GetIv, class GetLog>
std::string infoLog(GLuint id, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(id, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so a driver that reports length 0 yields an empty string.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    getLog(id, len, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                infoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The linked program no longer needs them; OpenGL frees attached shaders once the program
    // itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + infoLog(p, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(p);
        return false;
    }
    // The old program goes only after a successful link, so a failed rebuild leaves it usable.
    // Cached locations belong to one program and are dropped with it.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    locations_.clear();
    return true;
}

void GlProgram::use() const { glUseProgram(id_); }

// A name the program lacks gives -1, which is cached too; OpenGL silently ignores uniforms set at
// -1.
int GlProgram::location(const char* name) const {
    for (const auto& [n, at] : locations_)
        if (n == name) return at;
    const int at = glGetUniformLocation(id_, name);
    locations_.emplace_back(name, at);
    return at;
}

void GlProgram::set(const char* name, const Mat4& m) const {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, m.data());
}

void GlProgram::setMat3(const char* name, const float* m) const {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, m);
}

void GlProgram::set(const char* name, engine::Vec3 v) const {
    glUniform3f(location(name), v.x, v.y, v.z);
}

void GlProgram::set(const char* name, engine::Color c) const {
    glUniform4f(location(name), c.r, c.g, c.b, c.a);
}

void GlProgram::set(const char* name, float v) const { glUniform1f(location(name), v); }

void GlProgram::set(const char* name, int v) const { glUniform1i(location(name), v); }

}  // namespace backend
