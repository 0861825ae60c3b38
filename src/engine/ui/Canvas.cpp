/*
 * Works out how large a canvas is, how much its content is scaled, whether it is shown and which
 * graphics it draws in what order. The pixel size comes from the platform's screen or the canvas's
 * own texture size, and the scale is derived from it. On awake, bad settings are logged, and an
 * out-of-range match value is also clamped. Graphics are gathered from the hierarchy and cached
 * until the world's hierarchy version changes, while canvases themselves are filtered and sorted
 * afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The unnamed parameter only selects the overload by type. The table is static because the
// returned span points into it.
std::span<const EnumName<RenderMode>> enumNames(RenderMode) {
    static const EnumName<RenderMode> names[] = {
        {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
        {"CameraTexture", RenderMode::CameraTexture}};
    return names;
}

std::span<const EnumName<ScaleMode>> enumNames(ScaleMode) {
    static const EnumName<ScaleMode> names[] = {
        {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
    return names;
}

namespace {

// A NaN on either axis also fails, since comparisons with NaN are false.
bool positive(Vec2 v) { return v.x > 0 && v.y > 0; }

std::string vecText(Vec2 v) { return "[" + formatGeneral(v.x) + ", " + formatGeneral(v.y) + "]"; }

}  // namespace

// With a reference of 800x600 and a surface of 1600x600 the logarithms are 1 and 0. A match of 0
// follows the width and gives 2, a match of 1 follows the height and gives 1, and 0.5 gives 2 to
// the power 0.5, about 1.41.
float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return 1;
    const Vec2 surface = pixelSize();
    // A minimised window or a bad reference (reported on awake) has no ratio to scale by.
    if (!positive(surface) || !positive(referenceResolution)) return 1;
    // Blending the logarithms keeps the scale fair: halving one side and doubling the
    // other comes out at 1, where a plain average of the ratios would give 1.25.
    const float logW = std::log2(surface.x / referenceResolution.x);
    const float logH = std::log2(surface.y / referenceResolution.y);
    return std::exp2(math::lerp(logW, logH, matchWidthOrHeight));
}

// Without a platform the size is zero, which scaleFactor turns into a scale of 1.
Vec2 Canvas::pixelSize() const {
    if (renderMode == RenderMode::CameraTexture) return textureSize;
    const Platform* platform = Platform::current();
    return platform ? platform->screenSize() : Vec2::zero();
}

bool Canvas::shown() const {
    if (!isActiveAndEnabled()) return false;
    // One active object in the list is enough to hide the canvas; empty references are skipped.
    for (const Ref<SceneObject>& o : hiddenWhileShown)
        if (o && o->activeInHierarchy()) return false;
    return true;
}

// Callers must allow for null, which awake reports as an object with a plain Transform.
RectTransform* Canvas::rectTransform() const {
    return engine::detail::componentAs<RectTransform>(&transform());
}

std::vector<Graphic*> Canvas::graphicsInDrawOrder() const {
    const std::uint64_t now = world().hierarchyVersion();
    // The cached pointers are reused only while the version matches, so this relies on the version
    // changing whenever graphics below are added, removed or moved.
    if (graphicsVersion_ != now) {
        graphicsBelow_ = sceneObject().getComponentsInChildren<Graphic>(true);
        graphicsVersion_ = now;
    }
    // Depth first with the inactive left in: skipping them now keeps the order a walk
    // of the active objects alone would give.
    std::vector<Graphic*> out;
    // Enabled and active states are checked on each call rather than cached. The canvas test
    // leaves out graphics that sit below this object but belong to another canvas.
    for (Graphic* g : graphicsBelow_)
        if (g->enabled() && g->sceneObject().activeInHierarchy() && g->canvas() == this)
            out.push_back(g);
    return out;
}

void Canvas::awake() {
    const std::string who = "wildshot: Canvas on '" + sceneObject().name() + "': ";
    if (!rectTransform())
        Log::write(who +
                   "its object has a plain Transform; give it \"transform\": {\"type\": "
                   "\"RectTransform\"} so its elements can lay out on it");
    if (scaleMode == ScaleMode::ScaleWithScreenSize && !positive(referenceResolution))
        Log::write(who + "referenceResolution " + vecText(referenceResolution) +
                   " must be above 0 on both axes; drawing at scale 1");
    // Written as a negated range test so that NaN is reported too; a plain "below 0 or above 1"
    // would let it through.
    if (!(matchWidthOrHeight >= 0 && matchWidthOrHeight <= 1)) {
        Log::write(who + "matchWidthOrHeight " + formatGeneral(matchWidthOrHeight) +
                   " is outside 0 to 1; clamped");
        matchWidthOrHeight = math::clamp01(matchWidthOrHeight);
    }
    // The size is read only in this mode, so a bad value is not reported for an overlay canvas.
    if (renderMode == RenderMode::CameraTexture && !positive(textureSize))
        Log::write(who + "textureSize " + vecText(textureSize) + " must be above 0 on both axes");
}

void Canvas::reflect(Reflector<Canvas>& r) {
    r.field("renderMode", &Canvas::renderMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("scaleMode", &Canvas::scaleMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("textureSize", &Canvas::textureSize)
        .field("cameraName", &Canvas::cameraName)
        .field("modal", &Canvas::modal)
        .field("hiddenWhileShown", &Canvas::hiddenWhileShown);
}

std::vector<Canvas*> canvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.findObjectsOfType<Canvas>())
        if (c->shown()) out.push_back(c);
    // Higher sortingOrder comes later in the list. Stability keeps ties in the order they were
    // found: orders 5, 0, 5 become 0, then the first 5, then the second.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

}  // namespace engine::ui
