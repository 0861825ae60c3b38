#include "backend/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "backend/ComposedMesh.h"
#include "backend/TerrainMesh.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Terrain.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

namespace backend {

using engine::Color;
using engine::Quat;
using engine::Vec3;

namespace {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aTint;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vTint;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vTint = aTint;
    gl_Position = uViewProj * w;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vTint;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    // Hemisphere light: the sky's from above, a darker warm bounce off the ground below.
    vec3 ambient = uAmbient * mix(vec3(0.62, 0.56, 0.46), vec3(1.12, 1.12, 1.18), n.y * 0.5 + 0.5);
    vec3 c = uColor.rgb * vTint * (ambient + uLightColor * diffuse);
    float d = length(vWorld - uEye) * uFogDensity;
    c = mix(c, uFogColor, clamp(1.0 - exp(-d * d), 0.0, 1.0));
    fragColor = vec4(c, uColor.a);
}
)";

// One triangle that covers the screen, at the far plane. The view ray through a point of
// the far plane changes linearly across the screen, so each corner works out its own and
// a pixel only normalises what it is handed.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vDir;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w - uEye;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
out vec4 fragColor;
void main() {
    float y = vDir.y * inversesqrt(dot(vDir, vDir));
    vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, sqrt(y)) : mix(uHorizon, uBelow, sqrt(-y));
    fragColor = vec4(c, 1.0);
}
)";

constexpr Color kSea{0.10f, 0.30f, 0.46f, 0.78f};
// Fog thick enough that the far clip plane is lost in haze.
constexpr float kFogAtFarClip = 2.2f;
const Vec3 kDefaultSun = Vec3{0.35f, -0.8f, 0.5f}.normalized();

