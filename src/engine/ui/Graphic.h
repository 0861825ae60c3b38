#pragma once
// Base of everything a canvas draws (images, texts). Graphics are also what the
// pointer hits: a press lands on the topmost graphic under it that is a raycast target.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public engine::Component {
public:
    Color color = Color::white();
    // False lets the pointer pass through (decorative HUD parts that must not eat clicks).
    bool raycastTarget = true;

    // Null when the object has a plain Transform; such a graphic is never drawn or hit.
    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it; null outside any canvas.
    Canvas* canvas() const;

    void awake() override;

    static void reflect(Reflector<Graphic>& r);

protected:
    // Only images and texts exist; a bare Graphic has nothing to draw.
    Graphic() = default;
};

}  // namespace engine::ui
