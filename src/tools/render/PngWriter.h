// Writes an RGBA frame buffer (bottom row first) as an 8-bit RGB PNG image.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace RenderTool {

// Writes the image to the stream and flushes it. False, with the reason in
// error (the system's text for the failing write), when a write fails; what
// was written by then stays in the stream. In a build with test hooks,
// VISTREL_TEST_FAIL_WRITE_AFTER_BYTES=N makes every write past the first N
// bytes fail as on a full disk.
bool WritePng(std::FILE* stream, const std::vector<uint8_t>& rgbaBottomUp, int32_t width, int32_t height,
              std::string& error);

}  // namespace RenderTool
