// CString_TryParseF: a whole decimal number, read with C-locale rules whatever
// the process locale is (wxWidgets may switch it to one with a decimal comma).
#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <string>

#include "wexo/core.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Copies [sign] digits [. digits] [e [sign] digits] into out; false for
// anything else, so "inf", "nan", hex forms and "1,5" are refused.
bool ScanDecimal(const wchar_t*& p, std::string& out) {
  if (*p == L'+' || *p == L'-') out += static_cast<char>(*p++);
  size_t digits = 0;
  while (IsDigit(*p)) out += static_cast<char>(*p++), ++digits;
  if (*p == L'.') {
    out += static_cast<char>(*p++);
    while (IsDigit(*p)) out += static_cast<char>(*p++), ++digits;
  }
  if (digits == 0) return false;
  if (*p == L'e' || *p == L'E') {
    out += static_cast<char>(*p++);
    if (*p == L'+' || *p == L'-') out += static_cast<char>(*p++);
    if (!IsDigit(*p)) return false;
    while (IsDigit(*p)) out += static_cast<char>(*p++);
  }
  return true;
}

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

extern "C" {

WEXO_API BOOL CString_TryParseF(const wchar_t* text, float* value) {
  if (text == nullptr || value == nullptr) return FALSE;
  const wchar_t* p = text;
  while (IsBlank(*p)) ++p;
  std::string number;
  if (!ScanDecimal(p, number)) return FALSE;
  while (IsBlank(*p)) ++p;
  if (*p != L'\0') return FALSE;

  const locale_t c = CLocale();
  if (c == static_cast<locale_t>(0)) return FALSE;
  char* end = nullptr;
  const float parsed = strtof_l(number.c_str(), &end, c);
  if (end == nullptr || *end != '\0' || std::isinf(parsed)) return FALSE;  // out of float range
  *value = parsed;
  return TRUE;
}

}  // extern "C"
