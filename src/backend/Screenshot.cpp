/*
 * Copies the framebuffer currently bound for reading into memory, turns it upright, makes it
 * opaque and writes it as a PNG; needs a current OpenGL context.
 */
#include "backend/Screenshot.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace backend {

bool writeScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
    // Must come before the casts below, which would turn a negative size into a huge unsigned one.
    if (width <= 0 || height <= 0) {
        error = "the window has no size";
        return false;
    }
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // This pack setting outlasts the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's first row is the bottom one; a PNG starts at the top.
    std::vector<unsigned char> tmp(row);
    // Swaps rows from the outside in: with height 5, rows 0 and 1 trade with 4 and 3, and the
    // middle row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = pixels.data() + row * static_cast<std::size_t>(y);
        unsigned char* b = pixels.data() + row * static_cast<std::size_t>(height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The window's alpha is whatever blending left; a screenshot is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // The writer returns 0 on failure; error is left untouched on success.
    if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), static_cast<int>(row))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace backend
