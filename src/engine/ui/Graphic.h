#pragma once
// Base of everything a canvas draws (images, texts). Graphics are also what the
// pointer hits: a press lands on the topmost graphic under it that is a raycast target.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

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

private:
    // Asked for every graphic on every pointer test and draw: found again only when
    // the world's hierarchy has changed.
    mutable Ref<Canvas> canvas_;
    mutable std::uint64_t canvasVersion_ = 0;
};

}  // namespace engine::ui
