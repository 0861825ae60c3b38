#pragma once
// Private to engine/physics: reading terrain height maps (grey PNG files).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::physics_detail {

constexpr int kMaxHeightmapSide = 4097;

struct HeightmapImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> samples;  // row by row from the top; 8-bit files scaled to 16 bits
};

// What is wrong with the file as a height map ("is not a PNG image", ...), or ""
// for a grey 8- or 16-bit PNG of 2 x 2 to 4097 x 4097 pixels. Reads the header only.
std::string heightmapProblem(const std::filesystem::path& file);
bool loadHeightmap(const std::filesystem::path& file, HeightmapImage& out, std::string& whyNot);

}  // namespace engine::physics_detail
