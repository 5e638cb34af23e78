// What the image reader tests share: fixture paths under data/, a load as the
// texture registry makes it, and a device context token.
#pragma once

#include <string>

#include "wexo/windows_subset.h"

inline std::wstring Fixture(const char* name) {
  const std::string path = std::string(VISTREL_TEST_DATA_DIR) + "/" + name;
  return std::wstring(path.begin(), path.end());
}

inline HBITMAP Load(const std::wstring& path) {
  return static_cast<HBITMAP>(
      LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE));
}

// Any non-null device context will do; offscreen surfaces hand out tokens.
inline HDC AnyDc() {
  static int token;
  return reinterpret_cast<HDC>(&token);
}
