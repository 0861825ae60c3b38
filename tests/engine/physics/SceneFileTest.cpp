/*
 * Loads scenes from JSON text and checks what the loader makes of physics and terrain components.
 * Bad field values must give an error with the file, the JSON path and a helpful message, and
 * leave the world empty. A valid scene must produce working components that fall, collide and
 * report triggers. The fixture first writes a few small images, usable and unusable, which the
 * terrain cases name by path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PhysicsTestSupport.h"

using namespace engine;
using testing_support::PhysicsTest;
using testing_support::TriggerLog;
using testing_support::writePng;

namespace {

// The constructor runs anew for each test, so every test finds the same images and no test depends
// on another having run.
class SceneFileTest : public PhysicsTest {
protected:
    SceneFileTest() {
        // Each image has one job. The two grey ones load and differ in bit depth and size, the
        // colour one has too many channels, the dot is a valid grey PNG that is too small, and the
        // notes are plain text behind a .png name.
        writePng(assets() / "terrain" / "grey8.png", 3, 3, {0, 128, 255, 0, 128, 255, 0, 128, 255},
                 8);
        writePng(assets() / "terrain" / "grey16.png", 2, 2, {0, 65535, 0, 65535}, 16);
        writePng(assets() / "terrain" / "colour.png", 2, 2, {1, 2, 3, 4}, 8, true);
        writePng(assets() / "terrain" / "dot.png", 1, 1, {7}, 8);
        // std::ofstream creates no directories, so the terrain folder must exist by now. The file
        // ends in .png but holds text, so the loader has to judge it by its content.
        std::ofstream(assets() / "terrain" / "notes.png") << "not an image";
        // Makes this folder the root for asset paths, so "terrain/dot.png" in a scene means the
        // file written above.
        useAssets(assets());
    }
    // One object "A" with one component of `type` and these fields.
    static std::string scene(const std::string& type, const std::string& fields) {
        // The fields are pasted in as they are, so they must be a complete JSON object. There is
        // one object with one component, which is why the error paths below start with
        // /objects/0/components/0/fields.
        return R"({"name": "t", "objects": [{"id": "a", "name": "A", "components": [{"type": ")" +
               type + R"(", "fields": )" + fields + "}]}]}";
    }
};

// Covers values out of range, names missing from an enumeration, wrong JSON types, unknown fields
// and unusable images. Each must be refused while loading, with a path that leads the scene's
// author to the exact spot.
TEST_F(SceneFileTest, BadFieldValuesAreTheLoadersErrorAndNothingIsMade) {
    struct Case {
        const char* type;
        const char* fields;
        // The path goes as deep as the fault: a bad entry in a list adds its index, so the second
        // constraint name gives /constraints/1, while a string in place of the list gives just
        // /constraints.
        const char* path;     // JSON path below /objects/0/components/0/fields
        // Only a part of the message is compared, so the wording around it may change without
        // breaking the row.
        const char* message;  // what the message says
    };
    const Case cases[] = {
        {"RigidBody", R"({"mass": 0})", "/mass", "must be more than 0"},
        {"RigidBody", R"({"mass": -3})", "/mass", "must be more than 0"},
        {"RigidBody", R"({"drag": -1})", "/drag", "must not be negative"},
        {"RigidBody", R"({"inertiaTensor": [1, -1, 1]})", "/inertiaTensor", "must not be negative"},
        {"RigidBody", R"({"constraints": ["FreezePositionY", "FreezeWobble"]})", "/constraints/1",
         "expected one of \"None\", \"FreezePositionX\""},
        {"RigidBody", R"({"constraints": "FreezeAll"})", "/constraints",
         "expected a list of constraint names"},
        {"RigidBody", R"({"collisionDetectionMode": "Psychic"})", "/collisionDetectionMode",
         "\"Continuous\""},
        {"BoxCollider", R"({"size": [1, -2, 1]})", "/size", "box sizes must not be negative"},
        {"SphereCollider", R"({"radius": -0.5})", "/radius", "must not be negative"},
        {"CapsuleCollider", R"({"direction": 3})", "/direction", "must be 0, 1 or 2"},
        {"BoxCollider", R"({"material": {"friction": -0.1}})", "/material",
         "friction must not be negative"},
        {"BoxCollider", R"({"material": {"bounce": 1}})", "/material/bounce",
         "unknown field 'bounce'"},
        {"Terrain", R"({"resolution": 1})", "/resolution", "must be 2 to 4097"},
        {"Terrain", R"({"size": [100, 0, 100]})", "/size", "terrain sizes must be more than 0"},
        {"Terrain", R"({"heightmap": "terrain/missing.png"})", "/heightmap",
         "assets/terrain/missing.png"},
        {"Terrain", R"({"heightmap": "terrain/colour.png"})", "/heightmap",
         "assets/terrain/colour.png is not a grey PNG (it has 3 colour channels"},
        {"Terrain", R"({"heightmap": "terrain/dot.png"})", "/heightmap",
         "assets/terrain/dot.png is 1 x 1 pixels; a height map needs at least 2 x 2"},
        {"Terrain", R"({"heightmap": "terrain/notes.png"})", "/heightmap",
         "assets/terrain/notes.png is not a PNG image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.fields);
        const DataResult error = loadSceneText(scene(c.type, c.fields));
        // Has to be an ASSERT: the lines below read error.error(), which has a meaning only if
        // loading failed.
        ASSERT_FALSE(error.ok());
        EXPECT_EQ(error.error().file, "test.json");
        EXPECT_EQ(error.error().jsonPath, std::string("/objects/0/components/0/fields") + c.path);
        EXPECT_NE(error.error().message.find(c.message), std::string::npos)
            << error.error().message;
        EXPECT_EQ(world().find("A"), nullptr) << "nothing of the scene is made";
        // Catches bodies or colliders left in the physics world by a half-built scene. It also
        // means that rows need no cleanup, since nothing of one row reaches the next.
        EXPECT_EQ(physics().bodyCount() + physics().colliderCount(), 0);
    }
}

TEST_F(SceneFileTest, ASceneWithTerrainBodyAndTriggerWorks) {
    // The ground is flat at 0.2 * 10 = 2 m. The crate starts at y = 6 with its underside at 5.5
    // and drops through the zone, which fills 3.75 to 4.25. It comes to rest with its top at 3,
    // clear of the zone, so the trigger sees both an enter and an exit.
    const char* text = R"({"name": "valley", "objects": [
      {"id": "ground", "name": "Ground", "transform": {"position": [-20, 0, -20]},
       "components": [
         {"type": "Terrain", "fields": {"resolution": 33, "size": [40, 10, 40], "seed": 5,
                                        "baseHeight": 0.2, "amplitude": 0, "seaLevel": 0.5}},
         {"type": "TerrainCollider", "fields": {"material": {"friction": 0.8, "bounciness": 0}}}]},
      {"id": "crate", "name": "Crate", "transform": {"position": [1, 6, 2], "rotation": [0, 30, 0]},
       "components": [
         {"type": "RigidBody", "fields": {"mass": 25, "drag": 0.1, "angularDrag": 0.5,
                                          "constraints": ["FreezeRotationX", "FreezeRotationZ"],
                                          "collisionDetectionMode": "Continuous",
                                          "interpolation": "Interpolate"}},
         {"type": "BoxCollider", "fields": {"size": [1, 1, 1], "material": {"friction": 0.7}}},
         {"type": "TriggerLog"}]},
      {"id": "zone", "name": "Zone", "transform": {"position": [1, 4, 2]},
       "components": [
         {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 0.5, 4]}},
         {"type": "TriggerLog"}]}]})";
    ASSERT_TRUE(loadSceneText(text).ok());
    SceneObject* crate = world().find("Crate");
    SceneObject* zone = world().find("Zone");
    // Stops the test here if either object is missing, because both pointers are followed below.
    ASSERT_TRUE(crate && zone);
    auto* rb = crate->getComponent<RigidBody>();
    EXPECT_EQ(rb->mass, 25);
    // The list of names in the JSON has to end up as one value with both flags set.
    EXPECT_EQ(rb->constraints,
              RigidBodyConstraints::FreezeRotationX | RigidBodyConstraints::FreezeRotationZ);
    EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode::Continuous);
    EXPECT_EQ(rb->interpolation, RigidBodyInterpolation::Interpolate);
    EXPECT_FLOAT_EQ(crate->getComponent<BoxCollider>()->material().friction, 0.7f);
    auto* terrain = world().find("Ground")->getComponent<Terrain>();
    EXPECT_FLOAT_EQ(terrain->seaLevel, 0.5f);
    // Resolution counts samples, not cells: 33 samples over 40 m make 32 cells of 1.25 m.
    EXPECT_EQ(terrain->sampleCountX(), 33);

    // 3 s at 50 Hz. The free fall of 3.5 m takes less than a second, which leaves the rest for
    // settling.
    fixedSteps(150);
    // Resting on the flat ground at 0.2 * 10 m, having fallen through the zone.
    EXPECT_NEAR(crate->transform().position().y, 2 + 0.5f, 0.01f);
    // Turning about y is not frozen, so this shows that the rotation was read from the file and
    // that landing flat did not twist the crate.
    EXPECT_NEAR(crate->transform().eulerAngles().y, 30, 0.1f);
    const auto& zoneEvents = zone->getComponent<TriggerLog>()->events;
    // Only the first and last entries are checked, so other events may lie between them, but
    // front() and back() must be two different entries.
    ASSERT_GE(zoneEvents.size(), 2u);
    EXPECT_EQ(zoneEvents.front(), "enter Crate");
    EXPECT_EQ(zoneEvents.back(), "exit Crate");
    // Both objects of the pair are told, each with the name of the other.
    EXPECT_EQ(crate->getComponent<TriggerLog>()->events.front(), "enter Zone");
}

// The 16-bit map is black on the left and white on the right, so the ground rises from 0 to 4 m
// over one 8 m cell and is 2 m high halfway. In the 8-bit map the middle sample is 128, which
// gives 4 * 128 / 255, about 2.008 m.
TEST_F(SceneFileTest, AHeightmapTerrainReadsItsPng) {
    ASSERT_TRUE(
        loadSceneText(scene("Terrain", R"({"heightmap": "terrain/grey16.png", "size": [8, 4, 8]})"))
            .ok());
    auto* t = world().find("A")->getComponent<Terrain>();
    EXPECT_EQ(t->sampleCountX(), 2);
    EXPECT_FLOAT_EQ(t->heightAt(1, 0), 4);
    EXPECT_FLOAT_EQ(t->sampleHeight({4, 0, 4}), 2);
    ASSERT_TRUE(
        loadSceneText(scene("Terrain", R"({"heightmap": "terrain/grey8.png", "size": [8, 4, 8]})"))
            .ok());
    // Fetched again because the second load brings a new "A"; the sample count of 3 below shows
    // that this is the new terrain and not the first.
    t = world().find("A")->getComponent<Terrain>();
    EXPECT_EQ(t->sampleCountZ(), 3);
    EXPECT_NEAR(t->heightAt(1, 1), 4 * 128.0f / 255, 1e-5f);
}

}  // namespace
