// Numbered-placeholder formatting ({0} … {999}).
//
// The rules, in one pass over the format:
// - "{" starts a placeholder; its digits (at most three, later ones ignored)
//   give the index; any other character inside is ignored; "}" ends it.
// - The digit buffer is shared by the whole call, so "{}" repeats the index of
//   the previous placeholder (0 for the first) and "{a1}" is placeholder 1.
// - A placeholder whose index is past the arguments, or whose argument is null,
//   disappears; an unterminated "{" drops the rest; braces have no escape.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/TaskBuffer.h"

namespace {

constexpr const char* kFormatFailure = "String::Format() Insufficient memory.";

String Owned(const std::wstring& text, const char* failureMessage) {
  return String(WEXO_CO_TEXT{TRUE, StringDetail::CopyText(text, failureMessage)});
}

}  // namespace

String String::Format(const wchar_t* format, const wchar_t* const* arguments, uint16_t count) {
  if (IsNullOrEmpty(format)) return String();
  // Grown as needed: an argument repeated several times must appear in full each time.
  std::wstring output;
  wchar_t digits[4] = {0, 0, 0, 0};
  size_t digitCount = 0;
  bool inside = false;
  for (const wchar_t* p = format; *p != L'\0'; ++p) {
    if (!inside) {
      if (*p == L'{') {
        inside = true;
        digitCount = 0;
      } else {
        output += *p;
      }
    } else if (*p == L'}') {
      const long index = std::wcstol(digits, nullptr, 10);
      if (index < count && arguments != nullptr && arguments[index] != nullptr) output += arguments[index];
      inside = false;
    } else if (*p >= L'0' && *p <= L'9' && digitCount < 3) {
      digits[digitCount] = *p;
      digits[digitCount + 1] = L'\0';
      ++digitCount;
    }
  }
  return Owned(output, kFormatFailure);
}

String String::Format(const wchar_t* format, const CRttiProvider& a0, const String& a1, const String& a2,
                      const String& a3) {
  if (IsNullOrEmpty(format)) return String();
  const String first = a0.ToString();
  const wchar_t* arguments[4] = {first.GetBuffer(), a1.GetBuffer(), a2.GetBuffer(), a3.GetBuffer()};
  return Format(format, arguments, 4);
}

String String::Format(const wchar_t* format, const wchar_t* a0, const wchar_t* a1, const wchar_t* a2,
                      const wchar_t* a3) {
  const wchar_t* arguments[4] = {a0, a1, a2, a3};
  return Format(format, arguments, 4);
}
