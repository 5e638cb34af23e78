// Appends a code point in the long UTF-8 form of RFC 2279 (up to six bytes),
// so that no value the parser is given is ever dropped on the way out.
#pragma once

#include <cstdint>
#include <string>

namespace Xml {

inline void AppendUtf8(std::string& text, uint32_t cp) {
  if (cp < 0x80) {
    text.push_back(static_cast<char>(cp));
    return;
  }
  char bytes[6];
  int count;
  if (cp < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
    count = 2;
  } else if (cp <= 0xFFFF) {
    bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
    count = 3;
  } else if (cp <= 0x1FFFFF) {
    bytes[0] = static_cast<char>(0xF0 | (cp >> 18));
    count = 4;
  } else if (cp <= 0x3FFFFFF) {
    bytes[0] = static_cast<char>(0xF8 | (cp >> 24));
    count = 5;
  } else {
    bytes[0] = static_cast<char>(0xFC | (cp >> 30));
    count = 6;
  }
  for (int i = 1; i < count; ++i) {
    int shift = 6 * (count - 1 - i);
    bytes[i] = static_cast<char>(0x80 | ((cp >> shift) & 0x3F));
  }
  text.append(bytes, static_cast<size_t>(count));
}

}  // namespace Xml
