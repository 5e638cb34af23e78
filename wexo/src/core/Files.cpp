// Files and the executable's own path. Paths are UTF-8 on the system side.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "core/Utf8.h"
#include "wexo/core.h"

namespace {

std::string ExecutablePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", &path[0], path.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);  // the link may have been cut: try a bigger buffer
  }
}

}  // namespace

extern "C" {

// A regular file (after following links); directories do not count.
WEXO_API BOOL CFile_Exists(const wchar_t* path) {
  if (path == nullptr || path[0] == L'\0') return FALSE;
  const std::string narrow = wexo::EncodeUtf8(path, std::wcslen(path));
  struct stat info;
  return stat(narrow.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? TRUE : FALSE;
}

WEXO_API wchar_t CPath_DirectorySeparatorChar(void) { return L'/'; }

// The program has one module, so every handle names the executable. A name
// that does not fit is cut to nSize - 1 characters and nSize is answered.
WEXO_API DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  (void)hModule;
  if (lpFilename == nullptr || nSize == 0) return 0;
  const std::string utf8 = ExecutablePath();
  if (utf8.empty()) {
    lpFilename[0] = L'\0';
    return 0;
  }
  const std::wstring wide = wexo::DecodeUtf8(utf8.data(), utf8.size());
  if (wide.size() >= nSize) {
    std::wmemcpy(lpFilename, wide.data(), nSize - 1);
    lpFilename[nSize - 1] = L'\0';
    return nSize;
  }
  std::wmemcpy(lpFilename, wide.data(), wide.size());
  lpFilename[wide.size()] = L'\0';
  return static_cast<DWORD>(wide.size());
}

}  // extern "C"
