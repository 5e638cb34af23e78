// Writes an RGBA frame buffer (bottom row first) as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace RenderTool {

// False, with the reason in error, when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgbaBottomUp, int32_t width, int32_t height,
              std::string& error);

}  // namespace RenderTool
