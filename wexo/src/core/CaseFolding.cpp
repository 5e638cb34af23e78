#include "core/CaseFolding.h"

namespace wexo {

wchar_t FoldCase(wchar_t c) {
  const unsigned cp = static_cast<unsigned>(c);
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? static_cast<wchar_t>(cp + 0x20) : c;
  // Latin-1 capitals, except the multiplication sign
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return static_cast<wchar_t>(cp + 0x20);
  // Latin Extended-A: capital/small pairs, even/odd then odd/even from U+0139
  if (cp >= 0x100 && cp <= 0x137 && cp != 0x130) return static_cast<wchar_t>(cp | 1);
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) {
    return (cp & 1) != 0 ? static_cast<wchar_t>(cp + 1) : c;
  }
  if (cp >= 0x14A && cp <= 0x177) return static_cast<wchar_t>(cp | 1);
  if (cp == 0x178) return static_cast<wchar_t>(0xFF);
  // Greek capitals (U+03A2 is unassigned)
  if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return static_cast<wchar_t>(cp + 0x20);
  // Cyrillic capitals
  if (cp >= 0x400 && cp <= 0x40F) return static_cast<wchar_t>(cp + 0x50);
  if (cp >= 0x410 && cp <= 0x42F) return static_cast<wchar_t>(cp + 0x20);
  return c;
}

}  // namespace wexo
