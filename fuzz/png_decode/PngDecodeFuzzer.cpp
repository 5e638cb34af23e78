// Reads arbitrary bytes as a PNG file, headers only and then with its pixels.
#include "DecodeFromMemory.h"
#include "gdi/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::DecodeFromMemory(data, size,
                            [](FILE* file, const wexo::ImageLimits& limits, wexo::bmp::BmpHeader& header,
                               std::vector<uint8_t>* rows) {
                              std::string reason;
                              return wexo::png::ReadStream(file, limits, header, rows, reason);
                            });
  return 0;
}
