// Runs one image decoder over fuzz input as the loader does: the headers
// alone, then the pixels, from a stream over the bytes. The limits are smaller
// than the viewer's so that each input decodes in milliseconds and little memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gdi/BmpFile.h"
#include "gdi/ImageLimits.h"

namespace fuzzing {

inline wexo::ImageLimits FuzzLimits() {
  wexo::ImageLimits limits;
  limits.maxSide = 4096;
  limits.maxBytes = uint64_t{16} << 20;
  return limits;
}

// read(file, limits, header, rows) -> whether the stream was accepted.
template <typename Read>
void DecodeFromMemory(const uint8_t* data, size_t size, Read read) {
  for (bool withPixels : {false, true}) {
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr) return;
    wexo::bmp::BmpHeader header;
    std::vector<uint8_t> rows;
    if (read(file, FuzzLimits(), header, withPixels ? &rows : nullptr) && withPixels && !rows.empty()) {
      // Every row the header promises must be there.
      volatile uint8_t last = rows[static_cast<size_t>(header.rowBytes * static_cast<uint64_t>(header.height)) - 1];
      (void)last;
    }
    std::fclose(file);
  }
}

// The PNG and JPEG readers' shape.
using StreamReader = bool (*)(FILE* file, const wexo::ImageLimits& limits, wexo::bmp::BmpHeader& header,
                              std::vector<uint8_t>* rows24, std::string& reason);

inline void DecodeWithReader(const uint8_t* data, size_t size, StreamReader reader) {
  DecodeFromMemory(data, size,
                   [reader](FILE* file, const wexo::ImageLimits& limits, wexo::bmp::BmpHeader& header,
                            std::vector<uint8_t>* rows) {
                     std::string reason;
                     return reader(file, limits, header, rows, reason);
                   });
}

}  // namespace fuzzing
