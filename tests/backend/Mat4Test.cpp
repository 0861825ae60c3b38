#include <gtest/gtest.h>

#include "backend/Mat4.h"
#include "common/SimFixture.h"
#include "engine/render/Camera.h"

namespace {

using backend::Mat4;
using engine::Quat;
using engine::Vec3;

// The engine is left-handed and OpenGL right-handed: these pin the flip in between.
TEST(Mat4Test, PointsLandOnTheSideOfTheScreenTheyAreOnInTheWorld) {
    struct Case {
        const char* what;
        Vec3 eye;
        Vec3 cameraEuler;
        Vec3 point;
        bool right;  // lands on the right half
        bool upper;  // lands on the upper half
    };
    const Case cases[] = {
        // Looking north: east is right, up is up.
        {"east of a north-facing camera", {0, 0, 0}, {0, 0, 0}, {5, 0, 10}, true, false},
        {"west of a north-facing camera", {0, 0, 0}, {0, 0, 0}, {-5, 1, 10}, false, true},
        // Heading 90 faces east; its right is south (-z).
        {"south of an east-facing camera", {0, 0, 0}, {0, 90, 0}, {10, 2, -5}, true, true},
        {"north of an east-facing camera", {0, 0, 0}, {0, 90, 0}, {10, -2, 5}, false, false},
        // Facing south from elsewhere: +x is on the left.
        {"east of a south-facing camera", {3, 10, 50}, {0, 180, 0}, {8, 9, 40}, false, false},
        // Pitched down 30 degrees, a point straight ahead on the level sits above the middle.
        {"level point ahead of a camera looking down",
         {0, 10, 0},
         {30, 0, 0},
         {1, 10, 20},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Mat4 vp = Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 1000) *
                        Mat4::view(c.eye, Quat::euler(c.cameraEuler));
        float w = 0;
        const Vec3 ndc = backend::projectToNdc(vp, c.point, &w);
        EXPECT_GT(w, 0) << "in front of the camera";
        EXPECT_EQ(ndc.x > 0, c.right) << ndc.x;
        EXPECT_EQ(ndc.y > 0, c.upper) << ndc.y;
        EXPECT_LT(ndc.z, 1);
        EXPECT_GT(ndc.z, -1);
    }
}

TEST(Mat4Test, NearAndFarPlanesMapToTheDepthRangeEnds) {
    const Mat4 vp = Mat4::perspective(60, 1, 0.5f, 200) * Mat4::view({0, 0, 0}, Quat::identity());
    EXPECT_NEAR(backend::projectToNdc(vp, {0, 0, 0.5f}).z, -1, 1e-4);
    EXPECT_NEAR(backend::projectToNdc(vp, {0, 0, 200}).z, 1, 1e-3);
    float w = 0;
    backend::projectToNdc(vp, {0, 0, -5}, &w);
    EXPECT_LT(w, 0) << "behind the camera";
}

class Mat4CameraTest : public testing_support::SimFixture {};

// The drawn picture must agree with the engine's own camera maths that game code aims with.
TEST_F(Mat4CameraTest, ProjectionAgreesWithTheEngineCamera) {
    engine::SceneObject& o = world().createObject("Camera");
    auto& cam = o.addComponent<engine::Camera>();
    cam.fieldOfView = 50;
    o.transform().setPosition({4, 12, -30});
    o.transform().setRotation(Quat::euler(15, 25, 0));
    const Vec3 points[] = {{0, 0, 0}, {10, 5, 20}, {-20, 15, 10}, {4, 12, 0}};
    const Mat4 vp =
        Mat4::perspective(cam.fieldOfView, cam.aspect(), cam.nearClipPlane, cam.farClipPlane) *
        Mat4::view(o.transform().position(), o.transform().rotation());
    for (const Vec3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const Vec3 expected = cam.worldToViewportPoint(p);
        const Vec3 ndc = backend::projectToNdc(vp, p);
        EXPECT_NEAR((ndc.x + 1) * 0.5f, expected.x, 1e-4);
        EXPECT_NEAR((ndc.y + 1) * 0.5f, expected.y, 1e-4);
    }
}

TEST(Mat4Test, RotationTurnsVectorsAsTheQuaternionDoes) {
    const Quat q = Quat::euler(20, -70, 35);
    const Mat4 m = Mat4::trs({1, 2, 3}, q, {2, 1, 0.5f});
    const Vec3 v{0.3f, -1, 2};
    const Vec3 expected = q * Vec3{v.x * 2, v.y, v.z * 0.5f} + Vec3{1, 2, 3};
    const Vec3 got = m.transformPoint(v);
    EXPECT_NEAR(got.x, expected.x, 1e-5);
    EXPECT_NEAR(got.y, expected.y, 1e-5);
    EXPECT_NEAR(got.z, expected.z, 1e-5);
    const Vec3 back = m.inverse().transformPoint(got);
    EXPECT_NEAR(back.x, v.x, 1e-4);
    EXPECT_NEAR(back.y, v.y, 1e-4);
    EXPECT_NEAR(back.z, v.z, 1e-4);
}

TEST(Mat4Test, MirroringScaleHasNegativeDeterminant) {
    EXPECT_GT(Mat4::trs({}, Quat::euler(0, 40, 0), {1, 2, 3}).determinant3(), 0);
    EXPECT_LT(Mat4::trs({}, Quat::euler(0, 40, 0), {-1, 2, 3}).determinant3(), 0);
    EXPECT_LT(Mat4::view({}, Quat::identity()).determinant3(), 0)
        << "the flip into eye space mirrors";
}

}  // namespace
