/*
 * Checks the world bounds a MeshRenderer reports for its shape and pose, and how its fields are
 * read from scene text. The bounds cases build a parent and child in code and compare centre and
 * extents. The loading cases pass JSON to loadSceneText and look at one of three outcomes: the
 * fields set, an error that refuses the scene, or a log line about a scene that loads all the
 * same.
 */
#include <cmath>
#include <vector>

#include "engine/render/RenderTestSupport.h"

namespace {

using engine::MeshRenderer;
using engine::MeshShape;
using engine::Vec3;
using testing_support::RenderTest;

class MeshRendererTest : public RenderTest {};

TEST_F(MeshRendererTest, WorldBoundsFollowShapePoseAndScale) {
    // A unit box has its corner at (0.5, 0.5) in x-z, 0.707 from the centre. Turned by 45 degrees,
    // that corner points along an axis and sets the extent there.
    const float diag = std::sqrt(0.5f);  // half of a unit box's diagonal in x-z
    struct Case {
        const char* why;
        MeshShape shape;
        Vec3 position, euler, scale;
        Vec3 parentScale;
        // Half sizes, measured along the world axes from the centre.
        Vec3 extents;
    };
    // In the quarter turn, scale 2 along x gives local half sizes of (1, 0.5, 0.5), and turning by
    // 90 degrees about y carries the long side over to z: (0.5, 0.5, 1). In the mirrored case the
    // scale of -2 must count as 2, since a negative extent would turn the box inside out.
    const std::vector<Case> cases = {
        {"a unit box at its object's position",
         MeshShape::Box,
         {1, 2, 3},
         {},
         {1, 1, 1},
         {1, 1, 1},
         {0.5f, 0.5f, 0.5f}},
        {"scale stretches along local axes",
         MeshShape::Box,
         {},
         {},
         {2, 1, 1},
         {1, 1, 1},
         {1, 0.5f, 0.5f}},
        {"a quarter turn swaps x and z",
         MeshShape::Box,
         {},
         {0, 90, 0},
         {2, 1, 1},
         {1, 1, 1},
         {0.5f, 0.5f, 1}},
        {"an eighth turn reaches out to the corners",
         MeshShape::Box,
         {},
         {0, 45, 0},
         {1, 1, 1},
         {1, 1, 1},
         {diag, 0.5f, diag}},
        {"a parent's scale counts", MeshShape::Sphere, {}, {}, {1, 1, 1}, {2, 2, 2}, {1, 1, 1}},
        {"a capsule stands two tall",
         MeshShape::Capsule,
         {},
         {},
         {1, 1, 1},
         {1, 1, 1},
         {0.5f, 1, 0.5f}},
        {"a plane is a flat ten-metre tile",
         MeshShape::Plane,
         {},
         {},
         {1, 1, 1},
         {1, 1, 1},
         {5, 0, 5}},
        {"a mirrored scale still has a positive size",
         MeshShape::Box,
         {},
         {},
         {-2, 1, 1},
         {1, 1, 1},
         {1, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        engine::SceneObject& parent = world().createObject("parent");
        parent.transform().setLocalScale(c.parentScale);
        // The child hangs under the scaled parent, so its size is the product of both scales: a
        // sphere of half size 0.5 under a parent of scale 2 reaches 1.
        engine::SceneObject& o = world().createObject("thing", &parent.transform());
        o.transform().setLocalScale(c.scale);
        o.transform().setEulerAngles(c.euler);
        o.transform().setPosition(c.position);
        auto& r = o.addComponent<MeshRenderer>();
        r.shape = c.shape;
        const engine::Bounds b = r.worldBounds();
        // Compared with a tolerance, because the turned cases go through sines and cosines that do
        // not give exact values.
        EXPECT_NEAR(b.center.x, c.position.x, 1e-5f);
        EXPECT_NEAR(b.center.y, c.position.y, 1e-5f);
        EXPECT_NEAR(b.center.z, c.position.z, 1e-5f);
        EXPECT_NEAR(b.extents.x, c.extents.x, 1e-5f);
        EXPECT_NEAR(b.extents.y, c.extents.y, 1e-5f);
        EXPECT_NEAR(b.extents.z, c.extents.z, 1e-5f);
        world().clearScene();
    }
}

// Three colour numbers are enough: alpha is then 1. The log must stay empty because shape Mesh and
// a mesh name belong together.
TEST_F(MeshRendererTest, SceneFileSetsEveryField) {
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [{"id": "a", "name": "Jeep",
        "components": [{"type": "MeshRenderer", "fields": {"shape": "Mesh", "mesh": "jeep",
        "color": [0.2, 0.4, 0.6], "castShadows": false}}]}]})")
                    .ok());
    auto* r = world().findObjectOfType<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->shape, MeshShape::Mesh);
    EXPECT_EQ(r->mesh, "jeep");
    EXPECT_EQ(r->color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_FALSE(r->castShadows);
    EXPECT_TRUE(log().lines().empty());
}

// Naming a known shape such as Capsule beside the bad value tells whoever edits the scene what may
// be written there, and the JSON path points to the field.
TEST_F(MeshRendererTest, UnknownShapeInASceneIsAnErrorListingTheShapes) {
    auto error = loadSceneText(R"({"name": "t", "objects": [{"id": "a", "name": "A",
        "components": [{"type": "MeshRenderer", "fields": {"shape": "Cube"}}]}]})");
    ASSERT_FALSE(error.ok());
    EXPECT_NE(error.text().find("Cube"), std::string::npos) << error.text();
    EXPECT_NE(error.text().find("Capsule"), std::string::npos) << error.text();
    EXPECT_NE(error.error().jsonPath.find("shape"), std::string::npos) << error.error().jsonPath;
}

// A mismatch does not refuse the scene: loading succeeds, and one log line names both the problem
// and the object.
TEST_F(MeshRendererTest, MeshNameAndShapeThatDisagreeAreReported) {
    struct Case {
        const char* why;
        const char* fields;
        const char* mention;  // empty: nothing to report
    };
    const std::vector<Case> cases = {
        {"a name without shape Mesh would draw a box", R"({"mesh": "lion"})", "lion"},
        {"shape Mesh without a name draws nothing", R"({"shape": "Mesh"})", "no mesh name"},
        {"a plain primitive is fine", R"({"shape": "Sphere"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The log keeps growing over the cases, so the count taken before the load marks where
        // this case's lines begin.
        const auto before = log().lines().size();
        ASSERT_TRUE(loadSceneText(std::string(R"({"name": "t", "objects": [{"id": "a",
            "name": "Lion", "components": [{"type": "MeshRenderer", "fields": )") +
                                  c.fields + "}]}]}")
                        .ok());
        const std::vector<std::string> added(log().lines().begin() + before, log().lines().end());
        // An empty mention means that the case must add no line at all, not merely a different
        // one.
        if (std::string(c.mention).empty()) {
            EXPECT_TRUE(added.empty());
        } else {
            ASSERT_EQ(added.size(), 1u);
            EXPECT_NE(added[0].find(c.mention), std::string::npos) << added[0];
            EXPECT_NE(added[0].find("'Lion'"), std::string::npos) << added[0];
        }
    }
}

}  // namespace
