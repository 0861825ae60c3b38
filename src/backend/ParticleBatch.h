#pragma once
// Particle systems on screen: each live particle a quad facing the camera, each system
// in one draw from one dynamic vertex buffer. Smoke and dust are blended far to near;
// additive systems (flashes, fire) need no order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/GlProgram.h"
#include "backend/Mat4.h"
#include "engine/core/Vec3.h"

namespace engine {
class ParticleSystem;
}

namespace backend {

struct ParticleVertex {
    float px, py, pz;  // world position of the corner
    float r, g, b, a;
    float u, v;  // -1 to 1 across the quad: the fragment rounds it off
};

// The camera's right and up in world space, and where it is: what the quads face.
struct Billboard {
    engine::Vec3 right, up, eye;
};

// Two triangles a live particle, written over `out` (kept for its capacity). Blended
// systems go far to near from the eye; `order` is scratch, also kept.
void buildParticleQuads(const engine::ParticleSystem& system, const Billboard& view,
                        std::vector<ParticleVertex>& out,
                        std::vector<std::pair<float, std::uint32_t>>& order);

class ParticleBatch {
public:
    ParticleBatch() = default;
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    // Compiles the shader and makes the buffer; needs a current context.
    bool init(std::string& error);
    // The frame's camera and fog, set once before the systems of a pass.
    void begin(const Mat4& viewProjection, const Billboard& view, engine::Vec3 fogColour,
               float fogDensity);
    // One draw call; false when the system has nothing live.
    bool draw(const engine::ParticleSystem& system);

private:
    GlProgram program_;
    unsigned int vao_ = 0, vbo_ = 0;
    std::size_t bufferBytes_ = 0;  // the biggest system so far: the store never shrinks
    Billboard view_{};
    std::vector<ParticleVertex> vertices_;
    std::vector<std::pair<float, std::uint32_t>> order_;
};

}  // namespace backend
