// Writes an RGBA raster (top row first) as an 8-bit RGBA PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PngFile {

// False, with the reason in error, when the file cannot be written.
bool Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error);

}  // namespace PngFile
