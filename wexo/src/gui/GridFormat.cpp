// The texts the grid shows and the parsers of what the user types.
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "gui/Grid.h"
#include "gui/TextTrim.h"
#include "wexo/core.h"

namespace wexo::gui {

namespace {

// Yields at least one part, since the text after the last comma is pushed even when empty: "1,,2"
// gives "1", "" and "2", and "1," gives "1" and "". Callers rely on these empty parts to notice a
// missing number.
std::vector<std::wstring> SplitAtCommas(const std::wstring& s) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = s.find(L',', start);
    parts.push_back(Trim(s.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start)));
    if (comma == std::wstring::npos) return parts;
    start = comma + 1;
  }
}

// At most three digits are let in, so v stays below 1000 and cannot overflow before the check
// against 255. Signs and inner blanks are refused, leading zeros are not: "007" is 7. *value is
// written only on success.
bool ParseByte(const std::wstring& s, unsigned* value) {
  if (s.empty() || s.size() > 3) return false;
  unsigned v = 0;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return false;
    v = v * 10 + static_cast<unsigned>(c - L'0');
  }
  if (v > 255) return false;
  *value = v;
  return true;
}

}  // namespace

// The parentheses are optional, but an opening one needs its closing one: "(255, 128, 0)" and
// "255,128,0" give the same colour. A lone "(" fails the check of the last character, so the
// substr below has at least two characters to strip. A stray ")" without "(" fails in ParseByte.
bool ParseColourText(const std::wstring& text, COLORREF* colour) {
  std::wstring t = Trim(text);
  if (!t.empty() && t.front() == L'(') {
    if (t.back() != L')') return false;
    t = t.substr(1, t.size() - 2);
  }
  std::vector<std::wstring> parts = SplitAtCommas(t);
  unsigned rgb[3];
  if (parts.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!ParseByte(parts[static_cast<size_t>(i)], &rgb[i])) return false;
  }
  *colour = RGB(rgb[0], rgb[1], rgb[2]);
  return true;
}

// The blank-separated words of s (runs of white space count once).
std::vector<std::wstring> SplitAtBlanks(const std::wstring& s) {
  std::vector<std::wstring> words;
  std::wstring word;
  for (wchar_t c : s) {
    if (std::iswspace(static_cast<wint_t>(c)) != 0) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no blank behind it to push it.
  if (!word.empty()) words.push_back(word);
  return words;
}

namespace {

// "1, 2, 3" as the grid writes it, "1 2 3" as a page does; an empty part between commas is refused.
bool ParseNumbersText(const std::wstring& text, float* values, size_t count) {
  std::vector<std::wstring> numbers;
  for (const std::wstring& part : SplitAtCommas(Trim(text))) {
    const std::vector<std::wstring> words = SplitAtBlanks(part);
    // Blanks and commas may be mixed, so "1 2, 3" gives three numbers, while "1,,3" stops here at
    // its empty middle part.
    if (words.empty()) return false;
    numbers.insert(numbers.end(), words.begin(), words.end());
  }
  if (numbers.size() != count) return false;
  // Four is the most any caller asks for; a larger count would need a larger buffer.
  float v[4];
  for (size_t i = 0; i < count; ++i) {
    if (!CString_TryParseF(numbers[i].c_str(), &v[i])) return false;
  }
  // Copied only once every number has parsed, so refused input leaves the caller's values as they
  // were.
  for (size_t i = 0; i < count; ++i) values[i] = v[i];
  return true;
}

}  // namespace

bool ParseVectorText(const std::wstring& text, float xyz[3]) { return ParseNumbersText(text, xyz, 3); }
bool ParseRotationText(const std::wstring& text, float xyza[4]) { return ParseNumbersText(text, xyza, 4); }

std::wstring FormatColourText(COLORREF colour) {
  wchar_t buffer[64];
  // A COLORREF holds red in its lowest byte: 0x000080FF is written as "(255, 128, 0)".
  std::swprintf(buffer, 64, CPropGridCtl_COLOR_FORMAT_TEMPLATE(), static_cast<unsigned>(colour & 0xFF),
                static_cast<unsigned>((colour >> 8) & 0xFF), static_cast<unsigned>((colour >> 16) & 0xFF));
  return buffer;
}

std::wstring FormatVectorText(const float xyz[3]) {
  wchar_t buffer[128];
  std::swprintf(buffer, 128, CPropGridCtl_VECTOR_FORMAT_TEMPLATE(), static_cast<double>(xyz[0]),
                static_cast<double>(xyz[1]), static_cast<double>(xyz[2]));
  return buffer;
}

// The first three floats are written as a vector and the fourth follows with the same separator,
// giving the four numbers ParseRotationText counts.
std::wstring FormatRotationText(const float xyza[4]) {
  return FormatVectorText(xyza) + L", " + FormatFloatText(xyza[3]);
}

// %g keeps six significant digits, so 0.1234567 becomes "0.123457" and parsing the text back need
// not give the same float.
std::wstring FormatFloatText(float value) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%g", static_cast<double>(value));
  return buffer;
}

std::wstring FormatRangeText(float minimum, float maximum) {
  // The largest floats stand for "no limit" on that side.
  const bool hasMinimum = minimum > -3.4028235e38f;
  const bool hasMaximum = maximum < 3.4028235e38f;
  // The smallest normal float stands for "above 0".
  if (minimum == 1.17549435e-38f) {
    // Has to come before the general cases, which would take this minimum for an ordinary limit
    // and print it as 1.17549e-38.
    return hasMaximum ? L"greater than 0 and at most " + FormatFloatText(maximum) : L"greater than 0";
  }
  if (hasMinimum && hasMaximum) return L"from " + FormatFloatText(minimum) + L" to " + FormatFloatText(maximum);
  if (hasMinimum) return L"of at least " + FormatFloatText(minimum);
  if (hasMaximum) return L"of at most " + FormatFloatText(maximum);
  // Without a limit on either side the text is empty.
  return std::wstring();
}

}  // namespace wexo::gui

// The three %u match the three unsigned arguments FormatColourText passes; template and call have
// to change together.
const wchar_t* CPropGridCtl_COLOR_FORMAT_TEMPLATE(void) { return L"(%u, %u, %u)"; }

const wchar_t* CPropGridCtl_VECTOR_FORMAT_TEMPLATE(void) { return L"%g, %g, %g"; }
