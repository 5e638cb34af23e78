/*
 * Picks the art that suits a size and turns art into RGBA pixels or SVG text. Both outputs look
 * colours up in the VGA palette and leave transparent pixels undrawn: zero bytes in the one, no
 * rectangle in the other.
 */
#include "IconRaster.h"

#include <cstdio>

namespace IconRaster {

// Takes the widest art that still fits: from widths 16, 32 and 48, size 40 gives 32 and size 8
// falls back to 16. arts must not be empty, and the result refers to one of its elements.
const IconArt::Image& ArtFor(const std::vector<IconArt::Image>& arts, int size) {
  const IconArt::Image* best = nullptr;
  const IconArt::Image* smallest = &arts.front();
  for (const IconArt::Image& art : arts) {
    if (art.width <= size && (best == nullptr || art.width > best->width)) best = &art;
    if (art.width < smallest->width) smallest = &art;
  }
  return best != nullptr ? *best : *smallest;
}

std::vector<uint8_t> ScaleToRgba(const IconArt::Image& art, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Multiplying before dividing keeps the fraction: from 16 to 48 wide, x = 47 gives 47 * 16 /
      // 48 = 15, the last column.
      const uint8_t index = art.At(x * art.width / size, y * art.height / size);
      if (index == IconArt::Transparent) continue;
      const uint32_t colour = IconArt::VgaPalette[index];
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      pixel[0] = static_cast<uint8_t>(colour >> 16);
      pixel[1] = static_cast<uint8_t>(colour >> 8);
      pixel[2] = static_cast<uint8_t>(colour);
      pixel[3] = 0xFF;
    }
  }
  return rgba;
}

std::string Svg(const IconArt::Image& art) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                "shape-rendering=\"crispEdges\">\n",
                art.width, art.height, art.width, art.height);
  std::string svg = buffer;
  for (int y = 0; y < art.height; ++y) {
    int x = 0;
    while (x < art.width) {
      const uint8_t index = art.At(x, y);
      // Joins neighbours of one colour, so a row 1122 becomes two rectangles of width 2 instead of
      // four.
      int end = x + 1;
      while (end < art.width && art.At(end, y) == index) ++end;
      if (index != IconArt::Transparent) {
        std::snprintf(buffer, sizeof buffer, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06X\"/>\n", x,
                      y, end - x, static_cast<unsigned>(IconArt::VgaPalette[index]));
        svg += buffer;
      }
      x = end;
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace IconRaster
