/*
 * Checks a PNG as a height map and loads it as 16-bit samples. heightmapProblem returns a phrase
 * for the first test that fails; loadHeightmap runs that check before anything else, so a coloured
 * or oversized file is refused before its pixels are decoded.
 */
#include "engine/physics/HeightmapFile.h"

#include <cstdio>
#include <memory>

#include "engine/core/Format.h"

// stb_image is compiled here alone, with internal linkage, PNG only.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine::physics_detail {

std::string heightmapProblem(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.string().c_str(), &w, &h, &channels)) return "is not a PNG image";
    // stb_image counts alpha as a channel, so grey with alpha reports 2 and is refused as well.
    if (channels != 1)
        return "is not a grey PNG (it has " + formatInt(channels) +
               " colour channels; a height map has 1)";
    if (w < 2 || h < 2)
        return "is " + formatInt(w) + " x " + formatInt(h) +
               " pixels; a height map needs at least 2 x 2";
    if (w > kMaxHeightmapSide || h > kMaxHeightmapSide)
        return "is " + formatInt(w) + " x " + formatInt(h) +
               " pixels; a height map may be at most " + formatInt(kMaxHeightmapSide) +
               " on a side";
    return "";
}

bool loadHeightmap(const std::filesystem::path& file, HeightmapImage& out, std::string& whyNot) {
    whyNot = heightmapProblem(file);
    if (!whyNot.empty()) return false;
    int w = 0, h = 0, channels = 0;
    // The buffer belongs to stb_image and must go back through stbi_image_free; the deleter does
    // so on each way out, even if assign throws. The final 1 asks for one channel, which makes the
    // buffer exactly w * h samples.
    std::unique_ptr<stbi_us, void (*)(void*)> pixels(
        stbi_load_16(file.string().c_str(), &w, &h, &channels, 1), stbi_image_free);
    // A sound header does not promise sound pixel data: a truncated file can pass the check and
    // fail here.
    if (!pixels) {
        whyNot = std::string("could not be read: ") + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.samples.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h);
    return true;
}

}  // namespace engine::physics_detail
