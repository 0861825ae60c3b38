/*
 * Checks how cameras are chosen, ordered and measured, which layers they draw, and when a render
 * is counted or passed on to a renderer. The tests make cameras through the fixture, change their
 * public fields or their object's state, and ask the camera or the static lookups for the result.
 * No drawing backend is needed: a small recording renderer stands in where a test has to see the
 * hand-over.
 */
#include <vector>

#include "engine/render/RenderTestSupport.h"

namespace {

using engine::Camera;
using testing_support::RenderTest;

class CameraTest : public RenderTest {};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    struct Setup {
        const char* tag;
        bool objectActive;
        bool cameraEnabled;
    };
    struct Case {
        const char* why;
        std::vector<Setup> cameras;
        int expected;  // index into cameras, -1 for none
    };
    const std::vector<Case> cases = {
        {"no camera at all", {}, -1},
        {"a camera without the tag is never main", {{"Untagged", true, true}}, -1},
        {"the tagged one wins over an earlier untagged one",
         {{"Untagged", true, true}, {"MainCamera", true, true}},
         1},
        {"a disabled camera is passed over",
         {{"MainCamera", true, false}, {"MainCamera", true, true}},
         1},
        {"an inactive object is passed over",
         {{"MainCamera", false, true}, {"MainCamera", true, true}},
         1},
        {"of two good ones, the first made",
         {{"MainCamera", true, true}, {"MainCamera", true, true}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Cameras left from the case before would be found by the lookup, so the scene is emptied
        // first.
        world().clearScene();
        // Filled in the order of creation, so that the case's index picks the camera to expect.
        std::vector<Camera*> made;
        for (const Setup& s : c.cameras) {
            Camera& cam = makeCamera();
            cam.sceneObject().setTag(s.tag);
            cam.setEnabled(s.cameraEnabled);
            cam.sceneObject().setActive(s.objectActive);
            made.push_back(&cam);
        }
        EXPECT_EQ(Camera::main(), c.expected < 0 ? nullptr : made[c.expected]);
    }
}

// Four calls are counted, but the drawer sees two: the first call comes before it is set and the
// last after it is taken away. Counting does not depend on having a renderer.
TEST_F(CameraTest, RenderCountsEachCallAndHandsTheCameraToTheRuntimesRenderer) {
    struct Drawer : engine::FrameRenderer {
        std::vector<Camera*> drawn;
        void renderFrame(engine::Runtime&) override {}
        void renderCamera(engine::Runtime&, Camera& c) override { drawn.push_back(&c); }
    };
    Camera& cam = makeCamera();
    Drawer drawer;
    cam.render();
    rt().setFrameRenderer(&drawer);
    cam.render();
    cam.render();
    // The runtime was handed a pointer to a local object, so it is taken back before the drawer
    // goes out of scope.
    rt().setFrameRenderer(nullptr);
    cam.render();
    EXPECT_EQ(cam.renderCount(), 4);
    EXPECT_EQ(drawer.drawn, (std::vector<Camera*>{&cam, &cam}));
}

TEST_F(CameraTest, FrameStepsDoNotRenderOnTheirOwn) {
    // Cameras draw every frame only through a backend; headless render() is a
    // deliberate one-off, and counting frames here would hide a missing call.
    Camera& cam = makeCamera();
    step(5);
    EXPECT_EQ(cam.renderCount(), 0);
}

TEST_F(CameraTest, AspectFollowsTheTargetTextureElseTheScreen) {
    rt().platform().setScreenSize({1280, 720});
    Camera& cam = makeCamera();
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
    // The texture takes over from the screen for both the ratio, 256 / 512 = 0.5, and the size in
    // pixels.
    cam.targetTexture = std::make_shared<engine::RenderTexture>(256, 512);
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5f);
    EXPECT_EQ(cam.pixelSize(), (engine::Vec2{256, 512}));
}

// Made in the order 5, -1, default, so creation order cannot pass for depth order. The mid camera
// keeps its default depth, which must fall between the other two.
TEST_F(CameraTest, AllCamerasComeInDepthOrderWithoutDisabledOnes) {
    Camera& top = makeCamera({}, {}, 60, "top");
    top.depth = 5;
    Camera& off = makeCamera({}, {}, 60, "off");
    off.setEnabled(false);
    Camera& back = makeCamera({}, {}, 60, "back");
    back.depth = -1;
    Camera& mid = makeCamera({}, {}, 60, "mid");
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&back, &mid, &top}));
}

TEST_F(CameraTest, CullingMaskTakesInTheLayersOfItsBits) {
    struct Case {
        const char* why;
        int mask;
        int layer;
        bool drawn;
    };
    // Layer n is drawn when bit n of the mask is set. The out-of-range cases use the full mask -1,
    // so a refusal there must come from a range check and not from a missing bit; shifting a
    // 32-bit int by 32 or by a negative count is undefined in C++.
    const Case cases[] = {
        {"every layer by default", -1, 0, true},
        {"the top layer needs the sign bit", -1, 31, true},
        {"nothing with an empty mask", 0, 0, false},
        {"the terrain layer alone", 1 << 8, 8, true},
        {"another layer beside it is left out", 1 << 8, 4, false},
        {"a layer number out of range never draws", -1, 32, false},
        {"nor a negative one", -1, -1, false},
    };
    Camera& cam = makeCamera();
    EXPECT_EQ(cam.cullingMask, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        cam.cullingMask = c.mask;
        EXPECT_EQ(cam.drawsLayer(c.layer), c.drawn);
    }
}

// 272 is 256 + 16, that is bits 8 and 4, so layers 4 and 8 are drawn and layer 0 is not.
TEST_F(CameraTest, SceneFileSetsTheCullingMask) {
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [{"id": "c", "name": "Map",
        "components": [{"type": "Camera", "fields": {"cullingMask": 272}}]}]})")
                    .ok());
    auto* cam = world().findObjectOfType<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->drawsLayer(4));
    EXPECT_TRUE(cam->drawsLayer(8));
    EXPECT_FALSE(cam->drawsLayer(0));
}

}  // namespace
