#pragma once
// The transform of a UI element: a rectangle anchored to its parent's rectangle.
// Layout is in canvas units; screenRect() turns that into pixels on the canvas's
// surface (the screen, or the texture of a CameraTexture canvas).

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class Canvas;

class RectTransform : public engine::Transform {
public:
    // Corners of the anchor box as fractions of the parent's rect; equal anchors pin a
    // point, spread anchors stretch the element with the parent.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // The point the element is placed, scaled and turned by, as a fraction of its own rect.
    Vec2 pivot{0.5f, 0.5f};
    // Size beyond what the anchor box gives: the plain size when the anchors meet.
    Vec2 sizeDelta{100, 100};

    // The pivot's offset from the anchor reference point: the local position's x and y.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // The element's rectangle in its own units, relative to its pivot. On a Canvas's own
    // object it is the whole surface, whatever the fields say.
    Rect rect() const;
    // Where the element lands on its surface, in pixels with the origin bottom-left, after
    // the local scales up the chain and the canvas scale. Rotation is left out.
    Rect screenRect() const;
    // The summed turn about the view axis in degrees, for the backend to draw with.
    float worldRotationZ() const;

    // The rect anchoring works against: the parent's rect, or the screen in pixels when
    // the parent is not a RectTransform.
    Rect parentRect() const;
    // The nearest canvas on this object or above it; null outside any canvas.
    Canvas* canvas() const;

    // The canvas on this very object, if any.
    Canvas* ownCanvas() const;

    static void reflect(Reflector<RectTransform>& r);

private:
    // Layout asks for these at every level of every element each frame: found again
    // only when the world's hierarchy has changed.
    void refreshCanvases() const;
    mutable Ref<Canvas> ownCanvas_;
    mutable Ref<Canvas> canvas_;
    mutable std::uint64_t canvasVersion_ = 0;
};

}  // namespace engine::ui
