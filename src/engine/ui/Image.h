#pragma once
// A coloured rectangle or a sprite: panels, crosshairs, health bar fills.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// Filled images show only fillAmount of themselves (a reload ring, a fuel gauge).
enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
    // Sprite name; empty draws the plain colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    // 0 to 1; scene values outside are reported and clamped on awake.
    float fillAmount = 1;
    // Draw the sprite at its own aspect ratio inside the rect instead of stretching it.
    bool preserveAspect = false;
    // Rounds the corners of the plate, canvas units (scaled with the canvas); 0 is square.
    float cornerRadius = 0;
    // A line along the inside of the edge, canvas units wide; 0 draws none.
    Color outlineColor = Color::white();
    float outlineWidth = 0;

    void awake() override;

    static void reflect(Reflector<Image>& r);
};

}  // namespace engine::ui
