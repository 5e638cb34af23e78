// Where vistrel-render puts its image: a file that is replaced whole or not at
// all, or standard output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace RenderTool {

// Writes the PNG to a new temporary file in path's folder, flushes it to the
// disk and only then renames it over path. On any failure the temporary file
// is removed, path is left as it was, and error says why. A directory is
// refused; a device or a pipe is written into directly.
bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgbaBottomUp, int32_t width, int32_t height,
                  std::string& error);

// Writes the PNG to standard output; false, with the reason, when that fails.
bool WritePngToStandardOutput(const std::vector<uint8_t>& rgbaBottomUp, int32_t width, int32_t height,
                              std::string& error);

}  // namespace RenderTool
