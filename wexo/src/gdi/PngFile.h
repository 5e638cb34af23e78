// Reading PNG files (libpng) into the rows a 24-bit bitmap gives: bottom row
// first, blue, green, red, each row padded to 4 bytes. Palette, grey, 16-bit
// and interlaced files are converted; an alpha channel (or a transparent
// colour) is composited over black, so a fully transparent pixel is black and
// an opaque one keeps its colour.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gdi/BmpFile.h"
#include "gdi/ImageLimits.h"

namespace wexo::png {

// Reads a PNG stream from its current position (its signature). Fills header
// as a 24-bit bottom-up bitmap and, with rows24 given, decodes the pixels.
// False with an English reason when the file is refused.
bool ReadStream(FILE* file, const ImageLimits& limits, bmp::BmpHeader& header, std::vector<uint8_t>* rows24,
                std::string& reason);

}  // namespace wexo::png
