// Layout against hand-worked pixel boxes. The canvas is 800x600 unless a test says
// otherwise; screen pixels have the origin bottom-left.

#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using testing_support::expectRectNear;
using testing_support::kStretch;
using testing_support::Layout;

namespace {

// Pins down where UI elements land in screen pixels, mostly through tables of cases that build an
// element, ask for screenRect() and compare it with a box worked out by hand. Later tests load
// scenes from JSON text instead, and check the resulting fields, the error path of a refused file,
// or the log line for a value that was corrected. The cases of a code-built table share one canvas
// and screen, so a loop sets whatever its expectation depends on. SCOPED_TRACE names the failing
// case. The last test needs no runtime and checks the edge rules of Rect itself.
class RectTransformTest : public testing_support::UiTest {
protected:
    // Searches for a substring, so callers can leave out whatever prefix the logger puts before a
    // message. An empty log gives false.
    bool logged(const std::string& part) const {
        const auto& lines = log().lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

// A box is the parent's size times the anchor span, plus the size. Its pivot sits at the matching
// fraction of the anchor span, moved by the position. For "top-right" the anchors meet at (800,
// 600), the offset puts the pivot at (790, 590), and a pivot of (1, 1) leaves the corner at (690,
// 540).
TEST_F(RectTransformTest, ElementsOnACanvasLandOnTheirHandWorkedPixels) {
    struct Case {
        const char* what;
        Layout layout;
        Rect want;
    };
    // Layout values come in the order anchorMin, anchorMax, pivot, size, position, scale; an empty
    // {} keeps that member's default or zero. "mirrored" has its pivot at (400, 300) and extends
    // left to 300, yet the expected width is +100: screenRect() gives a box with positive sides
    // even under a negative scale.
    const std::vector<Case> cases = {
        // Defaults: a 100x100 box centred on the canvas.
        {"centred", {}, {350, 250, 100, 100}},
        // Pinned to the bottom-left corner, offset inwards.
        {"bottom-left", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}}, {10, 20, 100, 50}},
        // Pinned to the top-right corner, offset inwards by negative amounts.
        {"top-right", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}}, {690, 540, 100, 50}},
        // Stretched over the canvas and shrunk by 20 and 40: 10 and 20 in from each side.
        {"stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {}}, {10, 20, 780, 560}},
        // A bar along the top edge, hanging from its own top.
        {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {}}, {0, 560, 800, 40}},
        // The pivot decides which point of the box sits on the anchor.
        {"corner pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {}},
         {400, 300, 100, 100}},
        // Stretched anchors with a corner pivot: the reference point is the box's corner.
        {"lower half", {{0, 0}, {1, 0.5f}, {0, 0}, {0, 0}, {5, 5}}, {5, 5, 800, 300}},
        // Scaled 2x about its centre: twice the pixels, same centre.
        {"scaled",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {}, {2, 2, 1}},
         {300, 200, 200, 200}},
        // Scaled 2x about its corner: grows away from the corner.
        {"scaled at corner",
         {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10}, {2, 2, 1}},
         {10, 10, 200, 100}},
        // Mirrored in x about a corner pivot: the box flips to the pivot's left.
        {"mirrored",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {}, {-1, 1, 1}},
         {300, 300, 100, 100}},
    };
    Canvas& c = canvas();
    // The elements pile up as siblings on one canvas, so this also requires that siblings leave
    // each other's layout alone.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        expectRectNear(element(k.what, c.transform(), k.layout).screenRect(), k.want);
    }
}

