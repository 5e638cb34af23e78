// String conversions: 8-bit to wide, numbers to text, and the narrow copy.
#include <locale.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/TaskBuffer.h"

namespace {

constexpr size_t kIntegerBufferChars = 40;
constexpr size_t kFloatBufferChars = 15;  // 14 characters and the terminator

bool IsFlag(wchar_t c) { return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsFloatConversion(wchar_t c) { return c != L'\0' && std::wcschr(L"fFeEgGaA", c) != nullptr; }

// The caller's format reaches swprintf only when it holds exactly one
// conversion, and that one takes a double: anything else could read
// arguments that were never passed.
bool IsSingleFloatFormat(const wchar_t* format) {
  int conversions = 0;
  for (const wchar_t* p = format; *p != L'\0'; ++p) {
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') continue;
    while (IsFlag(*p)) ++p;
    while (IsDigit(*p)) ++p;
    if (*p == L'.') {
      ++p;
      while (IsDigit(*p)) ++p;
    }
    if (*p == L'l') ++p;
    if (!IsFloatConversion(*p)) return false;
    ++conversions;
  }
  return conversions == 1;
}

// Numbers are written with C-locale rules: the program reads them back the same way.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// _itoa_s: radix 2 … 36, small letters; only radix 10 writes a sign.
std::wstring IntegerText(int value, int radix) {
  const bool negative = radix == 10 && value < 0;
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  std::wstring digits;
  do {
    const uint32_t digit = magnitude % static_cast<uint32_t>(radix);
    digits.insert(digits.begin(), static_cast<wchar_t>(digit < 10 ? L'0' + digit : L'a' + (digit - 10)));
    magnitude /= static_cast<uint32_t>(radix);
  } while (magnitude != 0);
  if (negative) digits.insert(digits.begin(), L'-');
  return digits;
}

}  // namespace

WEXO_CO_TEXT String::AToW(const char* text) {
  if (text == nullptr || text[0] == '\0') return WEXO_CO_TEXT{TRUE, nullptr};
  return WEXO_CO_TEXT{TRUE, StringDetail::WidenBytes(text, std::strlen(text), "String::AToW() Insufficient memory.")};
}

WEXO_CO_TEXT String::IToW(int value, int radix) {
  if (radix < 2 || radix > 36) return WEXO_CO_TEXT{FALSE, nullptr};
  const std::wstring digits = IntegerText(value, radix);
  if (digits.size() >= kIntegerBufferChars) return WEXO_CO_TEXT{FALSE, nullptr};
  return WEXO_CO_TEXT{TRUE, StringDetail::CopyText(digits, "String::IToW() Insufficient memory.")};
}

WEXO_CO_TEXT String::FToW(const wchar_t* format, float value) {
  if (format == nullptr || !IsSingleFloatFormat(format)) return WEXO_CO_TEXT{FALSE, nullptr};
  wchar_t* buffer = StringDetail::AllocateText(kFloatBufferChars - 1, "String::FToW() Insufficient memory.");
  const locale_t c = CLocale();
  const locale_t previous = c != static_cast<locale_t>(0) ? uselocale(c) : static_cast<locale_t>(0);
  const int written = std::swprintf(buffer, kFloatBufferChars, format, static_cast<double>(value));
  if (previous != static_cast<locale_t>(0)) uselocale(previous);
  if (written < 0 || static_cast<size_t>(written) >= kFloatBufferChars) {
    CoTaskMemFree(buffer);  // did not fit in 14 characters
    return WEXO_CO_TEXT{FALSE, nullptr};
  }
  return WEXO_CO_TEXT{TRUE, buffer};
}

char* String::ToNarrow() const {
  const size_t length = GetLength();
  if (length == 0) return nullptr;
  char* block = CString_CopyUtf8(_pwszBuffer);
  if (block == nullptr) {
    CConsole_WriteError(L"String::ToNarrow() Insufficient memory.\n");
    return nullptr;
  }
  RegisterGlobalAlloc(block, __FILE__, __LINE__);
  return block;
}
