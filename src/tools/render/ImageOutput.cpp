#include "tools/render/ImageOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/render/PngWriter.h"

namespace RenderTool {

namespace {

// The folder part of path with a slash ("" for the working directory).
std::string FolderWithSlash(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Writes the whole file and makes it durable; the reason on failure.
std::string WriteAndSync(int descriptor, const std::vector<uint8_t>& rgbaBottomUp, int32_t width, int32_t height) {
  // A new file gets the mode an ordinary one would, not mkstemp's 0600.
  const mode_t mask = umask(0);
  umask(mask);
  std::FILE* file = fchmod(descriptor, 0666 & ~mask) == 0 ? fdopen(descriptor, "wb") : nullptr;
  if (file == nullptr) {
    const std::string reason = std::strerror(errno);
    close(descriptor);
    return reason;
  }
  std::string reason;
  if (WritePng(file, rgbaBottomUp, width, height, reason) && fsync(fileno(file)) != 0) reason = std::strerror(errno);
  if (std::fclose(file) != 0 && reason.empty()) reason = std::strerror(errno);
  return reason;
}

// An OUT.png that is a device or a pipe (/dev/null, a named pipe) is written
// into as it is: renaming a file over it would replace the device itself.
bool WriteIntoSpecialFile(const std::string& path, const std::vector<uint8_t>& rgbaBottomUp, int32_t width,
                          int32_t height, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::string reason = file == nullptr ? std::strerror(errno) : std::string();
  if (file != nullptr) {
    WritePng(file, rgbaBottomUp, width, height, reason);
    if (std::fclose(file) != 0 && reason.empty()) reason = std::strerror(errno);
  }
  if (reason.empty()) return true;
  error = "cannot write '" + path + "': " + reason;
  return false;
}

}  // namespace

bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgbaBottomUp, int32_t width, int32_t height,
                  std::string& error) {
  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    error = "cannot write '" + path + "': is a directory";
    return false;
  }
  if (exists && !S_ISREG(existing.st_mode)) {
    return WriteIntoSpecialFile(path, rgbaBottomUp, width, height, error);
  }
  const std::string folder = FolderWithSlash(path);
  std::string temporary = folder + ".vistrel-render-XXXXXX";
  const int descriptor = mkstemp(&temporary[0]);
  if (descriptor < 0) {
    error = "cannot create a file in '" + (folder.empty() ? std::string(".") : folder) + "': " + std::strerror(errno);
    return false;
  }
  std::string reason = WriteAndSync(descriptor, rgbaBottomUp, width, height);
  if (reason.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) reason = std::strerror(errno);
  if (reason.empty()) return true;
  unlink(temporary.c_str());
  error = "cannot write '" + path + "': " + reason;
  return false;
}

bool WritePngToStandardOutput(const std::vector<uint8_t>& rgbaBottomUp, int32_t width, int32_t height,
                              std::string& error) {
  std::string reason;
  if (WritePng(stdout, rgbaBottomUp, width, height, reason)) return true;
  error = "cannot write the image to standard output: " + reason;
  return false;
}

}  // namespace RenderTool
