/*
 * Tries stat, then the file type, then a real open, and reports the first of these that fails.
 */
#include "tools/common/ReadableFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace CommandLine {

std::string ReadProblem(const std::string& path, const char* directoryReason) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return directoryReason;
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  // stat also succeeds on a file without read permission, so opening it is what tests that.
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::strerror(errno);
  std::fclose(file);
  return std::string();
}

}  // namespace CommandLine
