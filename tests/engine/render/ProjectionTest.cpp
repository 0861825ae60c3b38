#include <cmath>
#include <vector>

#include "engine/render/RenderTestSupport.h"

namespace {

using engine::Camera;
using engine::Vec3;
using testing_support::RenderTest;

class ProjectionTest : public RenderTest {};

void expectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(ProjectionTest, WorldToViewportMatchesHandWorkedPoints) {
    squareScreen();
    struct Case {
        const char* why;
        Vec3 camPos, camEuler;
        float fov;
        Vec3 world, viewport;
    };
    // With fov 90 and aspect 1 the view's edge is where |x| or |y| equals the depth.
    const std::vector<Case> cases = {
        {"straight ahead is the centre", {}, {}, 90, {0, 0, 5}, {0.5f, 0.5f, 5}},
        {"+x at the right edge", {}, {}, 90, {1, 0, 1}, {1, 0.5f, 1}},
        {"+y at the top edge", {}, {}, 90, {0, 1, 1}, {0.5f, 1, 1}},
        {"a quarter in from the bottom-left", {}, {}, 90, {-1, -1, 2}, {0.25f, 0.25f, 2}},
        {"depth is measured from the camera's position",
         {0, 0, -1},
         {},
         90,
         {0, 0, 0},
         {0.5f, 0.5f, 1}},
        // Turned 90 degrees right the camera looks along +x and its right is -z.
        {"a turned camera projects in its own axes", {}, {0, 90, 0}, 90, {1, 0, -1}, {1, 0.5f, 1}},
        // tan(30 degrees) at depth 1 is the top edge of a 60 degree view.
        {"a narrower view", {}, {}, 60, {0, 0.57735f, 1}, {0.5f, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Camera& cam = makeCamera(c.camPos, c.camEuler, c.fov);
        expectNear(cam.worldToViewportPoint(c.world), c.viewport);
    }
}

TEST_F(ProjectionTest, PointToTheRightOfAHeadingCameraIsOnTheRightOfTheView) {
    // The left-handed convention in one line: whatever the heading, the camera's own
    // right lands right of centre.
    for (float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(heading);
        Camera& cam = makeCamera({3, 1, 2}, {0, heading, 0});
        const Vec3 p = cam.transform().position() + cam.transform().forward() * 10 +
                       cam.transform().right() * 2;
        EXPECT_GT(cam.worldToViewportPoint(p).x, 0.5f);
    }
}

TEST_F(ProjectionTest, ScreenPointsAreViewportTimesPixels) {
    rt().platform().setScreenSize({1280, 720});
    Camera& cam = makeCamera();
    expectNear(cam.worldToScreenPoint({0, 0, 3}), {640, 360, 3});
}

TEST_F(ProjectionTest, ScreenCentreRayIsTheForwardAxisFromTheNearPlane) {
    rt().platform().setScreenSize({1280, 720});
    Camera& cam = makeCamera({2, 1, 0}, {0, 90, 0});
    const engine::Ray ray = cam.screenPointToRay(engine::Vec2{640, 360});
    expectNear(ray.direction, {1, 0, 0});
    expectNear(ray.origin, {2 + cam.nearClipPlane, 1, 0});
}

TEST_F(ProjectionTest, RayThroughAViewportPointProjectsBackOntoIt) {
    squareScreen();
    Camera& cam = makeCamera({0, 2, 0}, {20, 30, 0}, 90);
    const std::vector<Vec3> points = {{0.5f, 0.5f, 0}, {1, 0.5f, 0}, {0, 0, 0}, {0.8f, 0.1f, 0}};
    for (Vec3 v : points) {
        SCOPED_TRACE(testing::Message() << v.x << ", " << v.y);
        const engine::Ray ray = cam.viewportPointToRay(v);
        const Vec3 back = cam.worldToViewportPoint(ray.getPoint(25));
        EXPECT_NEAR(back.x, v.x, 1e-4f);
        EXPECT_NEAR(back.y, v.y, 1e-4f);
    }
    // With fov 90 the right edge ray leaves at 45 degrees from forward.
    const engine::Ray edge = cam.viewportPointToRay({1, 0.5f, 0});
    EXPECT_NEAR(Vec3::angle(edge.direction, cam.transform().forward()), 45.0f, 1e-3f);
}

TEST_F(ProjectionTest, PointInTheCameraPlaneStaysFinite) {
    Camera& cam = makeCamera();
    const Vec3 v = cam.worldToViewportPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(v.x));
    EXPECT_TRUE(std::isfinite(v.y));
    EXPECT_GT(v.x, 1.0f);  // far off to the right, never back inside the view
}

}  // namespace
