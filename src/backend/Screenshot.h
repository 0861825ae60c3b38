#pragma once
// The picture on screen as a PNG file.

#include <filesystem>
#include <string>

namespace backend {

// Reads the bound framebuffer (width x height, as drawn so far) and writes it to file.
// False with the reason when the file cannot be written.
bool writeScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace backend
