// Appends a code point in the long UTF-8 form of RFC 2279 (up to six bytes),
// so that no value the parser is given is ever dropped on the way out. The
// bits are written by wexo's codec; its path rules (escaped bytes, U+FFFD)
// stay out of this, since the readers hand the parser characters, not bytes.
#pragma once

#include <cstdint>
#include <string>

#include "wexo/utf8.h"

namespace Xml {

inline void AppendUtf8(std::string& text, uint32_t cp) {
  if (cp < 0x80) {
    text.push_back(static_cast<char>(cp));
    return;
  }
  char bytes[wexo::utf8::kLongestLongForm];
  text.append(bytes, wexo::utf8::WriteLongForm(cp, bytes));
}

}  // namespace Xml
