/*
 * Builds sprites whose rect lies within their texture, so code that reads a sprite need not check
 * its edges again.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
std::string describe(Rect r) {
    return "(" + formatGeneral(r.x) + ", " + formatGeneral(r.y) + ", " + formatGeneral(r.width) +
           ", " + formatGeneral(r.height) + ")";
}
}  // namespace

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot) {
    if (!texture) {
        Log::write("wildshot: Sprite::create needs a texture; no sprite made");
        return nullptr;
    }
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    Rect cut;
    cut.x = std::clamp(rect.x, 0.0f, w);
    cut.y = std::clamp(rect.y, 0.0f, h);
    // The far edge comes from the asked rect, not the cut corner: on a 64 wide texture, x -10 with
    // width 30 ends at 20, giving x 0 and width 20. A rect wholly outside keeps a width or height
    // of 0.
    cut.width = std::clamp(rect.x + rect.width, cut.x, w) - cut.x;
    cut.height = std::clamp(rect.y + rect.height, cut.y, h) - cut.y;
    if (!(cut == rect))
        Log::write("wildshot: sprite rect " + describe(rect) + " reaches past its " +
                   std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                   " texture; cut to " + describe(cut));
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), cut, pivot));
}

}  // namespace engine
