// The player as a scene file puts it together: every kit component found by its name,
// its fields read, and the parts working together once loaded.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "kit/FPSRigidBodyWalker.h"
#include "kit/KitFixture.h"
#include "kit/PlayerWeapons.h"
#include "kit/TouchStick.h"

namespace {

// Loads a player from JSON scene text and checks what the loader built, then feeds the same loader
// faulty values and checks its complaints. The good scene is stepped one frame before its
// components are read, and then a single press of pointer button 0 is followed from the tagged
// camera to a box and to the magazine. The faulty scenes come from a table, with one object, one
// component and one wrong field apiece, and must fail to load with the complaint listed beside
// them.
class PlayerRigSceneTest : public testing_support::KitFixture {};

// References go by "id", while the test looks objects up by "name". The walker's "head" and the
// weapon list point at objects that come later in the text, so references have to resolve forwards
// as well as back.
const char* const kRig = R"({"name": "t", "objects": [
  {"id": "player", "name": "_First Person Controller", "tag": "Player",
   "transform": {"position": [0, 0.9, 0]},
   "components": [
     {"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 1.8}},
     {"type": "RigidBody", "fields": {"mass": 70}},
     {"type": "FPSPlayer", "fields": {"hitPoints": 100, "zoomButton": 1,
       "PlayerWeaponsComponent": {"ref": "player", "component": "PlayerWeapons"}}},
     {"type": "FPSRigidBodyWalker", "fields": {"walkSpeed": 3, "runSpeed": 6,
       "runKey": "left shift", "jumpKey": "space", "maxPitch": 80,
       "head": {"ref": "eye", "component": "Transform"}}},
     {"type": "PlayerWeapons", "fields": {"weaponOrder": [{"ref": "m4"}, {"ref": "shotgun"}],
       "currentWeapon": 0, "switchKey": "j", "switchTime": 0.2}}],
   "children": [
     {"id": "eye", "name": "Eye", "tag": "MainCamera", "transform": {"position": [0, 0.7, 0]},
      "components": [{"type": "Camera"}],
      "children": [
        {"id": "m4", "name": "M4", "components": [{"type": "WeaponBehavior",
          "fields": {"zoomFOV": 50}}]},
        {"id": "shotgun", "name": "Shotgun", "components": [{"type": "WeaponBehavior",
          "fields": {"projectileCount": 8, "spread": 5, "automatic": false}}]}]}]},
  {"name": "Controls", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Fire", "transform": {"type": "RectTransform"},
      "components": [{"type": "Image"}, {"type": "TouchButton", "fields": {"pointerButton": 0}}]},
     {"name": "Switch", "transform": {"type": "RectTransform"},
      "components": [{"type": "Image"}, {"type": "TouchButton", "fields": {"key": 106}}]},
     {"name": "Move", "transform": {"type": "RectTransform"},
      "components": [{"type": "Image"}, {"type": "TouchStick", "fields": {"stick": "move"}}]}]}
]})";

TEST_F(PlayerRigSceneTest, ASceneFileBuildsAWorkingPlayer) {
    // Asserted, because the rest of the test reads objects that exist after a successful load.
    ASSERT_TRUE(loadSceneText(kRig).ok());
    step();
    engine::SceneObject* p = world().find("_First Person Controller");
    ASSERT_TRUE(p);
    const auto* walker = p->getComponent<FPSRigidBodyWalker>();
    EXPECT_FLOAT_EQ(walker->walkSpeed, 3);
    EXPECT_EQ(walker->runKey, engine::KeyCode::LeftShift);
    EXPECT_FLOAT_EQ(walker->maxPitch, 80);
    // The scene's own capsule and body are kept, the body made upright.
    EXPECT_FLOAT_EQ(p->getComponent<engine::CapsuleCollider>()->radius(), 0.35f);
    EXPECT_EQ(p->getComponents<engine::CapsuleCollider>().size(), 1u);
    // Tests for one flag within the set, so other constraints on the body may be present without
    // failing this.
    EXPECT_TRUE(hasAny(p->getComponent<engine::RigidBody>()->constraints,
                       engine::RigidBodyConstraints::FreezeRotationY));

    auto* guns = p->getComponent<PlayerWeapons>();
    EXPECT_EQ(PlayerWeapons::instance.get(), guns);
    // Filled from the file's "ref" and "component" pair, which must lead to the very component the
    // static instance points at.
    EXPECT_EQ(FPSPlayer::instance->PlayerWeaponsComponent.get(), guns);
    EXPECT_EQ(guns->switchKey, engine::KeyCode::J);
    // Asserted because entry 1 is indexed below.
    ASSERT_EQ(guns->weaponOrder.size(), 2u);
    EXPECT_TRUE(world().find("_First Person Controller/Eye/M4"));
    EXPECT_FALSE(guns->weaponOrder[1]->activeSelf());
    // The file gives 50 to the M4 alone, so this value shows that index 0 resolved to the M4 and
    // not to the shotgun.
    EXPECT_FLOAT_EQ(FPSPlayer::instance->currentWeapon()->zoomFOV, 50);

    // The gun in hand shoots from the camera the scene tagged.
    engine::SceneObject& deer = box("Deer", {0, 1.6f, 10});
    // The eye stands at 0.9 + 0.7 = 1.6 m, the height of the box's centre, so a level shot along z
    // meets it. The step between down and up gives the gun a frame in which to see the press.
    input().pointerDown(0);
    step();
    input().pointerUp(0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0].collider->sceneObject(), &deer);
    // The file sets no magazine for the M4, so the count is the component's default less the one
    // round fired.
    EXPECT_EQ(guns->currentWeaponBehavior()->bulletsLeft, 29);
}

TEST_F(PlayerRigSceneTest, BadKitFieldsAreTheLoadersErrorNamingTheField) {
    // The complaint is a fragment searched for within the message, so the words around it can
    // change without breaking the case.
    struct Case {
        const char* component;
        const char* fields;
        const char* complaint;
    };
    const Case cases[] = {
        {"FPSPlayer", R"({"zoomButton": 5})", "must be 0 to 4"},
        {"FPSPlayer", R"({"healthDrainPerSecond": -1})", "must not be negative"},
        {"FPSRigidBodyWalker", R"({"maxPitch": 95})", "must be 0 to 90"},
        {"FPSRigidBodyWalker", R"({"jumpKey": "spacebar"})", "unknown key name"},
        {"PlayerWeapons", R"({"switchTime": -0.1})", "must not be negative"},
        {"TouchButton", R"({"pointerButton": 7})", "-1 (none) or 0 to 4"},
        {"TouchStick", R"({"stick": ""})", "must not be empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.fields);
        // The pieces join into one object, for example {"type": "FPSPlayer", "fields":
        // {"zoomButton": 5}}. The line break inside the raw string is plain whitespace to JSON.
        const auto error = loadSceneText(std::string(R"({"name": "t", "objects": [{"name": "X",
            "components": [{"type": ")") +
                                         c.component + R"(", "fields": )" + c.fields + "}]}]}");
        // Asserted first, because the error's message is read next.
        ASSERT_FALSE(error.ok());
        EXPECT_NE(error.error().message.find(c.complaint), std::string::npos) << error.text();
    }
}

}  // namespace
