// Reading JPEG files (libjpeg-turbo) into the rows a 24-bit bitmap gives:
// bottom row first, blue, green, red, each row padded to 4 bytes. Grey and
// colour (YCbCr, RGB) files load, baseline or progressive; CMYK and YCCK files
// are refused, and so is a file whose data ends before its last row. Other
// damage the library repairs (as browsers show such files) is let through.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gdi/BmpFile.h"
#include "gdi/ImageLimits.h"

namespace wexo::jpeg {

// Reads a JPEG stream from its current position (its SOI marker). Fills header
// as a 24-bit bottom-up bitmap and, with rows24 given, decodes the pixels.
// False with an English reason when the file is refused.
bool ReadStream(FILE* file, const ImageLimits& limits, bmp::BmpHeader& header, std::vector<uint8_t>* rows24,
                std::string& reason);

}  // namespace wexo::jpeg
