#include <gtest/gtest.h>

#include <algorithm>

#include "backend/MeshData.h"
#include "backend/Pose.h"
#include "common/SimFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace {

using backend::ClipKind;
using backend::ClipSample;
using backend::Pose;
using engine::Vec3;

TEST(PoseTest, ClipNamesAreReadByTheirWords) {
    struct Case {
        const char* name;
        ClipKind kind;
    };
    const Case cases[] = {
        {"run", ClipKind::Run},        {"Run Fast", ClipKind::Run},  // case and extra words do not
                                                                     // matter
        {"gallop", ClipKind::Run},     {"walk", ClipKind::Walk},       {"idle", ClipKind::Idle},
        {"graze", ClipKind::Idle},     {"attack", ClipKind::Attack},   {"bite", ClipKind::Attack},
        {"death", ClipKind::Death},    {"die_front", ClipKind::Death}, {"fall", ClipKind::Death},
        {"dead run", ClipKind::Death},  // lying down wins over moving
        {"door_open", ClipKind::None}, {"", ClipKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(backend::classifyClip(c.name), c.kind);
    }
}

TEST(PoseTest, ClipsBlendIntoThePoseByWeight) {
    struct Case {
        const char* what;
        std::vector<ClipSample> clips;
        float swing, lunge, tip;
    };
    const Case cases[] = {
        {"nothing playing", {}, 0, 0, 0},
        // A stride is one clip cycle: a quarter of the way through, the legs are fully forward.
        {"run at a quarter", {{ClipKind::Run, 0.25f, 1}}, 35, 0, 0},
        {"walk at three quarters", {{ClipKind::Walk, 0.75f, 1}}, -18, 0, 0},
        {"run fading out at half weight", {{ClipKind::Run, 0.25f, 0.5f}}, 17.5f, 0, 0},
        {"attack at its height", {{ClipKind::Attack, 0.5f, 1}}, 0, 0.12f, 0},
        {"death clip ended", {{ClipKind::Death, 1, 1}}, 0, 0, 90},
        {"two deaths never roll past lying down",
         {{ClipKind::Death, 1, 1}, {ClipKind::Death, 1, 1}},
         0,
         0,
         90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pose p = backend::poseFromClips(c.clips);
        EXPECT_NEAR(p.legSwingDeg, c.swing, 1e-3);
        EXPECT_NEAR(p.headLunge, c.lunge, 1e-4);
        EXPECT_NEAR(p.tipDeg, c.tip, 1e-3);
    }
}

Vec3 apply(const backend::Mat4& m, Vec3 p) { return m.transformPoint(p); }

// A leg swinging about its middle would lift the body off its hips and dig the hoof in.
TEST(PoseTest, LegsSwingAboutTheHip) {
    const backend::ComposedMesh* stag = backend::findComposedMesh("stag");
    ASSERT_NE(stag, nullptr);
    Pose run;
    run.legSwingDeg = 30;
    for (const backend::MeshPart& part : stag->parts) {
        if (part.role != backend::PartRole::LegFrontLeft &&
            part.role != backend::PartRole::LegBackLeft)
            continue;
        SCOPED_TRACE(static_cast<int>(part.role));
        const backend::Mat4 still = backend::posedPart(part, {});
        const backend::Mat4 swung = backend::posedPart(part, run);
        const Vec3 hipStill = apply(still, {0, 0.5f, 0}), hipSwung = apply(swung, {0, 0.5f, 0});
        EXPECT_NEAR((hipStill - hipSwung).magnitude(), 0, 1e-4);
        const Vec3 hoofStill = apply(still, {0, -0.5f, 0}), hoofSwung = apply(swung, {0, -0.5f, 0});
        EXPECT_GT((hoofStill - hoofSwung).magnitude(), 0.1f);
        EXPECT_GT(hoofSwung.y, hoofStill.y) << "a swinging hoof rises";
        // Front-left goes forward while back-left goes back: a trot, not a hop.
        const bool forward = part.role == backend::PartRole::LegFrontLeft;
        EXPECT_EQ(hoofSwung.z > hoofStill.z, forward);
    }
}

TEST(PoseTest, AFallenAnimalLiesOnTheGroundNotInIt) {
    const backend::ComposedMesh* stag = backend::findComposedMesh("stag");
    ASSERT_NE(stag, nullptr);
    Pose dead;
    dead.tipDeg = 90;
    float lowest = 1, highest = -1;
    for (const backend::MeshPart& part : stag->parts) {
        const backend::Mat4 m = backend::posedPart(part, dead);
        for (const auto& v : backend::makePrimitive(part.shape).vertices) {
            const Vec3 p = apply(m, {v.px, v.py, v.pz});
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
    }
    EXPECT_GT(lowest, -0.56f);
    EXPECT_LT(highest, 0.1f) << "lying down, it is lower than it stood";
}

class PoseTrackerTest : public testing_support::SimFixture {};

// A Once death clip stops and rewinds when it ends; the animal must not stand up again.
TEST_F(PoseTrackerTest, AnimalStaysDownAfterItsDeathClipEnds) {
    engine::SceneObject& o = world().createObject("Stag");
    auto& anim = o.addComponent<engine::Animation>();
    anim.clips = {{"run", 0.8f, engine::WrapMode::Loop, 1},
                  {"death", 0.5f, engine::WrapMode::Once, 1}};
    anim.playAutomatically = false;
    backend::PoseTracker tracker;
    EXPECT_EQ(tracker.poseOf(&anim, nullptr, 0).tipDeg, 0);
    ASSERT_TRUE(anim.play("death"));
    step(20);  // a third of a second: past the fall's middle, before the clip's end
    EXPECT_GT(tracker.poseOf(&anim, nullptr, 0.3).tipDeg, 45);
    tracker.endFrame();
    step(30);  // the clip has ended and stopped
    ASSERT_FALSE(anim.isPlaying("death"));
    EXPECT_NEAR(tracker.poseOf(&anim, nullptr, 1).tipDeg, 90, 1e-3);
    tracker.endFrame();
    ASSERT_TRUE(anim.play("run"));
    step();
    EXPECT_EQ(tracker.poseOf(&anim, nullptr, 1.1).tipDeg, 0) << "running again, it is up again";
}

// Triggers are taken at the end of the frame they are set in, so the renderer only
// ever sees their count go up; the lunge must still show for a moment after.
TEST_F(PoseTrackerTest, AnAttackTriggerLungesTheHeadForAMoment) {
    engine::SceneObject& o = world().createObject("Lion");
    auto& animator = o.addComponent<engine::Animator>();
    animator.parameters = {"Attack", "Running"};
    backend::PoseTracker tracker;
    EXPECT_EQ(tracker.poseOf(nullptr, &animator, 0).headLunge, 0);
    tracker.endFrame();
    animator.setTrigger("Attack");
    step();
    ASSERT_EQ(animator.triggerCount("Attack"), 1);
    tracker.poseOf(nullptr, &animator, 10);  // the frame the count rose
    tracker.endFrame();
    EXPECT_GT(tracker.poseOf(nullptr, &animator, 10.25).headLunge, 0.1f)
        << "halfway through the lunge";
    tracker.endFrame();
    EXPECT_EQ(tracker.poseOf(nullptr, &animator, 11).headLunge, 0) << "over after half a second";
    tracker.endFrame();
    animator.setBool("Running", true);
    EXPECT_NE(tracker.poseOf(nullptr, &animator, 11.4).legSwingDeg, 0)
        << "a running flag moves the legs";
    EXPECT_TRUE(log().lines().empty()) << "reading the parameters logged nothing";
}

}  // namespace