// Inverse transpose of the upper 3x3, column-major: normals stay perpendicular under
// non-uniform scale.
std::array<float, 9> normalMatrix(const Mat4& m) {
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    const float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // Cofactors are the inverse transpose times the determinant.
    const float co[3][3] = {{e * i - f * h, -(d * i - f * g), d * h - e * g},
                            {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                            {b * f - c * e, -(a * f - c * d), a * e - b * d}};
    std::array<float, 9> out{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[col * 3 + row] = co[row][col] * s;
    return out;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

}  // namespace

ViewSetup viewOf(const engine::Camera& camera) {
    ViewSetup v;
    const engine::Transform& t = camera.transform();
    v.position = t.position();
    v.rotation = t.rotation();
    v.fieldOfView = camera.fieldOfView;
    v.nearClip = camera.nearClipPlane;
    v.farClip = camera.farClipPlane;
    v.aspect = camera.aspect();
    v.background = camera.backgroundColor;
    v.camera = &camera;
    return v;
}

ViewSetup defaultView(float aspect) {
    ViewSetup v;
    v.position = {0, 3, -10};
    v.rotation = Quat::euler(10, 0, 0);
    v.aspect = aspect;
    return v;
}

SkyColours skyColours(Color background) {
    const Color haze{0.86f, 0.90f, 0.94f, 1};
    // Lifted a little: a camera's background is a clear colour, and a sky lit by the sun
    // reads brighter than a plain fill.
    const Color lifted = background * 1.25f;
    SkyColours s;
    s.zenith = lifted;
    s.zenith.a = 1;
    s.horizon = Color::lerp(lifted, haze, 0.55f);
    s.below = s.horizon * 0.8f;
    s.below.a = 1;
    return s;
}

bool drawsLayer(const ViewSetup& view, int layer) {
    return !view.camera || view.camera->drawsLayer(layer);
}

PassContents passContents(engine::World& world, const ViewSetup& view) {
    PassContents pass;
    for (engine::Terrain* t : world.findObjectsOfType<engine::Terrain>()) {
        if (!t->enabled() || !drawsLayer(view, t->sceneObject().layer())) continue;
        pass.anyOnDrawnLayers = true;
        pass.terrains.push_back(t);
    }
    for (engine::MeshRenderer* r : world.findObjectsOfType<engine::MeshRenderer>()) {
        if (!r->enabled() || !drawsLayer(view, r->sceneObject().layer())) continue;
        pass.anyOnDrawnLayers = true;
        if (view.camera && !view.camera->sees(r->worldBounds())) continue;
        pass.meshes.push_back(r);
    }
    for (engine::ParticleSystem* p : world.findObjectsOfType<engine::ParticleSystem>()) {
        if (!p->enabled() || !drawsLayer(view, p->sceneObject().layer())) continue;
        pass.anyOnDrawnLayers = true;
        if (p->particleCount() == 0) continue;
        if (view.camera && !view.camera->sees(p->worldBounds())) continue;
        pass.particles.push_back(p);
    }
    return pass;
}

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool SceneRenderer::init(std::string& error) {
    if (!lit_.build(kLitVertex, kLitFragment, error)) return false;
    if (!sky_.build(kSkyVertex, kSkyFragment, error)) return false;
    if (!particles_.init(error)) return false;
    glGenVertexArrays(1, &skyVao_);
    using engine::MeshShape;
    for (MeshShape s : {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder,
                        MeshShape::Plane})
        primitives_.emplace(static_cast<int>(s), GpuMesh(makePrimitive(s)));
    return true;
}

const Mat4& SceneRenderer::worldMatrix(const engine::Transform& t) {
    auto it = worldMatrices_.find(&t);
    if (it != worldMatrices_.end()) return it->second;
    // Composed from the parents' matrices, so children of a non-uniformly scaled
    // parent shear as the hierarchy says instead of what lossyScale approximates.
    Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    Mat4 world = t.parent() ? worldMatrix(*t.parent()) * local : local;
    return worldMatrices_.emplace(&t, world).first->second;
}

void SceneRenderer::draw(engine::World& world, const ViewSetup& view, double time) {
    worldMatrices_.clear();
    stats_ = {};
    seaTerrain_ = nullptr;
    const PassContents pass = passContents(world, view);
    if (view.camera && view.camera->targetTexture && !pass.anyOnDrawnLayers) {
        // A display page: its canvases go over a plain background, no sky, no sea. The
        // screen keeps its sky even when empty, as the menus stand in front of it.
        const Color b = view.background;
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(b.r, b.g, b.b, b.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    stats_.scene = true;
    const Mat4 viewProjection = view.projection() * view.viewMatrix();
    const SkyColours sky = skyColours(view.background);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // The UI drawn between passes changes these behind the renderer's back.
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    frontFace_ = GL_CW;
    cullBack_ = 0;
    glClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    lit_.use();
    setFrameUniforms(world, view, viewProjection, sky);
    float seaLevel = 0;
    bool anyTerrain = false;
    glDisable(GL_BLEND);
    collectMeshes(pass.meshes, time);
    // Near to far, and before the ground: what lies behind a near thing then fails the
    // depth test instead of being shaded and painted over, which a software renderer
    // feels at once.
    const Vec3 eye = view.position;
    auto distance = [&](const DrawItem& d) {
        return (Vec3{d.model.at(0, 3), d.model.at(1, 3), d.model.at(2, 3)} - eye).sqrMagnitude();
    };
    std::stable_sort(opaque_.begin(), opaque_.end(), [&](const DrawItem& a, const DrawItem& b) {
        return distance(a) < distance(b);
    });
    for (const DrawItem& item : opaque_) drawItem(item);
    drawTerrains(pass.terrains, view, seaLevel, anyTerrain);
    // The sky after the ground: it lies at the far plane, so the depth test leaves only
    // the pixels nothing covers for it to shade.
    drawSky(view, viewProjection, sky);
    lit_.use();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (anyTerrain) drawSea(view, seaLevel);
    // Far to near, so nearer see-through things blend over farther ones.
    std::stable_sort(
        transparent_.begin(), transparent_.end(),
        [&](const DrawItem& a, const DrawItem& b) { return distance(a) > distance(b); });
    for (const DrawItem& item : transparent_) drawItem(item);
    if (!pass.particles.empty()) drawParticles(pass.particles, view, viewProjection, sky);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::drawSky(const ViewSetup& view, const Mat4& viewProjection,
                            const SkyColours& sky) {
    glDepthMask(GL_FALSE);
    setFaces(false, false);
    sky_.use();
    sky_.set("uInvViewProj", viewProjection.inverse());
    sky_.set("uEye", view.position);
    sky_.set("uZenith", rgb(sky.zenith));
    sky_.set("uHorizon", rgb(sky.horizon));
    sky_.set("uBelow", rgb(sky.below));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::setFrameUniforms(engine::World& world, const ViewSetup& view,
                                     const Mat4& viewProjection, const SkyColours& sky) {
    Vec3 sunDir = kDefaultSun;
    Vec3 sunColour{1, 0.97f, 0.9f};
    for (engine::Light* l : world.findObjectsOfType<engine::Light>()) {
        if (!l->enabled() || l->type != engine::LightType::Directional) continue;
        sunDir = l->transform().forward().normalized();
        sunColour = rgb(l->color) * l->intensity;
        break;
    }
    lit_.set("uViewProj", viewProjection);
    lit_.set("uLightDir", sunDir);
    lit_.set("uLightColor", sunColour);
    lit_.set("uAmbient", rgb(sky.horizon) * 0.45f);
    lit_.set("uFogColor", rgb(sky.horizon));
    lit_.set("uFogDensity", kFogAtFarClip / std::max(view.farClip, 1.0f));
    lit_.set("uEye", view.position);
}

void SceneRenderer::drawTerrains(const std::vector<engine::Terrain*>& terrains,
                                 const ViewSetup& view, float& seaLevel, bool& anyTerrain) {
    // A small display takes coarser levels than the screen; none goes finer.
    const float detail =
        view.camera ? detailScaleOf(view.camera->pixelSize().y, view.fieldOfView) : 1.0f;
    for (engine::Terrain* t : terrains) {
        const Vec3 corner = t->transform().position();
        std::shared_ptr<const engine::TerrainGrid> grid = t->sharedGrid();
        if (!grid) continue;
        TerrainMesh& entry = terrains_[t];
        const float sea = t->seaLevel - corner.y;
        // Rebuilt only when the heights or the water line change, not every frame.
        if (entry.grid.lock() != grid || entry.seaLevel != sea || entry.mesh.empty()) {
            entry.chunks = buildTerrainChunks(*grid, sea);
            entry.mesh.upload(entry.chunks.mesh);
            // The GPU holds the triangles; only the layout is needed from here on.
            entry.chunks.mesh = {};
            entry.grid = grid;
            entry.seaLevel = sea;
        }
        entry.seen = true;
        // The sea is drawn wherever there is ground at all, seen or not: it reaches out
        // to the far clip around the eye.
        seaTerrain_ = anyTerrain ? nullptr : &entry.chunks;
        seaCorner_ = corner;
        if (!anyTerrain) seaLevel = t->seaLevel;
        anyTerrain = true;
        chunkRanges_.clear();
        for (const ChunkDraw& d :
             chunksInView(entry.chunks, corner, view.camera, view.position, detail)) {
            const IndexRange r =
                entry.chunks.chunks[static_cast<std::size_t>(d.chunk)].levels[d.level];
            chunkRanges_.push_back(r);
            stats_.terrainTriangles += r.count / 3;
        }
        if (chunkRanges_.empty()) continue;
        // The whole terrain shares one model matrix, so its chunks go in one call.
        const Mat4 model = Mat4::translation(corner);
        setFaces(model.determinant3() < 0, true);
        lit_.set("uModel", model);
        const std::array<float, 9> n = normalMatrix(model);
        lit_.setMat3("uNormalMat", n.data());
        lit_.set("uColor", Color::white());
        entry.mesh.drawRanges(chunkRanges_);
        stats_.terrainChunks += static_cast<int>(chunkRanges_.size());
        stats_.draws += static_cast<int>(chunkRanges_.size());
    }
}

void SceneRenderer::collectMeshes(const std::vector<engine::MeshRenderer*>& meshes, double time) {
    opaque_.clear();
    transparent_.clear();
    for (engine::MeshRenderer* r : meshes) {
        const Mat4& model = worldMatrix(r->transform());
        auto& out = r->color.a < 0.999f ? transparent_ : opaque_;
        if (r->shape != engine::MeshShape::Mesh) {
            out.push_back({&primitives_.at(static_cast<int>(r->shape)), model, r->color});
            continue;
        }
        const ComposedMesh* mesh = findComposedMesh(r->mesh);
        if (!mesh) {
            if (reportedMeshes_.insert(r->mesh).second)
                engine::Log::write("wildshot: MeshRenderer on '" + r->name() +
                                   "': no mesh named '" + r->mesh + "'; it is drawn as a box");
            out.push_back(
                {&primitives_.at(static_cast<int>(engine::MeshShape::Box)), model, r->color});
            continue;
        }
        engine::SceneObject& o = r->sceneObject();
        const Pose pose = poses_.poseOf(o.getComponentInParent<engine::Animation>(),
                                        o.getComponentInParent<engine::Animator>(), time);
        for (const MeshPart& part : mesh->parts) {
            const Color c{r->color.r * part.tint.r, r->color.g * part.tint.g,
                          r->color.b * part.tint.b, r->color.a};
            out.push_back(
                {&primitives_.at(static_cast<int>(part.shape)), model * posedPart(part, pose), c});
        }
    }
}

void SceneRenderer::drawSea(const ViewSetup& view, float seaLevel) {
    // Under the eye and out to the far clip, so its edge is never in view; but not where
    // the ground hides it anyway, as each pixel of it costs a software renderer even when
    // the depth test turns it away.
    const float reach = std::max(view.farClip, 10.0f);
    const GpuMesh* plane = &primitives_.at(static_cast<int>(engine::MeshShape::Plane));
    for (const SeaRect& r : seaPatches(seaTerrain_, seaCorner_, view.position, reach, seaLevel)) {
        const Vec3 centre{(r.minX + r.maxX) * 0.5f, seaLevel, (r.minZ + r.maxZ) * 0.5f};
        const Vec3 size{r.maxX - r.minX, 0, r.maxZ - r.minZ};
        if (view.camera && !view.camera->sees(engine::Bounds(centre, size))) continue;
        // The plane is 10 m a side before scaling.
        drawItem({plane, Mat4::trs(centre, Quat::identity(), {size.x / 10, 1, size.z / 10}), kSea});
    }
}

void SceneRenderer::drawParticles(const std::vector<engine::ParticleSystem*>& systems,
                                  const ViewSetup& view, const Mat4& viewProjection,
                                  const SkyColours& sky) {
    // Blended systems far to near, each sorting its own particles; then the additive
    // ones, whose order does not matter, so that fire glows through its own smoke rather
    // than being hidden by it. Quads face both ways.
    const Vec3 eye = view.position;
    // A system's bounds walk all its particles: once each, not in every comparison.
    particleOrder_.clear();
    for (const engine::ParticleSystem* p : systems)
        particleOrder_.emplace_back(
            p->additive ? -1.0f : (p->worldBounds().center - eye).sqrMagnitude(), p);
    std::stable_sort(particleOrder_.begin(), particleOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    setFaces(false, false);
    const Quat::Axes axes = view.rotation.axes();
    particles_.begin(viewProjection, {axes.x, axes.y, eye}, rgb(sky.horizon),
                     kFogAtFarClip / std::max(view.farClip, 1.0f));
    for (const auto& entry : particleOrder_)
        if (particles_.draw(*entry.second)) ++stats_.draws;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    lit_.use();
}

void SceneRenderer::setFaces(bool mirrored, bool cullBack) {
    // Only changes reach the driver: it re-checks its whole state on every one.
    const int front = mirrored ? GL_CCW : GL_CW;
    if (front != frontFace_) glFrontFace(static_cast<GLenum>(front));
    frontFace_ = front;
    if (cullBack != (cullBack_ == 1)) {
        if (cullBack) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    cullBack_ = cullBack ? 1 : 0;
}

void SceneRenderer::drawItem(const DrawItem& item) {
    // Plain x-y-z counter-clockwise triangles come out clockwise after the z flip into
    // eye space; a mirroring model matrix flips them back.
    setFaces(item.model.determinant3() < 0, item.mesh->closed() && item.colour.a >= 0.999f);
    lit_.set("uModel", item.model);
    const std::array<float, 9> n = normalMatrix(item.model);
    lit_.setMat3("uNormalMat", n.data());
    lit_.set("uColor", item.colour);
    item.mesh->draw();
    ++stats_.draws;
}

void SceneRenderer::endFrame() {
    std::erase_if(terrains_, [](const auto& e) { return !e.second.seen; });
    for (auto& [t, e] : terrains_) e.seen = false;
    poses_.endFrame();
}

}  // namespace backend
