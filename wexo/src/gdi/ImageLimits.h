// The size limits every image decoder applies before it allocates pixels: the
// caller's largest side (the GL implementation's texture size) and a fixed
// ceiling on the decoded block, so a crafted header cannot ask for unbounded memory.
#pragma once

#include <cstdint>

namespace wexo {

constexpr int32_t kDefaultMaxImageSide = 16384;
constexpr uint64_t kMaxDecodedBytes = uint64_t{1} << 30;  // 1 GiB of 24-bit rows

struct ImageLimits {
  int32_t maxSide = kDefaultMaxImageSide;
  uint64_t maxBytes = kMaxDecodedBytes;
};

// One 24-bit row of width pixels, padded to 4 bytes.
inline uint64_t RowBytes24(uint64_t width) { return (width * 3 + 3) / 4 * 4; }

// Whether width x height pixels stored as rows of rowBytes fit the limits.
// Written so that no product can overflow, whatever the header says.
inline bool FitsLimits(uint64_t width, uint64_t height, uint64_t rowBytes, const ImageLimits& limits) {
  if (width == 0 || height == 0) return false;
  if (width > static_cast<uint64_t>(limits.maxSide) || height > static_cast<uint64_t>(limits.maxSide)) return false;
  return rowBytes <= limits.maxBytes / height;
}

}  // namespace wexo
