// Writes 8-bit RGB or RGBA pixels (rows top first, no padding) as a PNG file:
// vistrel-render's frames and the desktop icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PngFile {

enum class Channels { Rgb = 3, Rgba = 4 };

// False, with the reason in error, when the file cannot be written.
bool Write(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height, Channels channels,
           std::string& error);

}  // namespace PngFile
