// String::Printf: printf-style formatting of up to five 32-bit values.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/TaskBuffer.h"

namespace {

// Integer and character conversions only, each taking the next 32-bit value.
// Conversions that would read a pointer (%s, %S, %n) are copied as they stand,
// since the values are plain numbers and can never be texts.

struct Conversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  char lengthModifier = 0;  // 'h' or 'l'
  wchar_t type = 0;
};

bool ParseNumber(const wchar_t*& p, int& number) {
  if (*p < L'0' || *p > L'9') return false;
  long value = 0;
  while (*p >= L'0' && *p <= L'9') {
    if (value < 100000) value = value * 10 + (*p - L'0');
    ++p;
  }
  number = static_cast<int>(value);
  return true;
}

// Parses after the "%"; on success p points past the conversion character.
bool ParseConversion(const wchar_t*& p, Conversion& conversion) {
  while (*p == L'-' || *p == L'#' || *p == L'0' || *p == L'+' || *p == L' ') conversion.flags += static_cast<char>(*p++);
  ParseNumber(p, conversion.width);
  if (*p == L'.') {
    ++p;
    conversion.precision = 0;
    ParseNumber(p, conversion.precision);
  }
  if (*p == L'h' || *p == L'l') conversion.lengthModifier = static_cast<char>(*p++);
  if (*p == L'\0' || std::wcschr(L"diuxXcCp", *p) == nullptr) return false;
  conversion.type = *p++;
  return true;
}

std::wstring Convert(const Conversion& c, uint32_t value, size_t limit) {
  // Padding past the end of the result would only be cut again; a cap that
  // still exceeds the limit by more than any number's digits keeps the visible
  // part the same.
  const int cap = static_cast<int>(std::min<size_t>(limit, 4096)) + 64;
  const int width = std::min(c.width, cap);
  const int precision = std::min(c.precision, cap);
  std::string conversion = "%" + c.flags;
  if (width >= 0) conversion += std::to_string(width);
  if (precision >= 0) conversion += "." + std::to_string(precision);

  std::string text;
  auto print = [&](const std::string& format, auto argument) {
    const int needed = std::snprintf(nullptr, 0, format.c_str(), argument);
    if (needed <= 0) return;
    text.resize(static_cast<size_t>(needed) + 1);
    std::snprintf(&text[0], text.size(), format.c_str(), argument);
    text.resize(static_cast<size_t>(needed));
  };
  switch (c.type) {
    case L'd':
    case L'i':
      if (c.lengthModifier == 'h') {
        print(conversion + "d", static_cast<int>(static_cast<int16_t>(value)));
      } else {
        print(conversion + "d", static_cast<int32_t>(value));
      }
      break;
    case L'u':
    case L'x':
    case L'X':
      print(conversion + static_cast<char>(c.type), c.lengthModifier == 'h' ? value & 0xFFFFu : value);
      break;
    case L'p':
      print("%08X", value);
      break;
    default: {  // a character; padding by hand as the value is wide
      std::wstring one(1, static_cast<wchar_t>(c.lengthModifier == 'h' ? value & 0xFFu : value));
      if (value == 0) one.clear();
      const size_t pad = width > static_cast<int>(one.size()) ? static_cast<size_t>(width) - one.size() : 0;
      return c.flags.find('-') != std::string::npos ? one + std::wstring(pad, L' ') : std::wstring(pad, L' ') + one;
    }
  }
  return std::wstring(text.begin(), text.end());  // digits and signs are ASCII
}

}  // namespace

String String::Printf(int maxLength, const wchar_t* format, uint32_t v0, uint32_t v1, uint32_t v2, uint32_t v3,
                      uint32_t v4) {
  if (format == nullptr || maxLength <= 0) return String();
  const uint32_t values[5] = {v0, v1, v2, v3, v4};
  const size_t limit = static_cast<size_t>(maxLength);
  size_t next = 0;
  std::wstring output;
  for (const wchar_t* p = format; *p != L'\0' && output.size() < limit;) {
    if (*p != L'%') {
      output += *p++;
      continue;
    }
    if (p[1] == L'%') {
      output += L'%';
      p += 2;
      continue;
    }
    const wchar_t* start = p++;
    Conversion conversion;
    if (!ParseConversion(p, conversion)) {
      // not a conversion we can serve: keep its text, go on after the "%"
      output += *start;
      p = start + 1;
      continue;
    }
    output += Convert(conversion, next < 5 ? values[next] : 0u, limit);
    ++next;
  }
  if (output.size() > limit) output.resize(limit);
  return String(WEXO_CO_TEXT{TRUE, StringDetail::CopyText(output, "String::Printf() Insufficient memory.")});
}
