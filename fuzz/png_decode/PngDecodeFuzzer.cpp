// Reads arbitrary bytes as a PNG file, headers only and then with its pixels.
#include "DecodeFromMemory.h"
#include "gdi/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::DecodeWithReader(data, size, wexo::png::ReadStream);
  return 0;
}
