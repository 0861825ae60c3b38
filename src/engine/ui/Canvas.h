#pragma once
// A surface UI elements are drawn on: the screen, or a texture a camera shows (the
// helicopter's cockpit displays). Its own RectTransform always covers the surface;
// the elements below it lay out in canvas units, which the scale factor turns into pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class World;
}  // namespace engine

namespace engine::ui {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, CameraTexture };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public engine::Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The surface size the layout was made for (ScaleWithScreenSize).
    Vec2 referenceResolution{800, 600};
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    // 0 scales with the width, 1 with the height, between blends the two.
    float matchWidthOrHeight = 0.5f;
    // Higher orders draw later, so on top; equal orders keep creation order.
    int sortingOrder = 0;
    // CameraTexture: the target texture's size in pixels.
    Vec2 textureSize{512, 512};
    // CameraTexture: the camera whose target texture this canvas fills. The render module
    // resolves the name; the UI only lays out against textureSize.
    std::string cameraName;
    // Objects in front of this canvas: while any of them is shown, the canvas is neither
    // drawn nor hit (a panel left open under others, which would show through them).
    std::vector<Ref<SceneObject>> hiddenWhileShown;
    // While shown, only this canvas's controls take keyboard and gamepad focus and the
    // pointer is not kept captured (a full-screen ad, a confirmation). Overlays only.
    bool modal = false;

    // Pixels per canvas unit: 1 for ConstantPixelSize; for ScaleWithScreenSize the width
    // and height ratios to the reference resolution, blended in log space.
    float scaleFactor() const;
    // The surface in pixels: the screen for overlays, textureSize for CameraTexture.
    Vec2 pixelSize() const;
    // Active, enabled, and none of hiddenWhileShown is shown: drawn and hit.
    bool shown() const;
    // The object's transform, or null when it is a plain Transform (reported on awake).
    RectTransform* rectTransform() const;

    // The active, enabled graphics drawn on this canvas, bottom first: hierarchy order,
    // parents before children, later siblings on top. Graphics of a canvas nested below
    // belong to that canvas, not this one.
    std::vector<Graphic*> graphicsInDrawOrder() const;

    void awake() override;

    static void reflect(Reflector<Canvas>& r);

private:
    // Every graphic below the canvas in draw order, active or not, found again only when
    // the world's hierarchy has changed (which a destroyed graphic changes before it is
    // freed, so no pointer here is read after its graphic is gone).
    mutable std::vector<Graphic*> graphicsBelow_;
    mutable std::uint64_t graphicsVersion_ = 0;
};

// Shown canvases of the world, bottom first: by sortingOrder, then creation.
std::vector<Canvas*> canvasesInDrawOrder(const World& world);

}  // namespace engine::ui
