#pragma once
// The 3D picture: sky, terrains, every visible mesh renderer (primitives and composed
// meshes in their procedural poses) and the sea, lit by one sun with ambient light
// and distance fog. Draws into whatever framebuffer is bound.

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/GlProgram.h"
#include "backend/GpuMesh.h"
#include "backend/Mat4.h"
#include "backend/ParticleBatch.h"
#include "backend/PassStats.h"
#include "backend/Pose.h"
#include "backend/TerrainChunks.h"
#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec2.h"

namespace engine {
class Camera;
class MeshRenderer;
class ParticleSystem;
class Terrain;
class Transform;
class World;
struct TerrainGrid;
}  // namespace engine

namespace backend {

// Where one pass looks from.
struct ViewSetup {
    engine::Vec3 position;
    engine::Quat rotation;
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    float aspect = 16.0f / 9.0f;
    engine::Color background{0.19f, 0.3f, 0.47f, 1};
    // For culling; null for the default viewpoint, which culls nothing.
    const engine::Camera* camera = nullptr;

    Mat4 viewMatrix() const { return Mat4::view(position, rotation); }
    Mat4 projection() const { return Mat4::perspective(fieldOfView, aspect, nearClip, farClip); }
};

ViewSetup viewOf(const engine::Camera& camera);
// A scene with no camera is shown from a little behind and above the origin.
ViewSetup defaultView(float aspect);

struct SkyColours {
    engine::Color zenith, horizon, below;
};
// The sky gradient made from a camera's background colour; the horizon colour is also
// the fog colour, so far things fade into the sky behind them.
SkyColours skyColours(engine::Color background);

// Whether a pass draws things on this layer: all of them without a camera, else what
// the camera's culling mask takes in.
bool drawsLayer(const ViewSetup& view, int layer);

// What one pass draws, found without OpenGL: the enabled terrains, mesh renderers and
// particle systems on layers the view draws, the meshes and particles only where its
// camera may see them (a system with nothing live is left out).
struct PassContents {
    std::vector<engine::Terrain*> terrains;
    std::vector<engine::MeshRenderer*> meshes;
    std::vector<engine::ParticleSystem*> particles;
    // Some enabled terrain or mesh is on a drawn layer, in view or not. A camera drawing
    // into a texture with none has only canvases to show: its pass does no 3D work.
    bool anyOnDrawnLayers = false;
};
PassContents passContents(engine::World& world, const ViewSetup& view);

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    // Compiles the shaders and uploads the primitives; needs a current context.
    bool init(std::string& error);
    // One pass of the world as the view sees it. time drives poses and rotors.
    void draw(engine::World& world, const ViewSetup& view, double time);
    // Drops what belonged to destroyed objects; once a frame.
    void endFrame();

    int drawnLastPass() const { return stats_.draws; }
    const PassStats& lastPass() const { return stats_; }

private:
    struct TerrainMesh {
        std::weak_ptr<const engine::TerrainGrid> grid;
        float seaLevel = 0;
        GpuMesh mesh;
        TerrainChunks chunks;  // the layout and index runs; its mesh is on the GPU
        bool seen = false;
    };
    struct DrawItem {
        const GpuMesh* mesh;
        Mat4 model;
        engine::Color colour;
    };

    void drawSky(const ViewSetup& view, const Mat4& viewProjection, const SkyColours& sky);
    void setFrameUniforms(engine::World& world, const ViewSetup& view, const Mat4& viewProjection,
                          const SkyColours& sky);
    void collectMeshes(const std::vector<engine::MeshRenderer*>& meshes, double time);
    void drawTerrains(const std::vector<engine::Terrain*>& terrains, const ViewSetup& view,
                      float& seaLevel, bool& anyTerrain);
    void drawSea(const ViewSetup& view, float seaLevel);
    void drawParticles(const std::vector<engine::ParticleSystem*>& systems, const ViewSetup& view,
                       const Mat4& viewProjection, const SkyColours& sky);
    void drawItem(const DrawItem& item);
    void setFaces(bool mirrored, bool cullBack);
    const Mat4& worldMatrix(const engine::Transform& t);

    GlProgram lit_, sky_;
    ParticleBatch particles_;
    unsigned int skyVao_ = 0;
    std::unordered_map<int, GpuMesh> primitives_;  // by MeshShape
    std::unordered_map<const engine::Terrain*, TerrainMesh> terrains_;
    std::unordered_map<const engine::Transform*, Mat4> worldMatrices_;  // this pass only
    std::vector<DrawItem> opaque_, transparent_;
    // This pass's particle systems by how far they are (additive ones last), kept for
    // its capacity.
    std::vector<std::pair<float, const engine::ParticleSystem*>> particleOrder_;
    std::vector<IndexRange> chunkRanges_;
    // The one terrain of this pass, whose chunks say where the sea can show; null with
    // none or several.
    const TerrainChunks* seaTerrain_ = nullptr;
    engine::Vec3 seaCorner_;
    std::set<std::string> reportedMeshes_;
    PoseTracker poses_;
    PassStats stats_;
    int frontFace_ = 0, cullBack_ = -1;  // as last set this pass
};

}  // namespace backend