// The same arithmetic with the parent's rectangle in place of the canvas. "inset" is 200 - 20 by
// 100 - 20, so 180x80 around the panel's centre (200, 150), which puts its corner at (110, 110).
TEST_F(RectTransformTest, ChildrenLayOutInsideTheirParentsRect) {
    // A 200x100 panel whose corner sits at (100, 100).
    const Layout panel{{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}};
    Layout bigPanel = panel;
    // The panel's pivot is its corner, so doubling leaves that corner at (100, 100) and the panel
    // covers 400x200 pixels with its centre at (300, 200). The child's offset of 10 becomes 20 and
    // its 20x20 size becomes 40x40: centre (320, 200), corner (300, 180).
    bigPanel.scale = {2, 2, 1};
    struct Case {
        const char* what;
        Layout parent, child;
        Rect want;
    };
    const std::vector<Case> cases = {
        // Stretched over the panel with 10 pixels of margin.
        {"inset", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {}}, {110, 110, 180, 80}},
        // Pinned to the panel's bottom-right corner.
        {"corner", panel, {{1, 0}, {1, 0}, {1, 0}, {50, 50}, {}}, {250, 100, 50, 50}},
        // The panel's scale carries over to the child's offset and size.
        {"scaled parent",
         bigPanel,
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {10, 0}},
         {300, 180, 40, 40}},
        // Fractions of a parent that fills the canvas.
        {"middle quarter",
         kStretch,
         {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {}},
         {200, 150, 400, 300}},
    };
    Canvas& c = canvas();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RectTransform& parent = element(std::string(k.what) + " parent", c.transform(), k.parent);
        expectRectNear(element(k.what, parent, k.child).screenRect(), k.want);
    }
}

// The canvas's reference resolution stays at its default, and the expected boxes rely on that
// being 800x600. At 1600x1200 the factor is 2, so "stretched" is still 780x560 in canvas units and
// covers 1560x1120 pixels.
TEST_F(RectTransformTest, ScaleWithScreenSizeDoublesEverythingAtTwiceTheReference) {
    struct Case {
        const char* what;
        Layout layout;
        Rect atReference, atDouble;
    };
    const std::vector<Case> cases = {
        // Offsets and sizes both double.
        {"bottom-left",
         {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}},
         {10, 20, 100, 50},
         {20, 40, 200, 100}},
        // Margins double; the stretched part follows the screen.
        {"stretched",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {}},
         {10, 20, 780, 560},
         {20, 40, 1560, 1120}},
        // Still centred, twice as big.
        {"centred", {}, {350, 250, 100, 100}, {700, 500, 200, 200}},
    };
    Canvas& c = canvas();
    c.scaleMode = ScaleMode::ScaleWithScreenSize;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RectTransform& e = element(k.what, c.transform(), k.layout);
        // Both sizes are set inside the loop because the previous case leaves the screen at
        // 1600x1200. The same element is measured twice, so a rectangle kept from the first size
        // would fail the second check.
        rt().platform().setScreenSize({800, 600});
        expectRectNear(e.screenRect(), k.atReference);
        rt().platform().setScreenSize({1600, 1200});
        expectRectNear(e.screenRect(), k.atDouble);
    }
}

TEST_F(RectTransformTest, ScaleFactorBlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        const char* what;
        ScaleMode mode;
        Vec2 screen;
        float match;
        float want;
    };
    const std::vector<Case> cases = {
        {"both sides doubled", ScaleMode::ScaleWithScreenSize, {1600, 1200}, 0.5f, 2},
        {"width only, matching width", ScaleMode::ScaleWithScreenSize, {1600, 600}, 0, 2},
        {"width only, matching height", ScaleMode::ScaleWithScreenSize, {1600, 600}, 1, 1},
        // sqrt(2); an average of the ratios would give 1.5.
        {"width only, halfway", ScaleMode::ScaleWithScreenSize, {1600, 600}, 0.5f, 1.41421f},
        // Half as wide, twice as tall: 1; an average of the ratios would give 1.25.
        {"opposite ratios", ScaleMode::ScaleWithScreenSize, {400, 1200}, 0.5f, 1},
        {"constant pixels ignore the screen", ScaleMode::ConstantPixelSize, {1600, 1200}, 0.5f, 1},
    };
    Canvas& c = canvas();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Mode, match and screen are all set for each case, so the shared canvas carries nothing
        // over and cases can be reordered or added freely.
        c.scaleMode = k.mode;
        c.matchWidthOrHeight = k.match;
        rt().platform().setScreenSize(k.screen);
        // The tolerance has to cover the expected square root, written to five decimals, as well
        // as float rounding.
        EXPECT_NEAR(c.scaleFactor(), k.want, 1e-4);
    }
}

