// Opening an image file without blocking on what is not a file, telling its
// format by its first bytes, and reading it with the decoder for that format
// into the bitmap LoadImageW hands out (24-bit bottom-up BGR rows for PNG and
// JPEG; BMP files keep their own header, see BmpFile.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/BmpFile.h"
#include "gdi/ImageLimits.h"
#include "wexo/bitmap.h"

namespace wexo {

struct ImageReadResult {
  int error = CBITMAP_ERROR_NONE;  // a CBITMAP_ERROR_* code
  int format = CBITMAP_FORMAT_NONE;
  std::string reason;       // English, without the path, when error is set
  bmp::BmpHeader header;    // what GetDIBits describes
  std::vector<uint8_t> rows;  // bottom-up 24-bit rows when asked for and the image has them
};

// The format named by a file's first bytes (at least 12 for every signature).
int DetectImageFormat(const uint8_t* bytes, size_t count);

// Reads the image at path (UTF-8). With withPixels false only the headers are
// checked (for PNG and JPEG the compressed data is not decoded then).
ImageReadResult ReadImageFile(const std::string& path, const ImageLimits& limits, bool withPixels);

}  // namespace wexo
