// Reads arbitrary bytes as a Windows bitmap file, headers only and then with its pixels.
#include "DecodeFromMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::DecodeFromMemory(data, size,
                            [size](FILE* file, const wexo::ImageLimits& limits, wexo::bmp::BmpHeader& header,
                                   std::vector<uint8_t>* rows) {
                              return wexo::bmp::ReadStream(file, size, limits, header, rows) == wexo::bmp::BmpStatus::Ok;
                            });
  return 0;
}
