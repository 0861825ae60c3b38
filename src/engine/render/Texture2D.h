#pragma once
// A picture the game paints in code (the map, the crosshair, the scope reticle) and
// the backend uploads. Headless, it is only pixels and counters; tests read them.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    // Every pixel starts clear (0, 0, 0, 0). A negative size is logged and made 0.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;

    // Pixel (0, 0) is the bottom-left corner, as on screen. Out-of-range coordinates
    // are ignored by setPixel and read as Color::clear() by getPixel: painting code
    // may run a brush over the edge without checking every pixel.
    void setPixel(int x, int y, Color c);
    Color getPixel(int x, int y) const;
    // Rows from the bottom, width() * height() colours; another count is logged and ignored.
    void setPixels(const std::vector<Color>& pixels);
    const std::vector<Color>& pixels() const { return pixels_; }
    void fill(Color c);

    // Changes reach the screen only after apply(): each call counts and bumps the
    // version the backend compares with what it uploaded last.
    void apply();
    int applyCount() const { return applyCount_; }
    std::uint64_t version() const { return version_; }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
    int applyCount_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace engine
