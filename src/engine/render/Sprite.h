#pragma once
// A piece of a texture drawn as a flat image (HUD icons, the compass rose).

#include <memory>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite {
public:
    // rect is in texture pixels from the bottom-left; pivot is the sprite's own origin
    // as a fraction of the rect, (0.5, 0.5) its centre. A rect reaching past the
    // texture is logged and cut to it; no texture gives null (logged), as there would
    // be nothing to draw.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f});

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }

private:
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_;
};

}  // namespace engine