// The screen stays at 800x600 while the texture is 512x256, so the two cannot be confused: the
// corner element belongs at (512 - 100, 256 - 50) = (412, 206), whereas the screen would put it at
// (700, 550).
TEST_F(RectTransformTest, CameraTextureCanvasLaysOutOnItsTextureNotTheScreen) {
    Canvas& c = canvas();
    c.renderMode = RenderMode::CameraTexture;
    c.textureSize = {512, 256};
    EXPECT_EQ(c.pixelSize(), Vec2(512, 256));
    RectTransform& fill = element("fill", c.transform(), kStretch);
    RectTransform& corner =
        element("corner", c.transform(), {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {}});
    expectRectNear(fill.screenRect(), {0, 0, 512, 256});
    expectRectNear(corner.screenRect(), {412, 206, 100, 50});
}

// Layout and drawing keep the canvas they find until the hierarchy changes; each change
// below must be seen by the very next question.
TEST_F(RectTransformTest, AnElementFollowsItsCanvasAsTheHierarchyChanges) {
    // The two canvases differ in size on purpose. A stretched element then shows by its rectangle
    // alone which one it is laid out on: 800x600 for the screen, 512x256 for the panel.
    Canvas& screen = canvas("Screen");
    Canvas& panel = canvas("Panel");
    panel.renderMode = RenderMode::CameraTexture;
    panel.textureSize = {512, 256};
    RectTransform& e = element("e", screen.transform(), kStretch);
    auto& image = e.sceneObject().addComponent<engine::ui::Image>();
    using Drawn = std::vector<engine::ui::Graphic*>;
    EXPECT_EQ(image.canvas(), &screen);
    // Asking before the move matters: it gives the canvas a chance to store its list and the
    // element its canvas, so the checks after each change would catch a stale answer.
    EXPECT_EQ(screen.graphicsInDrawOrder(), Drawn{&image});
    expectRectNear(e.screenRect(), {0, 0, 800, 600});

    // The element keeps its stretch anchors and zero offsets relative to the new parent, which is
    // why it is expected to fill the panel exactly rather than hold its old pixels.
    e.setParent(&panel.transform(), false);  // moved to another canvas
    EXPECT_EQ(image.canvas(), &panel);
    EXPECT_EQ(e.canvas(), &panel);
    EXPECT_EQ(screen.graphicsInDrawOrder(), Drawn{});
    EXPECT_EQ(panel.graphicsInDrawOrder(), Drawn{&image});
    expectRectNear(e.screenRect(), {0, 0, 512, 256});
    e.sceneObject().setActive(false);  // switched off and on: drawn only while on
    EXPECT_EQ(panel.graphicsInDrawOrder(), Drawn{});
    e.sceneObject().setActive(true);
    EXPECT_EQ(panel.graphicsInDrawOrder(), Drawn{&image});

    // The nearest canvas wins, and one on the element's own object is nearer than the panel above
    // it. The new canvas has default settings, so the element goes back to the 800x600 screen
    // although its parent is still the 512x256 panel.
    auto& own = e.sceneObject().addComponent<Canvas>();  // a canvas of its own
    EXPECT_EQ(image.canvas(), &own);
    EXPECT_EQ(e.ownCanvas(), &own);
    expectRectNear(e.screenRect(), {0, 0, 800, 600});

    world().destroy(own);  // and gone again
    // A frame runs before the checks, so the test does not demand that destroy() takes effect at
    // once. Afterwards the element must fall back to the panel, not to the canvas it started on.
    step();
    EXPECT_EQ(image.canvas(), &panel);
    EXPECT_EQ(e.ownCanvas(), nullptr);
    expectRectNear(e.screenRect(), {0, 0, 512, 256});
}

// The rectangle is expected unrotated: screenRect() stays 100x50 despite the 30 degree turn, where
// a box drawn around the turned shape would be about 112 wide. Code that needs the turn has to ask
// worldRotationZ() separately.
TEST_F(RectTransformTest, SceneFileSetsRectFieldsAndRotation) {
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [
      {"id": "c", "name": "HUD", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas"}],
       "children": [{"id": "i", "name": "Compass",
         "transform": {"type": "RectTransform", "rotation": [0, 0, 30], "fields": {
           "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 50],
           "anchoredPosition": [10, 20]}},
         "components": [{"type": "Image"}]}]}]})")
                    .ok());
    // transform() hands back the base type. The cast gives null for a plain Transform, so the
    // assertion below also proves that the file's "type" was honoured.
    auto* compass = dynamic_cast<RectTransform*>(&world().find("HUD/Compass")->transform());
    ASSERT_NE(compass, nullptr);
    expectRectNear(compass->screenRect(), {10, 20, 100, 50});
    EXPECT_NEAR(compass->worldRotationZ(), 30, 1e-3);
}

