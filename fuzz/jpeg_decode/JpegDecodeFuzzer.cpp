// Reads arbitrary bytes as a JPEG file, headers only and then with its pixels.
#include "DecodeFromMemory.h"
#include "gdi/JpegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::DecodeFromMemory(data, size,
                            [](FILE* file, const wexo::ImageLimits& limits, wexo::bmp::BmpHeader& header,
                               std::vector<uint8_t>* rows) {
                              std::string reason;
                              return wexo::jpeg::ReadStream(file, limits, header, rows, reason);
                            });
  return 0;
}
