// Writes 8-bit RGB or RGBA pixels (rows top first, no padding) as a PNG image:
// vistrel-render's frames and the desktop icons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace PngFile {

enum class Channels { Rgb = 3, Rgba = 4 };

// Writes the image to the stream and flushes it. False, with the reason in
// error (the system's text for the failing write), when a write fails; what was
// written by then stays in the stream. Writes past byteLimit bytes fail as on a
// full disk (a seam for tests; the default never stops).
bool WriteStream(std::FILE* stream, const std::vector<uint8_t>& pixels, int width, int height, Channels channels,
                 std::string& error, size_t byteLimit = std::numeric_limits<size_t>::max());

// The same into a file it creates or truncates; the reason names the path.
bool Write(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height, Channels channels,
           std::string& error);

}  // namespace PngFile
