// The kit's gun: trigger, fire rate, magazine and reload over game time, the rays of a
// shot, and the push a hit gives. Frames of 1/64 s keep game time exact.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "kit/KitFixture.h"

namespace {

// Fires one gun under controlled frames and counts what comes of it. Input or a direct call to
// Fire sets off a shot; the magazine, the reload state and the fixture's lists of hits and
// directions then show the result. Frames of a power of two add up without rounding, so shots and
// reloads can be pinned to exact frame numbers. Tests that loop over cases share one gun, and so
// run extra frames to let its waits expire and clear the recorded hits where they count them.
constexpr double kFrame = 1.0 / 64;

// Holds a main camera and one gun with a large magazine. The tests aim along z from the origin,
// and those that need a target put a box there.
class WeaponFireTest : public testing_support::KitFixture {
protected:
    WeaponFireTest() {
        mainCamera();
        gun_ = &world().createObject("Rifle").addComponent<WeaponBehavior>();
        // Large enough for the fastest case, 64 shots in 64 frames, to finish without running dry
        // and starting a reload.
        gun_->bulletsPerClip = 100;
        gun_->bulletsLeft = 100;
        step(1, kFrame);
    }
    WeaponBehavior& gun() { return *gun_; }
    void frames(int n) { step(n, kFrame); }
    // Valid only while no reload has finished in between, since a refill raises bulletsLeft and
    // hides the shots before it.
    int shotsSince(int bulletsBefore) const { return bulletsBefore - gun_->bulletsLeft; }

private:
    WeaponBehavior* gun_ = nullptr;
};

TEST_F(WeaponFireTest, HoldingTheTriggerShootsAtTheFireRate) {
    struct Case {
        const char* what;
        bool automatic;
        float fireRate;
        int shots;  // in 64 frames held
    };
    // A rate of 0.25 s is 16 frames, so shots fall in frames 1, 17, 33 and 49; the fifth would
    // need frame 65. At 0.5 s they fall in frames 1 and 33.
    const std::vector<Case> cases = {
        {"automatic, four a second", true, 0.25f, 4},
        {"automatic, two a second", true, 0.5f, 2},
        {"automatic, no pause between shots: one a frame", true, 0, 64},
        {"semi-automatic fires once per press", false, 0.25f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gun().automatic = c.automatic;
        gun().fireRate = c.fireRate;
        gun().bulletsLeft = 100;
        input().pointerDown(0);
        frames(64);
        EXPECT_EQ(shotsSince(100), c.shots);
        input().pointerUp(0);
        frames(64);  // the fire rate's wait runs out
    }
}

TEST_F(WeaponFireTest, ASemiAutomaticGunShootsAgainOnTheNextPressOnceTheFireRateAllows) {
    gun().automatic = false;
    gun().fireRate = 0.25f;
    struct Press {
        int gapFrames;  // released this long before pressing again
        int wantShots;  // in all, after this press
    };
    const std::vector<Press> presses = {
        {0, 1},
        {4, 1},   // 5/64 s after the first shot: too soon
        {16, 2},  // well past 0.25 s
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.gapFrames);
        frames(p.gapFrames);
        input().pointerDown(0);
        // The press and the release get a frame each, so the gun sees the trigger let go before
        // the next press.
        frames(1);
        input().pointerUp(0);
        frames(1);
        EXPECT_EQ(shotsSince(100), p.wantShots);
    }
}

TEST_F(WeaponFireTest, TheLastRoundStartsAReloadThatRefillsTheMagazineAfterTheReloadTime) {
    gun().bulletsPerClip = 3;
    gun().bulletsLeft = 3;
    gun().fireRate = 0.25f;
    gun().reloadTime = 1;
    // The trigger stays down for the whole test, so the reload must start by itself. At frame 97
    // the magazine goes from 0 to 3 and at once down to 2.
    input().pointerDown(0);
    // reloadProgress is 1 whenever no reload is running, so a full bar means ready. During the
    // reload it is elapsed time over reloadTime: at frame 65 that is (65 - 33) / 64 = 0.5.
    struct Moment {
        int frame;  // frames since the trigger was pulled
        int bulletsLeft;
        bool reloading;
        float reloadProgress;  // what the HUD's reload bar shows
    };
    // Shots at frames 1, 17 and 33; the reload runs from 33/64 s to 97/64 s, and the
    // held trigger fires again in that frame.
    const std::vector<Moment> timeline = {
        {1, 2, false, 1},    {32, 1, false, 1},         {33, 0, true, 0},
        {65, 0, true, 0.5f}, {96, 0, true, 63 / 64.0f}, {97, 2, false, 1},
    };
    int at = 0;
    for (const Moment& m : timeline) {
        SCOPED_TRACE(m.frame);
        // Moments count from the trigger pull, so only the difference from the last one is
        // stepped.
        frames(m.frame - at);
        at = m.frame;
        EXPECT_EQ(gun().bulletsLeft, m.bulletsLeft);
        EXPECT_EQ(gun().reloading(), m.reloading);
        EXPECT_NEAR(gun().reloadProgress(), m.reloadProgress, 1e-4);
    }
}

TEST_F(WeaponFireTest, TheReloadKeyReloadsAPartMagazineOnly) {
    struct Case {
        const char* what;
        int bulletsLeft;
        bool reloads;
    };
    const std::vector<Case> cases = {
        {"two rounds used", 1, true},
        {"a full magazine", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gun().bulletsPerClip = 3;
        gun().bulletsLeft = c.bulletsLeft;
        // Half a second is 32 frames. The reload starts in the key's frame, so the trigger frame
        // and the 32 after it are enough to finish it.
        gun().reloadTime = 0.5f;
        input().keyDown(engine::KeyCode::R);
        frames(1);
        input().keyUp(engine::KeyCode::R);
        EXPECT_EQ(gun().reloading(), c.reloads);
        // No shot while reloading, though the trigger is held.
        input().pointerDown(0);
        frames(1);
        input().pointerUp(0);
        EXPECT_EQ(gun().bulletsLeft, c.reloads ? c.bulletsLeft : c.bulletsLeft - 1);
        frames(32);
        EXPECT_FALSE(gun().reloading());
        // The reloaded magazine is full at 3, having refused the shot; the one that was full
        // already has lost a round to the trigger and stays at 2.
        EXPECT_EQ(gun().bulletsLeft, c.reloads ? 3 : 2);
    }
}

TEST_F(WeaponFireTest, NoShotLeavesWhilePausedOrWhenThePressIsOnTheHud) {
    struct Case {
        const char* what;
        float timeScale;
        engine::KeyCode buttonKey;  // a touch button under the pointer; None: no button
        int buttonPointer;
        int shots;
    };
    // A buttonPointer of -2 is this table's own mark for making no button, while -1 makes a button
    // that holds no pointer button.
    const std::vector<Case> cases = {
        {"nothing under the pointer", 1, engine::KeyCode::None, -2, 1},
        {"paused", 0, engine::KeyCode::None, -2, 0},
        {"pressing the use button", 1, engine::KeyCode::E, -1, 0},
        {"pressing the zoom button", 1, engine::KeyCode::None, 1, 0},
        {"pressing the fire button", 1, engine::KeyCode::None, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchButton* b = nullptr;
        if (c.buttonPointer != -2)
            b = &touchButton("Button", kScreenCentre, c.buttonKey, c.buttonPointer);
        // The time scale is static and outlives the case, so it is put back to 1 below; the
        // closing frames need running time for the gun's wait to expire.
        engine::Time::setTimeScale(c.timeScale);
        gun().bulletsLeft = 100;
        pressAt(kScreenCentre);
        EXPECT_EQ(shotsSince(100), c.shots);
        releaseAt(kScreenCentre);
        engine::Time::setTimeScale(1);
        if (b) world().destroy(b->sceneObject());
        frames(32);
    }
}

TEST_F(WeaponFireTest, AShotgunSendsEveryPelletWithinItsSpread) {
    // A fixed seed gives the same pellets on each run, so the check on the widest one cannot pass
    // or fail by chance.
    engine::Random::seed(3);
    box("Wall", {0, 0, 10}, {40, 40, 1});
    struct Case {
        const char* what;
        int pellets;
        float spread;
    };
    const std::vector<Case> cases = {
        {"one bullet, dead centre", 1, 0},
        {"six pellets without spread hit the same point", 6, 0},
        {"eight pellets in a 10 degree cone", 8, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture keeps adding to this list, and the count below must cover this shot alone.
        hits.clear();
        gun().projectileCount = c.pellets;
        gun().spread = c.spread;
        gun().Fire();
        ASSERT_EQ(hits.size(), std::size_t(c.pellets));
        // The wall's face is 9.5 m away: a pellet at the cone's rim lands 9.5 tan(10) out.
        const float rim = 9.5f * std::tan(c.spread * 3.14159265f / 180) + 1e-3f;
        float widest = 0;
        for (const engine::RaycastHit& h : hits) {
            // The camera looks along z through the origin, so x and y of a hit are its distance
            // from the point aimed at.
            const float off = std::hypot(h.point.x, h.point.y);
            EXPECT_LE(off, rim);
            widest = std::max(widest, off);
        }
        // The rim is an upper limit that pellets with no spread at all would also meet, so a lower
        // limit is needed too. For 10 degrees the rim is about 1.68 m out.
        if (c.spread > 0) {
            EXPECT_GT(widest, 0.1f) << "the pellets did not spread";
        }
        frames(64);
    }
}

TEST_F(WeaponFireTest, RecoilClimbsWhileTheTriggerIsHeldAndSettlesOnceLetGo) {
    box("Wall", {0, 0, 10}, {40, 40, 1});
    gun().automatic = true;
    gun().fireRate = 0.125f;  // 8 frames a shot
    gun().recoilPerShot = 1;
    gun().recoilMax = 3;
    gun().recoilSettle = 8;
    input().pointerDown(0);
    frames(1);
    EXPECT_EQ(gun().recoil(), 1) << "the first shot goes straight, and lifts the next";
    // Eight frames bring the second shot, in frame 9. The value is exactly 2 because recoil does
    // not settle while the trigger is held; at 8 degrees a second those frames would have taken
    // off a whole degree.
    frames(8);
    EXPECT_EQ(gun().recoil(), 2);
    // Shots in frames 17, 25 and 33 would bring the recoil to 5 without the limit.
    frames(24);
    EXPECT_EQ(gun().recoil(), 3) << "no higher than recoilMax";
    // Each shot lands higher than the one before, until the climb tops out.
    ASSERT_GE(hits.size(), 4u);
    EXPECT_NEAR(hits[0].point.y, 0, 1e-3f);
    // The second shot leaves with the 1 degree added by the first: 9.5 tan(1) is about 0.17 m up
    // the wall.
    EXPECT_NEAR(hits[1].point.y, 9.5f * std::tan(1 * 3.14159265f / 180), 1e-2f);
    EXPECT_GT(hits[2].point.y, hits[1].point.y);
    // Muzzle up on the gun itself too.
    EXPECT_NEAR(gun().transform().localEulerAngles().x, 360 - 3, 1e-2f);
    input().pointerUp(0);
    frames(16);  // 0.25 s at 8 degrees a second
    // 16 frames take off 8 * 0.25 = 2 degrees, leaving 1 of the 3.
    EXPECT_NEAR(gun().recoil(), 1, 1e-4f);
    frames(16);
    // The second 16 frames could take off 2 degrees with just 1 left, so settling has to stop at
    // zero and not swing below it.
    EXPECT_EQ(gun().recoil(), 0);
    EXPECT_NEAR(gun().transform().localEulerAngles().x, 0, 1e-3f);
}

TEST_F(WeaponFireTest, TheMuzzleFlashShowsForItsMomentAfterEveryShot) {
    engine::SceneObject& flash = world().createObject("Flash", &gun().transform());
    gun().muzzleFlash = &flash;
    // 0.05 s is 3.2 frames: the flash is still on after three and gone after the fourth.
    gun().flashSeconds = 0.05f;  // a little over 3 frames
    gun().automatic = false;
    gun().Fire();
    EXPECT_TRUE(flash.activeSelf());
    frames(3);
    EXPECT_TRUE(flash.activeSelf());
    frames(1);
    EXPECT_FALSE(flash.activeSelf());
}

// The shipped effects: smoke at the muzzle on every shot, and where the shot lands blood
// on an animal, dust on anything else, puffing back towards the shooter; each goes once
// its particles have died.
TEST_F(WeaponFireTest, AShotSmokesAtTheMuzzleAndPuffsBloodOrDustWhereItHits) {
    engine::DataError error;
    // The three loads share one error object, and a failure in any of them is reported by the
    // assertion after them.
    gun().muzzleEffect = useAssets().loadPrefab("muzzle_smoke", error);
    gun().fleshImpact = useAssets().loadPrefab("blood_puff", error);
    gun().groundImpact = useAssets().loadPrefab("dust_puff", error);
    ASSERT_TRUE(gun().muzzleEffect && gun().fleshImpact && gun().groundImpact) << error.text();
    engine::SceneObject& flash = world().createObject("Flash", &gun().transform());
    // Set forward of the gun, so that smoke at z = 0.6 can only have taken its place from the
    // flash and not from the gun's own origin.
    flash.transform().setLocalPosition({0, 0, 0.6f});
    gun().muzzleFlash = &flash;
    gun().automatic = false;
    struct Case {
        const char* tag;
        const char* puff;   // the object made at the hit
        const char* other;  // never made by this hit
    };
    for (const Case& c :
         {Case{"Untagged", "DustPuff", "BloodPuff"}, Case{"Flesh", "BloodPuff", "DustPuff"}}) {
        SCOPED_TRACE(c.tag);
        engine::SceneObject& target = box("Target", {0, 0, 10});
        target.setTag(c.tag);
        gun().Fire();
        // One frame lets the new effects emit, so there are particles to examine.
        step(1, kFrame);
        const engine::SceneObject* smoke = world().find("MuzzleSmoke");
        ASSERT_NE(smoke, nullptr);
        EXPECT_NEAR(smoke->transform().position().z, 0.6f, 1e-4f) << "at the flash";
        const engine::SceneObject* puff = world().find(c.puff);
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(world().find(c.other), nullptr);
        EXPECT_NEAR(puff->transform().position().z, 9.5f, 1e-3f) << "on the box's near face";
        EXPECT_NEAR(puff->transform().forward().z, -1, 1e-4f) << "back along the shot";
        auto* ps = puff->getComponent<engine::ParticleSystem>();
        ASSERT_GT(ps->particleCount(), 0);
        for (const engine::Particle& p : ps->particles())
            EXPECT_LE(p.position.z, 9.5f + 1e-3f) << "none into the box";
        // Taken away so that the next case's shot meets its own target, which stands in the same
        // place under another tag.
        world().destroy(target);
        frames(200);  // about 3 s: every puff has died out and gone
        EXPECT_EQ(world().find("MuzzleSmoke"), nullptr);
        EXPECT_EQ(world().find(c.puff), nullptr);
    }
}

TEST_F(WeaponFireTest, AHitPushesOnlyALooseBody) {
    struct Case {
        const char* what;
        bool gravity;
        bool kinematic;
        float wantSpeed;  // along the shot, after one step
    };
    // 10 N s on 2 kg: 5 m/s.
    const std::vector<Case> cases = {
        {"a loose crate", true, false, 5},
        {"a body without gravity is held by something", false, false, 0},
        {"a kinematic body", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& crate = box("Crate", {0, 0, 10}, {1, 1, 1}, 2);
        auto* body = crate.getComponent<engine::RigidBody>();
        body->useGravity = c.gravity;
        body->isKinematic = c.kinematic;
        gun().force = 10;
        gun().Fire();
        ASSERT_EQ(hits.size(), 1u);
        // The hit is reported with its body in every case; the cases differ only in whether the
        // body is pushed.
        EXPECT_EQ(hits[0].rigidBody, body);
        EXPECT_NEAR(hitDirections[0].z, 1, 1e-5f);
        step(1, 0.02);
        // Speed is read along z, which gravity does not touch, so the falling crate can be
        // compared directly with force over mass.
        EXPECT_NEAR(body->velocity().z, c.wantSpeed, 1e-3f);
        hits.clear();
        hitDirections.clear();
        world().destroy(crate);
        frames(64);
    }
}

TEST_F(WeaponFireTest, AGunWithASoundSourcePlaysItsShotAndReloadClips) {
    auto& source = gun().sceneObject().addComponent<engine::AudioSource>();
    gun().bulletsPerClip = 2;
    // With two rounds, Fire leaves one. The magazine is then not empty, so the shot starts no
    // reload of its own, and not full, so Reload has something to do: one clip from each call.
    gun().bulletsLeft = 2;
    gun().Fire();
    gun().Reload();
    std::vector<std::string> played;
    // Names are gathered in the order they were played, so the comparison checks the sequence as
    // well as the clips.
    for (const auto& s : source.oneShots()) played.push_back(s.clip->name());
    EXPECT_EQ(played, (std::vector<std::string>{"shot", "reload"}));
}

TEST_F(WeaponFireTest, TheShooterIsNeverItsOwnTarget) {
    // The gun on a player whose capsule-like box surrounds the camera.
    engine::SceneObject& player = box("Player", {0, 0, 0}, {1, 2, 1});
    player.addComponent<FPSPlayer>();
    // Being under the player in the hierarchy is what ties the gun to its shooter; the camera is a
    // separate object.
    gun().transform().setParent(&player.transform());
    engine::SceneObject& deer = box("Deer", {0, 0, 10});
    gun().Fire();
    // One hit, and on the deer, shows that the surrounding box neither stopped the ray nor was
    // reported beside the target.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0].collider->sceneObject(), &deer);
}

TEST_F(WeaponFireTest, SceneFilesSetTheGun) {
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [
      {"name": "Shotgun", "components": [{"type": "WeaponBehavior", "fields": {
        "bulletsPerClip": 8, "bulletsLeft": 8, "fireRate": 0.8, "reloadTime": 2.5,
        "automatic": false, "projectileCount": 9, "spread": 6, "range": 60,
        "hitLayers": [0, 8], "force": 40, "zoomFOV": 55, "shotSound": "shot"}}]}]})")
                    .ok());
    const auto* g = world().find("Shotgun")->getComponent<WeaponBehavior>();
    EXPECT_EQ(g->bulletsPerClip, 8);
    EXPECT_FLOAT_EQ(g->fireRate, 0.8f);
    EXPECT_FALSE(g->automatic);
    EXPECT_EQ(g->projectileCount, 9);
    EXPECT_FLOAT_EQ(g->spread, 6);
    // The file lists layer numbers, which the loader gathers into one mask.
    EXPECT_EQ(g->hitLayers, engine::LayerMask::of({0, 8}));
    EXPECT_FLOAT_EQ(g->zoomFOV, 55);

    struct Bad {
        const char* fields;
        const char* complaint;
    };
    // Values just outside what is allowed: no pellets, a cone of a right angle, a layer past 31,
    // and a zoom angle of zero.
    const std::vector<Bad> bad = {
        {R"({"projectileCount": 0})", "at least 1"},
        {R"({"spread": 90})", "below 90"},
        {R"({"hitLayers": [32]})", "not one of 0 to 31"},
        {R"({"zoomFOV": 0})", "more than 0"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.fields);
        const auto error = loadSceneText(std::string(R"({"name": "t", "objects": [{"name": "G",
            "components": [{"type": "WeaponBehavior", "fields": )") +
                                         b.fields + "}]}]}");
        // Asserted, because the message below exists only for a failed load.
        ASSERT_FALSE(error.ok());
        EXPECT_NE(error.error().message.find(b.complaint), std::string::npos) << error.text();
    }
}

}  // namespace
