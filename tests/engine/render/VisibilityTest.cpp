/*
 * Checks when a mesh renderer counts as seen and which components hear about it. A test places a
 * camera and a target, steps the runtime, then reads the renderer's flag and the list its probe
 * kept. The flag is worked out as frames run, so a step comes between a change and its check. The
 * calls report transitions: a target that stays in or out of view hears nothing further.
 */
#include <string>
#include <vector>

#include "engine/render/RenderTestSupport.h"

namespace {

using engine::MeshRenderer;
using engine::Vec3;
using testing_support::RenderTest;

// Writes what it is told into a list, to check order and count.
class SightProbe : public engine::Component {
public:
    std::vector<std::string> heard;
    void onBecameVisible() override { heard.push_back("visible"); }
    void onBecameInvisible() override { heard.push_back("invisible"); }
};

class VisibilityTest : public RenderTest {
protected:
    // Raw pointers to components the world holds; they are usable until the step that carries out
    // the object's destruction.
    struct Target {
        MeshRenderer* renderer;
        SightProbe* probe;
    };
    Target makeTarget(Vec3 position, const std::string& name = "Stag") {
        engine::SceneObject& o = world().createObject(name);
        o.transform().setPosition(position);
        auto& r = o.addComponent<MeshRenderer>();
        auto& p = o.addComponent<SightProbe>();
        return {&r, &p};
    }
    using Heard = std::vector<std::string>;
};

TEST_F(VisibilityTest, ObjectMovingOutOfViewAndBackIsToldEachTime) {
    makeCamera();
    Target t = makeTarget({0, 0, 10});
    EXPECT_FALSE(t.renderer->isVisible());  // nothing has looked yet
    step();
    EXPECT_TRUE(t.renderer->isVisible());
    t.renderer->transform().setPosition({0, 0, -10});
    step();
    EXPECT_FALSE(t.renderer->isVisible());
    step();  // no change, no call
    t.renderer->transform().setPosition({0, 0, 10});
    step();
    EXPECT_EQ(t.probe->heard, (Heard{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, BoxesAtTheEdgesOfTheViewVolume) {
    squareScreen();
    makeCamera({}, {}, 90);
    // A unit box at depth 5 spans z 4.5..5.5; the right plane is x = z, so the box is
    // out only when even its near-left corner, x - 0.5 against z = 5.5, is past it.
    struct Case {
        const char* why;
        Vec3 position;
        bool visible;
    };
    // At x 5.9 the near-left corner is at 5.4, inside 5.5; at 6.1 it is at 5.6, outside. Along z
    // the box at 0.2 ends at 0.7 and counts, while at -0.3 it ends at 0.2, short of the near
    // plane. At 1000.4 it starts at 999.9 and counts; at 1000.6 it starts at 1000.1, past the far
    // plane.
    const std::vector<Case> cases = {
        {"dead ahead", {0, 0, 5}, true},
        {"a corner still pokes in on the right", {5.9f, 0, 5}, true},
        {"just past the right plane", {6.1f, 0, 5}, false},
        {"just past the top plane", {0, 6.1f, 5}, false},
        {"behind the camera", {0, 0, -5}, false},
        {"straddling the near plane", {0, 0, 0.2f}, true},
        {"wholly nearer than the near plane", {0, 0, -0.3f}, false},
        {"reaching back inside the far plane", {0, 0, 1000.4f}, true},
        {"wholly beyond the far plane", {0, 0, 1000.6f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Target t = makeTarget(c.position);
        step();
        EXPECT_EQ(t.renderer->isVisible(), c.visible);
        // A target that was out of view from the start gets no call, since being unseen is its
        // initial state.
        EXPECT_EQ(t.probe->heard.size(), c.visible ? 1u : 0u);
        engine::destroy(t.renderer->sceneObject());
        // Destruction takes effect in a step, so this one clears the target away before the next
        // case.
        step();
    }
}

TEST_F(VisibilityTest, DisabledRendererIsNeverToldAnything) {
    makeCamera();
    Target t = makeTarget({0, 0, 10});
    // Switched off before the first step, so it never counts as seen and has no change to report.
    t.renderer->setEnabled(false);
    step();
    t.renderer->transform().setPosition({0, 0, -10});
    step();
    t.renderer->transform().setPosition({0, 0, 10});
    step();
    EXPECT_FALSE(t.renderer->isVisible());
    EXPECT_TRUE(t.probe->heard.empty());
}

TEST_F(VisibilityTest, DisablingAVisibleRendererMakesItInvisible) {
    // Nothing draws it any more, so an animal waiting to be unseen must hear of it.
    makeCamera();
    Target t = makeTarget({0, 0, 10});
    step();
    t.renderer->setEnabled(false);
    step();
    EXPECT_FALSE(t.renderer->isVisible());
    EXPECT_EQ(t.probe->heard, (Heard{"visible", "invisible"}));
}

TEST_F(VisibilityTest, OnlyComponentsOnTheRenderersObjectAreTold) {
    makeCamera();
    Target seen = makeTarget({0, 0, 10}, "seen");
    Target hidden = makeTarget({0, 0, -10}, "hidden");
    auto& bystander = world().createObject("bystander").addComponent<SightProbe>();
    step();
    EXPECT_EQ(seen.probe->heard, (Heard{"visible"}));
    EXPECT_TRUE(hidden.probe->heard.empty());
    EXPECT_TRUE(bystander.heard.empty());
}

TEST_F(VisibilityTest, NoEnabledCameraSeesNothing) {
    engine::Camera& cam = makeCamera();
    Target t = makeTarget({0, 0, 10});
    step();
    cam.setEnabled(false);
    step();
    EXPECT_FALSE(t.renderer->isVisible());
    EXPECT_EQ(t.probe->heard, (Heard{"visible", "invisible"}));
}

TEST_F(VisibilityTest, ACameraDrawingIntoATextureSeesToo) {
    // Turned 180 degrees the camera looks along -z, so the target at z -10 is straight ahead.
    engine::Camera& scope = makeCamera({}, {0, 180, 0});
    scope.targetTexture = std::make_shared<engine::RenderTexture>(64, 64);
    Target t = makeTarget({0, 0, -10});
    step();
    EXPECT_TRUE(t.renderer->isVisible());
}

TEST_F(VisibilityTest, ACameraSeesOnlyTheLayersItDraws) {
    engine::Camera& map = makeCamera();
    // Bit 8 alone is set, so the hill on layer 8 matches and the stag, left on its default layer,
    // does not.
    map.cullingMask = 1 << 8;
    Target stag = makeTarget({0, 0, 10});
    Target hill = makeTarget({0, 0, 12}, "Hill");
    hill.renderer->sceneObject().setLayer(8);
    step();
    EXPECT_FALSE(stag.renderer->isVisible()) << "in the view, but not drawn by the camera";
    EXPECT_TRUE(hill.renderer->isVisible());
    // -1 sets all the bits, so the stag becomes visible without having moved, and its list shows
    // no earlier call.
    map.cullingMask = -1;
    step();
    EXPECT_EQ(stag.probe->heard, (Heard{"visible"}));
}

}  // namespace
