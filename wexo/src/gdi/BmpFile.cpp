/*
 * Checks BMP headers and reads 24-bit pixels into rows ordered from the bottom up. ReadStream
 * takes the start of the file in one read and hands it to ParseHeader, which judges the fields;
 * pixels follow only if the caller wants them and the file has 24 bits a pixel. Both work on local
 * copies and fill the caller's header only on Ok. The stream must stand at the beginning of the
 * file, since nothing seeks there first.
 */
#include "gdi/BmpFile.h"

#include <cstring>

namespace wexo::bmp {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kLargestInfoHeader = 124;  // BITMAPV5HEADER
constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Built byte by byte, so neither the host's byte order nor alignment matters. The casts come first
// because shifting a promoted int by 24 could reach its sign bit.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

bool IsKnownInfoHeaderSize(uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

bool IsKnownBitCount(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool ReadExactly(FILE* file, uint8_t* into, size_t count) { return std::fread(into, 1, count, file) == count; }

}  // namespace

BmpStatus ParseHeader(const uint8_t* bytes, size_t available, uint64_t fileSize, const ImageLimits& limits,
                      BmpHeader& header) {
  // The 4 extra bytes hold the info header's own size, which decides how many more are needed: a
  // 40-byte header takes 54 in all.
  if (bytes == nullptr || available < kFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M') {
    return BmpStatus::NotBitmap;
  }
  const uint8_t* info = bytes + kFileHeaderSize;
  const uint32_t infoSize = U32(info);
  if (infoSize != kCoreHeaderSize && !IsKnownInfoHeaderSize(infoSize)) return BmpStatus::NotBitmap;
  if (available < kFileHeaderSize + infoSize) return BmpStatus::Truncated;

  int64_t width = 0, height = 0;
  uint16_t planes = 0;
  BmpHeader parsed;
  if (infoSize == kCoreHeaderSize) {
    // The core header's sides are unsigned 16-bit values, so such a file is never top-down.
    width = U16(info + 4);
    height = U16(info + 6);
    planes = U16(info + 8);
    parsed.bitCount = U16(info + 10);
    parsed.compression = kRgb;
  } else {
    width = S32(info + 4);
    height = S32(info + 8);
    planes = U16(info + 12);
    parsed.bitCount = U16(info + 14);
    parsed.compression = U32(info + 16);
  }
  if (planes != 1 || !IsKnownBitCount(parsed.bitCount)) return BmpStatus::BadHeader;

  // Masks leave the pixels uncompressed, so these layouts pass, but only at 16 or 32 bits.
  const bool maskedLayout = (parsed.compression == kBitFields || parsed.compression == kAlphaBitFields) &&
                            (parsed.bitCount == 16 || parsed.bitCount == 32);
  if (parsed.compression != kRgb && !maskedLayout) return BmpStatus::Compressed;

  if (width <= 0 || height == 0) return BmpStatus::BadDimensions;
  parsed.topDown = height < 0;
  if (parsed.topDown) height = -height;  // int64: no overflow even for INT32_MIN
  // width < 2^31 and at most 32 bits a pixel: the row size cannot overflow; the block is checked by division.
  parsed.rowBytes = ((static_cast<uint64_t>(width) * parsed.bitCount + 31) / 32) * 4;
  // Must come before the casts below: height can be 2^31 here, one more than int32_t holds.
  if (!FitsLimits(static_cast<uint64_t>(width), static_cast<uint64_t>(height), parsed.rowBytes, limits)) {
    return BmpStatus::TooLarge;
  }
  parsed.width = static_cast<int32_t>(width);
  parsed.height = static_cast<int32_t>(height);
  parsed.pixelOffset = U32(bytes + 10);
  parsed.fileSize = fileSize;
  // Pixels may not start inside the headers; a gap after them is allowed.
  if (parsed.pixelOffset < kFileHeaderSize + infoSize) return BmpStatus::BadHeader;
  const uint64_t pixelEnd = parsed.pixelOffset + parsed.rowBytes * static_cast<uint64_t>(parsed.height);
  if (pixelEnd > fileSize) return BmpStatus::Truncated;

  header = parsed;
  return BmpStatus::Ok;
}

BmpStatus ReadStream(FILE* file, uint64_t fileSize, const ImageLimits& limits, BmpHeader& header,
                     std::vector<uint8_t>* rows24) {
  uint8_t head[kFileHeaderSize + kLargestInfoHeader] = {};
  // A short read is no error yet, as a small file can be shorter than the largest header;
  // ParseHeader judges by the count.
  const size_t available = std::fread(head, 1, sizeof head, file);
  BmpHeader parsed;
  const BmpStatus result = ParseHeader(head, available, fileSize, limits, parsed);
  if (result != BmpStatus::Ok) return result;

  // Other depths still end in Ok, with the header filled and rows24 untouched.
  if (rows24 != nullptr && parsed.bitCount == 24) {
    const size_t rowBytes = static_cast<size_t>(parsed.rowBytes);
    const size_t rows = static_cast<size_t>(parsed.height);
    // ParseHeader has checked that the block ends within fileSize, which bounds this allocation.
    std::vector<uint8_t> pixels(rowBytes * rows);
    if (std::fseek(file, static_cast<long>(parsed.pixelOffset), SEEK_SET) != 0) return BmpStatus::Unreadable;
    // Stored top-down rows are turned round, so callers always get the bottom row first.
    for (size_t row = 0; row < rows; ++row) {
      // With 3 rows stored top-down, the first one read goes to slot 2 and the last to slot 0.
      const size_t target = parsed.topDown ? rows - 1 - row : row;
      if (!ReadExactly(file, pixels.data() + target * rowBytes, rowBytes)) return BmpStatus::Truncated;
    }
    // Swapped in only after every row was read, so a truncated file leaves the caller's rows as
    // they were.
    rows24->swap(pixels);
  }
  header = parsed;
  return BmpStatus::Ok;
}

}  // namespace wexo::bmp
