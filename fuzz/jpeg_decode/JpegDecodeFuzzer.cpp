// Reads arbitrary bytes as a JPEG file, headers only and then with its pixels.
#include "DecodeFromMemory.h"
#include "gdi/JpegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::DecodeWithReader(data, size, wexo::jpeg::ReadStream);
  return 0;
}
