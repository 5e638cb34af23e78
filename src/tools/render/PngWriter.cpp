/*
 * Flips a bottom-up RGBA frame into top-down RGB rows and hands them to PngFile::Write, whose
 * result and error it passes on.
 */
#include "tools/render/PngWriter.h"

#include <cstring>

#include "PngFile.h"

namespace RenderTool {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgbaBottomUp, int32_t width, int32_t height,
              std::string& error) {
  if (width <= 0 || height <= 0 || rgbaBottomUp.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no image to write";
    return false;
  }
  // PNG rows run top-down; GL's run bottom-up. Alpha is dropped: the frame is opaque.
  const size_t columns = static_cast<size_t>(width);
  std::vector<uint8_t> rgb(columns * static_cast<size_t>(height) * 3);
  for (int32_t y = 0; y < height; ++y) {
    // With height 600, target row 0 copies source row 599 and row 599 copies row 0; source pixels
    // are 4 bytes apart, target pixels 3.
    const uint8_t* source = rgbaBottomUp.data() + static_cast<size_t>(height - 1 - y) * columns * 4;
    uint8_t* target = rgb.data() + static_cast<size_t>(y) * columns * 3;
    for (size_t x = 0; x < columns; ++x) std::memcpy(target + x * 3, source + x * 4, 3);
  }
  return PngFile::Write(path, rgb, width, height, PngFile::Channels::Rgb, error);
}

}  // namespace RenderTool
