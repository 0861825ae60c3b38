/*
 * Tests which meshes, terrains and particle systems backend::passContents picks for one view of a
 * world. A test fills the world through the fixture's helpers, turns a camera into a view with
 * viewOf, and looks for its own components in the returned PassContents. The picks depend on the
 * camera's culling mask, on what lies in its view and on whether a thing is enabled or has
 * anything live. The flag anyOnDrawnLayers is checked beside the lists, because it can be true
 * while they are empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "backend/SceneRenderer.h"
#include "engine/physics/Terrain.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTestSupport.h"

namespace {

// A layer number is a bit position in the culling mask: layer 8 is drawn when bit 1 << 8 = 256 is
// set.
constexpr int kTerrainLayer = 8;
constexpr int kUiLayer = 5;

class ScenePassTest : public testing_support::RenderTest {
protected:
    engine::MeshRenderer& meshAt(const char* name, engine::Vec3 at, int layer) {
        engine::SceneObject& o = world().createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(at);
        return o.addComponent<engine::MeshRenderer>();
    }
    engine::Terrain& terrainOn(int layer) {
        engine::SceneObject& o = world().createObject("Ground");
        o.setLayer(layer);
        return o.addComponent<engine::Terrain>();
    }
    // Compares addresses, so a test can ask after one particular component whatever else the pass
    // holds and in whatever order.
    template <class T>
    static bool has(const std::vector<T*>& v, const T* x) {
        return std::find(v.begin(), v.end(), x) != v.end();
    }
};

TEST_F(ScenePassTest, TheCullingMaskPicksMeshesAndTerrainsByTheirLayer) {
    engine::Terrain& ground = terrainOn(kTerrainLayer);
    engine::MeshRenderer& rock = meshAt("Rock", {0, 0, 10}, 0);
    // Shares the terrain's layer, so the cases show that the mask goes by layer and not by kind of
    // component.
    engine::MeshRenderer& marker = meshAt("Marker", {0, 0, 12}, kTerrainLayer);
    engine::Camera& cam = makeCamera();
    struct Case {
        const char* why;
        int mask;
        bool ground, rock, marker;
    };
    // -1 has every bit set, and ~(1 << 8) clears bit 8 alone, which leaves the rock's layer 0
    // drawn.
    const Case cases[] = {
        {"every layer", -1, true, true, true},
        {"the map display: terrain layer only", 1 << kTerrainLayer, true, false, true},
        {"everything but the terrain layer", ~(1 << kTerrainLayer), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        cam.cullingMask = c.mask;
        // The view is made after the mask is set, so each case is judged by its own mask.
        const backend::PassContents pass = backend::passContents(world(), backend::viewOf(cam));
        EXPECT_EQ(has(pass.terrains, &ground), c.ground);
        EXPECT_EQ(has(pass.meshes, &rock), c.rock);
        EXPECT_EQ(has(pass.meshes, &marker), c.marker);
        EXPECT_TRUE(pass.anyOnDrawnLayers);
    }
}

TEST_F(ScenePassTest, MeshesOutOfTheViewAreLeftOutButStillCountAsOnItsLayers) {
    engine::MeshRenderer& ahead = meshAt("Ahead", {0, 0, 10}, 0);
    engine::MeshRenderer& behind = meshAt("Behind", {0, 0, -10}, 0);
    // Stands exactly where Ahead does and on the same layer, so only being disabled can keep it
    // out.
    engine::MeshRenderer& off = meshAt("Off", {0, 0, 10}, 0);
    off.setEnabled(false);
    engine::Camera& cam = makeCamera();
    backend::PassContents pass = backend::passContents(world(), backend::viewOf(cam));
    EXPECT_EQ(pass.meshes, (std::vector<engine::MeshRenderer*>{&ahead}));

    // Behind is now the one enabled mesh: on a drawn layer but out of the camera's view, so the
    // list is empty while the flag stays true. The default view further down does list it, yet
    // still skips the two disabled ones.
    ahead.setEnabled(false);
    pass = backend::passContents(world(), backend::viewOf(cam));
    EXPECT_TRUE(pass.meshes.empty());
    EXPECT_TRUE(pass.anyOnDrawnLayers) << "a camera turned away still draws its sky";
    // The default viewpoint has no camera to cull by.
    EXPECT_EQ(backend::passContents(world(), backend::defaultView(1)).meshes,
              (std::vector<engine::MeshRenderer*>{&behind}));
}

TEST_F(ScenePassTest, ACameraThatSeesOnlyCanvasesHasNoSceneToDraw) {
    terrainOn(kTerrainLayer);
    meshAt("Rock", {0, 0, 10}, 0);
    engine::Camera& page = makeCamera({}, {}, 60, "Page Camera");
    page.targetTexture = std::make_shared<engine::RenderTexture>(256, 256);
    // The first mask draws a layer on which nothing stands, the second draws no layer at all. The
    // rock is straight ahead, so it is the mask that drops it, and the flag must turn false,
    // unlike for a camera that merely looks away.
    for (int mask : {1 << kUiLayer, 0}) {
        SCOPED_TRACE(mask);
        page.cullingMask = mask;
        const backend::PassContents pass = backend::passContents(world(), backend::viewOf(page));
        EXPECT_FALSE(pass.anyOnDrawnLayers);
        EXPECT_TRUE(pass.terrains.empty());
        EXPECT_TRUE(pass.meshes.empty());
    }
}

TEST_F(ScenePassTest, ParticlesAreDrawnOnlyLiveInViewAndOnADrawnLayer) {
    auto systemAt = [&](const char* name, engine::Vec3 at, int layer, int live) {
        engine::SceneObject& o = world().createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(at);
        auto& ps = o.addComponent<engine::ParticleSystem>();
        // Set before emitting, so that no start speed carries the particles away from where the
        // system was placed.
        ps.startSpeed = 0;
        ps.emit(live);
        return &ps;
    };
    engine::ParticleSystem* ahead = systemAt("Ahead", {0, 0, 10}, 0, 5);
    // This system and the next two each differ from Ahead in one respect (place, live count,
    // layer), so a failure points to a single rule.
    engine::ParticleSystem* behind = systemAt("Behind", {0, 0, -10}, 0, 5);
    engine::ParticleSystem* spent = systemAt("Spent", {0, 0, 10}, 0, 0);
    engine::ParticleSystem* hud = systemAt("Hud", {0, 0, 10}, kUiLayer, 5);
    engine::Camera& cam = makeCamera();
    cam.cullingMask = ~(1 << kUiLayer);
    const backend::PassContents pass = backend::passContents(world(), backend::viewOf(cam));
    EXPECT_TRUE(has(pass.particles, ahead));
    EXPECT_FALSE(has(pass.particles, behind)) << "out of view";
    EXPECT_FALSE(has(pass.particles, spent)) << "nothing live to draw";
    EXPECT_FALSE(has(pass.particles, hud)) << "its layer is masked out";
}

}  // namespace
