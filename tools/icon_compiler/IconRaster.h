// Desktop icons from the pixel art: a square RGBA raster of any size, scaled
// with nearest neighbour so the art's pixels stay sharp, and the same art as
// an SVG of rectangles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IconArt.h"

namespace IconRaster {

// The art to scale to a size: the largest one not bigger than size, else the smallest.
const IconArt::Image& ArtFor(const std::vector<IconArt::Image>& arts, int size);

// size x size pixels, 4 bytes each (R, G, B, A), top row first; transparent art pixels are 0, 0, 0, 0.
std::vector<uint8_t> ScaleToRgba(const IconArt::Image& art, int size);

// One <rect> per horizontal run of one colour, on a viewBox of the art's own size.
std::string Svg(const IconArt::Image& art);

}  // namespace IconRaster
