/*
 * Draws particle systems as camera-facing quads built on the CPU. After one init, each pass calls
 * begin to set the shader's camera and fog, then draw for each system, which expands the particles
 * into vertices, uploads them to the shared buffer and issues one call. The camera given to begin
 * is kept, because draw needs it again to orient and sort the quads.
 */
#include "backend/ParticleBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/ParticleSystem.h"

namespace backend {

namespace {

// Corners arrive already in world space, so one matrix is enough; vCorner and vWorld are
// interpolated for the round edge and the fog distance.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vCorner;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A soft round speck rather than a square; fog takes it like everything else, and an
// additive one simply fades out in the haze.
const char* const kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    float r = dot(vCorner, vCorner);
    if (r > 1.0) discard;
    float a = vColor.a * (1.0 - r * r);
    float d = length(vWorld - uEye) * uFogDensity;
    float fog = clamp(1.0 - exp(-d * d), 0.0, 1.0);
    vec3 c = uAdditive != 0 ? vColor.rgb * (1.0 - fog) : mix(vColor.rgb, uFogColor, fog);
    fragColor = vec4(c, a);
}
)";

constexpr int kVerticesPerParticle = 6;
// Both triangles share the diagonal from (-1, -1) to (1, 1). The same numbers place the corner and
// go to the shader as aCorner.
constexpr float kCorners[kVerticesPerParticle][2] = {{-1, -1}, {1, -1}, {1, 1},
                                                     {-1, -1}, {1, 1},  {-1, 1}};

}  // namespace

void buildParticleQuads(const engine::ParticleSystem& system, const Billboard& view,
                        std::vector<ParticleVertex>& out,
                        std::vector<std::pair<float, std::uint32_t>>& order) {
    const auto particles = system.particles();
    out.clear();
    order.clear();
    // Local particles live in the object's frame: their sizes follow its scale.
    float scale = 1;
    if (system.simulationSpace == engine::ParticleSpace::Local) {
        const engine::Vec3 s = system.transform().lossyScale();
        // One size for a round speck: the mean of the axes without their signs, so a scale of (2,
        // -2, 5) gives 3 and mirroring never shrinks it.
        scale = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3;
    }
    // Distances once, not in every comparison; an additive system keeps pool order.
    for (std::size_t i = 0; i < particles.size(); ++i) {
        // Squared distances sort in the same order as real ones and save the root.
        const float d =
            system.additive ? 0 : (system.worldPosition(particles[i]) - view.eye).sqrMagnitude();
        order.emplace_back(d, static_cast<std::uint32_t>(i));
    }
    if (!system.additive)
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
    // The corners' directions are the same for every particle of the pass.
    engine::Vec3 corner[kVerticesPerParticle];
    for (int k = 0; k < kVerticesPerParticle; ++k)
        corner[k] = view.right * kCorners[k][0] + view.up * kCorners[k][1];
    // order holds one entry per particle and each writes six vertices, so the raw pointer below
    // ends exactly at the end of the array.
    out.resize(particles.size() * kVerticesPerParticle);
    ParticleVertex* v = out.data();
    for (const auto& entry : order) {
        const engine::Particle& p = particles[entry.second];
        const engine::Vec3 c = system.worldPosition(p);
        // Corners lie at plus and minus one along each axis, so half the size gives the full
        // width.
        const float half = system.sizeOf(p) * scale * 0.5f;
        const engine::Color col = system.colorOf(p);
        for (int k = 0; k < kVerticesPerParticle; ++k) {
            const engine::Vec3 w = c + corner[k] * half;
            *v++ = {w.x, w.y, w.z, col.r, col.g, col.b, col.a, kCorners[k][0], kCorners[k][1]};
        }
    }
}

ParticleBatch::~ParticleBatch() {
    // The names stay 0 until init makes them. Deleting them needs the GL context to be current.
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticleBatch::init(std::string& error) {
    // Built first, so a failed shader returns before any buffer or array exists.
    if (!program_.build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records the layout and its source buffer, so vbo_ must be bound before the
    // attribute pointers are set. Locations 0, 1 and 2 match the vertex shader.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, u)));
    glBindVertexArray(0);
    return true;
}

void ParticleBatch::begin(const Mat4& viewProjection, const Billboard& view, engine::Vec3 fogColour,
                          float fogDensity) {
    view_ = view;
    // draw never calls use() itself, so this program must still be current when draw runs.
    program_.use();
    program_.set("uViewProj", viewProjection);
    program_.set("uEye", view.eye);
    program_.set("uFogColor", fogColour);
    program_.set("uFogDensity", fogDensity);
}

bool ParticleBatch::draw(const engine::ParticleSystem& system) {
    if (system.particleCount() == 0) return false;
    buildParticleQuads(system, view_, vertices_, order_);
    const std::size_t bytes = vertices_.size() * sizeof(ParticleVertex);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A vertex is nine floats, 36 bytes, so 100 particles take 21600 bytes. A system of 10 after
    // that fills 2160 but still allocates 21600.
    bufferBytes_ = std::max(bytes, bufferBytes_);
    // A fresh store of the same size for every system: the driver can hand over another
    // block while the last draw still reads the old one, instead of waiting for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    // Only the front of the store is filled; the draw count comes from the same vector, so the
    // unwritten rest is not read.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    // Adding gives the same sum in any order, which is why additive systems skip the sort. Only
    // the factors are set here; they act while GL_BLEND is enabled.
    glBlendFunc(GL_SRC_ALPHA, system.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    program_.set("uAdditive", system.additive ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    return true;
}

}  // namespace backend
