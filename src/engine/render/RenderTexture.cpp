/*
 * Corrects each side on its own while the texture is built, so a 0 by 256 request becomes 1 by
 * 256.
 */
#include "engine/render/RenderTexture.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {
int atLeastOne(int v, const char* what) {
    if (v >= 1) return v;
    Log::write("wildshot: RenderTexture " + std::string(what) + " " + std::to_string(v) +
               " is below 1; made 1");
    return 1;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : width_(atLeastOne(width, "width")), height_(atLeastOne(height, "height")) {}

}  // namespace engine
