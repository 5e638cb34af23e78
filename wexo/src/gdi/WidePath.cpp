#include "gdi/WidePath.h"

namespace wexo {

std::string WidePathToUtf8(const wchar_t* path) {
  std::string out;
  if (path == nullptr) return out;
  for (const wchar_t* p = path; *p != L'\0'; ++p) {
    uint32_t c = static_cast<uint32_t>(*p);
    // Surrogates and values beyond Unicode cannot name a file: U+FFFD keeps the
    // path unmatched instead of producing invalid UTF-8.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace wexo
