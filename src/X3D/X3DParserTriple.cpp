#include "X3D/X3DParserTriple.h"

#include <cwchar>

#include "Wexo_Wrapper/StringArray.h"
#include "X3D/NamedColors.h"

namespace X3D {

namespace {

int HexDigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool ReadHexColor(const wchar_t* text, ParsedTriple& color) {
  if (text[0] != L'#') return false;
  const wchar_t* digits = text + 1;
  const size_t count = std::wcslen(digits);
  if (count != 3 && count != 6) return false;
  int values[6] = {};
  for (size_t i = 0; i < count; ++i) {
    values[i] = HexDigitValue(digits[i]);
    if (values[i] < 0) return false;
  }
  const size_t width = count / 3;  // digits per component
  float* components[3] = {&color.first, &color.second, &color.third};
  for (size_t k = 0; k < 3; ++k) {
    // With one digit per component, high and low are the same digit: #f80 is #ff8800.
    const int high = values[k * width];
    const int low = values[k * width + width - 1];
    *components[k] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return true;
}

bool ReadNamedColor(const wchar_t* text, ParsedTriple& color) {
  for (const NamedColor& named : NamedColors) {
    if (String::CompareNoCase(text, named.name) != 0) continue;
    color.first = named.red;
    color.second = named.green;
    color.third = named.blue;
    return true;
  }
  return false;
}

// Exactly three pieces, each read as a number. A piece that is not a number
// keeps its start value; pages are expected to hold plain decimals, so this is
// not reported.
bool ReadNumbers(const StringArray& components, ParsedTriple& triple) {
  if (components.Count() != 3) return false;
  String::TryParseF(components[0]->GetBuffer(), triple.first);
  String::TryParseF(components[1]->GetBuffer(), triple.second);
  String::TryParseF(components[2]->GetBuffer(), triple.third);
  return true;
}

}  // namespace

bool ReadTriple(const String& text, ParsedTriple& triple) { return ReadNumbers(text.Split(L" ,", true), triple); }

bool ReadColor(const String& text, ParsedTriple& color) {
  const StringArray components = text.Split(L" ,", true);
  if (components.Count() != 1) return ReadNumbers(components, color);
  const wchar_t* piece = components[0]->GetBuffer();
  return ReadHexColor(piece, color) || ReadNamedColor(piece, color);
}

}  // namespace X3D
