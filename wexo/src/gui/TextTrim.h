// Blank-trimming for what users type and what menu texts hold.
#pragma once

#include <cwctype>
#include <string>

namespace wexo::gui {

inline std::wstring Trim(const std::wstring& s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && std::iswspace(s[b])) ++b;
  while (e > b && std::iswspace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace wexo::gui
