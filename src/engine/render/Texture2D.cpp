/*
 * Holds the picture as one row-by-row array of colours. Painting changes the array at once but
 * leaves the version alone; apply() then marks a whole batch of changes with one step of it.
 */
#include "engine/render/Texture2D.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {
int checkedSide(int v, const char* what) {
    if (v >= 0) return v;
    Log::write("wildshot: Texture2D " + std::string(what) + " " + std::to_string(v) +
               " is negative; made 0");
    return 0;
}
}  // namespace

// The sides are declared before pixels_, so they are already corrected when the array is sized
// from them. Both are widened before multiplying, so the product is not limited to int.
Texture2D::Texture2D(int width, int height)
    : width_(checkedSide(width, "width")),
      height_(checkedSide(height, "height")),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              Color::clear()) {}

void Texture2D::setPixel(int x, int y, Color c) {
    // Rows lie end to end: in a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
    if (inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

Color Texture2D::getPixel(int x, int y) const {
    return inside(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : Color::clear();
}

void Texture2D::setPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::write("wildshot: Texture2D::setPixels got " + std::to_string(pixels.size()) +
                   " colours for a " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " texture (" + std::to_string(pixels_.size()) + "); nothing changed");
        return;
    }
    pixels_ = pixels;
}

void Texture2D::fill(Color c) { pixels_.assign(pixels_.size(), c); }

void Texture2D::apply() {
    ++applyCount_;
    ++version_;
}

}  // namespace engine