// The path leads from the document's root by key and by zero-based index, so it points at the
// first child of the first object and ends at the offending field. A vector that is too short is
// reported at the field, not at one of its elements.
TEST_F(RectTransformTest, BadLayoutValuesInAFileAreRefusedWithTheirPath) {
    struct Case {
        const char* what;
        const char* fields;  // the child's transform fields
        const char* wantPath;
        const char* wantMessage;
    };
    const std::vector<Case> cases = {
        {"short anchored position", R"({"anchoredPosition": [1]})",
         "/objects/0/children/0/transform/fields/anchoredPosition", "expected [x, y]"},
        {"unknown field", R"({"anchoredPos": [1, 2]})",
         "/objects/0/children/0/transform/fields/anchoredPos", "no field 'anchoredPos'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The case supplies the whole "fields" object with its own braces; the text around it must
        // close exactly what it opens, or the load would fail for bad JSON instead of for the
        // field.
        const std::string scene =
            std::string(R"({"name": "t", "objects": [{"name": "HUD", "transform": {"type": )"
                        R"("RectTransform"}, "components": [{"type": "Canvas"}], "children": [)"
                        R"({"name": "E", "transform": {"type": "RectTransform", "fields": )") +
            k.fields + "}}]}]}";
        DataResult error = loadSceneText(scene);
        ASSERT_FALSE(error.ok());
        EXPECT_EQ(error.error().jsonPath, k.wantPath);
        // The path must match in full, but only part of the message has to, so its wording can
        // grow without breaking the test.
        EXPECT_NE(error.error().message.find(k.wantMessage), std::string::npos)
            << error.error().message;
    }
}

// These values do not stop the load, unlike a wrong type or an unknown field: loading succeeds, a
// line is logged and the value is corrected where the test reads it back. Each case spoils one
// thing only.
TEST_F(RectTransformTest, OutOfRangeUiValuesInAFileAreReportedOnWake) {
    struct Case {
        const char* what;
        const char* canvasFields;
        const char* childComponent;
        bool plainChild;
        const char* wantLine;
    };
    const std::vector<Case> cases = {
        {"match above 1", R"({"matchWidthOrHeight": 2})", R"({"type": "Image"})", false,
         "Canvas on 'HUD': matchWidthOrHeight 2 is outside 0 to 1; clamped"},
        {"zero reference",
         R"({"scaleMode": "ScaleWithScreenSize", "referenceResolution": [0, 600]})",
         R"({"type": "Image"})", false,
         "Canvas on 'HUD': referenceResolution [0, 600] must be above 0 on both axes"},
        {"overfull image", "{}", R"({"type": "Image", "fields": {"fillAmount": 1.5}})", false,
         "Image on 'E': fillAmount 1.5 is outside 0 to 1; clamped"},
        {"zero font", "{}", R"({"type": "Text", "fields": {"fontSize": 0}})", false,
         "Text on 'E': fontSize 0 is below 1; using 1"},
        {"image without rect", "{}", R"({"type": "Image"})", true,
         "Image on 'E' has a plain Transform and will never be drawn or hit"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Leaving the "transform" entry out altogether is what gives the child a plain Transform.
        const char* rectType = k.plainChild ? "" : R"("transform": {"type": "RectTransform"}, )";
        const std::string child = std::string(R"({"name": "E", )") + rectType +
                                  R"("components": [)" + k.childComponent + "]}";
        const std::string scene =
            std::string(R"({"name": "t", "objects": [{"name": "HUD", "transform": {"type": )"
                        R"("RectTransform"}, "components": [{"type": "Canvas", "fields": )") +
            k.canvasFields + "}], \"children\": [" + child + "]}]}";
        ASSERT_TRUE(loadSceneText(scene).ok());
        // The log is not cleared between cases. That works because each case expects a different
        // line, so an earlier one cannot satisfy a later check; a new case needs a distinct
        // message too.
        EXPECT_TRUE(logged(k.wantLine)) << "no log line with: " << k.wantLine;
        // What the backend then draws with is back in range.
        const float match = world().findObjectOfType<Canvas>()->matchWidthOrHeight;
        EXPECT_TRUE(match >= 0 && match <= 1) << match;
        // A case has either an Image or a Text child, so finding neither one here is not a failure
        // in itself; the component check applies to whichever is present.
        if (const Image* image = world().findObjectOfType<Image>()) {
            EXPECT_TRUE(image->fillAmount >= 0 && image->fillAmount <= 1) << image->fillAmount;
        }
        if (const Text* text = world().findObjectOfType<Text>()) {
            EXPECT_GE(text->fontSize, 1);
        }
    }
}

// Good values must arrive in the components unchanged, while a negative radius or width is refused
// during loading. That is stricter than an excessive fillAmount, which is loaded and then clamped.
TEST_F(RectTransformTest, PlatesOutlinesAndShadowsComeFromTheFile) {
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [
      {"name": "HUD", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
       "children": [
         {"name": "Plate", "transform": {"type": "RectTransform"}, "components": [{"type": "Image",
           "fields": {"cornerRadius": 12, "outlineColor": [0, 0, 0, 0.5], "outlineWidth": 2}}]},
         {"name": "Title", "transform": {"type": "RectTransform"}, "components": [{"type": "Text",
           "fields": {"text": "Wildshot", "shadow": true}}]}]}]})")
                    .ok());
    const auto* plate = world().find("HUD/Plate")->getComponent<Image>();
    EXPECT_EQ(plate->cornerRadius, 12);
    EXPECT_EQ(plate->outlineColor, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(plate->outlineWidth, 2);
    EXPECT_TRUE(world().find("HUD/Title")->getComponent<Text>()->shadow);

    struct Case {
        const char* fields;
        const char* wantPath;
    };
    const std::vector<Case> bad = {
        {R"({"cornerRadius": -4})", "/objects/0/children/0/components/0/fields/cornerRadius"},
        {R"({"outlineWidth": -1})", "/objects/0/children/0/components/0/fields/outlineWidth"},
    };
    // Each bad value gets a scene of its own, so the reported path can only be about that field.
    for (const Case& k : bad) {
        SCOPED_TRACE(k.fields);
        const std::string scene =
            std::string(R"({"name": "t", "objects": [{"name": "HUD", "transform": {"type": )"
                        R"("RectTransform"}, "components": [{"type": "Canvas"}], "children": [)"
                        R"({"name": "E", "transform": {"type": "RectTransform"}, "components": )"
                        R"([{"type": "Image", "fields": )") +
            k.fields + "}]}]}]}";
        DataResult error = loadSceneText(scene);
        ASSERT_FALSE(error.ok());
        EXPECT_EQ(error.error().jsonPath, k.wantPath);
        EXPECT_EQ(error.error().message, "must not be negative");
    }
}

// A rectangle includes its left and bottom edges and excludes its right and top ones. The left one
// holds 0 <= x < 100, so x = 100 belongs to the right one alone; were both edges included, a point
// there would be inside two neighbours at once.
TEST(RectTest, ASharedEdgeBelongsToOneRectOnly) {
    const Rect left{0, 0, 100, 50};
    const Rect right{100, 0, 100, 50};
    struct Case {
        const char* what;
        Vec2 p;
        bool inLeft, inRight;
    };
    const std::vector<Case> cases = {
        {"on the shared edge", {100, 10}, false, true},
        {"left's near corner", {0, 0}, true, false},
        {"just inside left", {99.99f, 49.99f}, true, false},
        {"on the top edge", {50, 50}, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(left.contains(k.p), k.inLeft);
        EXPECT_EQ(right.contains(k.p), k.inRight);
    }
    // overlaps() follows the same rule: one rectangle ends at x = 100 exactly where the other
    // begins, so they share no area.
    EXPECT_FALSE(left.overlaps(right)) << "touching is not overlapping";
}

}  // namespace
