#pragma once
// An off-screen picture a camera draws into (the scope view, the minimap). The backend
// owns the pixels; here it is the size and a version that rises with every drawing.

#include <cstdint>

namespace engine {

class RenderTexture {
public:
    // A side below 1 is logged and made 1, as a camera cannot draw into nothing.
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // The backend calls this after drawing into the texture, so that users of its
    // pixels know they changed.
    void markDrawn() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    int width_;
    int height_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
