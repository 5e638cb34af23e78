// Reading Windows bitmap files: header validation and the 24-bit pixel rows.
// Only what texture loading needs: uncompressed files, any bit count in the
// header (so callers can name it), 24-bit pixels delivered bottom-up as BGR
// rows padded to 4 bytes. Nothing here reads past the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "gdi/ImageLimits.h"

namespace wexo::bmp {

enum class BmpStatus {
  Ok,
  Unreadable,         // cannot be opened or read
  NotBitmap,          // no "BM" signature or an unknown header form
  BadHeader,          // planes, bit count or pixel offset out of range
  BadDimensions,      // zero or negative width, zero height
  TooLarge,           // a side or the pixel block above the caller's limits
  Compressed,         // RLE, JPEG, PNG or another packed form
  Truncated,          // the file ends before the pixel block does
};

struct BmpHeader {
  int32_t width = 0;
  int32_t height = 0;  // always positive; topDown tells the stored order
  bool topDown = false;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint64_t pixelOffset = 0;
  uint64_t rowBytes = 0;  // one stored row, padded to 4 bytes
  uint64_t fileSize = 0;
};

// The bytes of a file's headers; available may be less than the whole file.
// fileSize is the whole file's length, against which the pixel block is checked.
BmpStatus ParseHeader(const uint8_t* bytes, size_t available, uint64_t fileSize, const ImageLimits& limits,
                      BmpHeader& header);

// Validates the headers of a bitmap stream read from its start, fileSize bytes
// long. With rows24 given and a 24-bit file, also reads its pixels into
// rows24, bottom row first.
BmpStatus ReadStream(FILE* file, uint64_t fileSize, const ImageLimits& limits, BmpHeader& header,
                     std::vector<uint8_t>* rows24);

}  // namespace wexo::bmp
