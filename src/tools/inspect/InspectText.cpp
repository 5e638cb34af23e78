#include "InspectText.h"

#include <cwchar>

namespace Inspect {

namespace {

constexpr wchar_t kEscapeBase = 0xDC00;

// The length of the sequence starting with lead and its lowest allowed code
// point (to refuse overlong forms); 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead, char32_t& minimum) {
  if (lead < 0x80) { minimum = 0; return 1; }
  if (lead >= 0xC2 && lead <= 0xDF) { minimum = 0x80; return 2; }
  if (lead >= 0xE0 && lead <= 0xEF) { minimum = 0x800; return 3; }
  if (lead >= 0xF0 && lead <= 0xF4) { minimum = 0x10000; return 4; }
  return 0;
}

}  // namespace

std::wstring DecodeUtf8(const std::string& bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    char32_t minimum = 0;
    const int length = SequenceLength(lead, minimum);
    bool valid = length > 0 && i + static_cast<size_t>(length) <= bytes.size();
    char32_t codePoint = length <= 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      valid = (next & 0xC0) == 0x80;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    valid = valid && codePoint >= minimum && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    if (valid) {
      text += static_cast<wchar_t>(codePoint);
      i += static_cast<size_t>(length);
    } else {
      text += static_cast<wchar_t>(kEscapeBase + lead);
      ++i;
    }
  }
  return text;
}

std::string EncodeUtf8(const wchar_t* text) {
  std::string bytes;
  if (text == nullptr) return bytes;
  for (const wchar_t* p = text; *p != L'\0'; ++p) {
    const auto codePoint = static_cast<char32_t>(*p);
    if (codePoint >= 0xDC80 && codePoint <= 0xDCFF) {
      bytes += static_cast<char>(codePoint - kEscapeBase);
    } else if (codePoint < 0x80) {
      bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
      bytes += static_cast<char>(0xC0 | (codePoint >> 6));
      bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
      bytes += static_cast<char>(0xE0 | (codePoint >> 12));
      bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint <= 0x10FFFF) {
      bytes += static_cast<char>(0xF0 | (codePoint >> 18));
      bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
      bytes += '?';  // not a character at all
    }
  }
  return bytes;
}

}  // namespace Inspect
