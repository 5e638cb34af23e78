#include "core/Utf8.h"

#include <cstdint>

namespace wexo {
namespace {

constexpr uint32_t kEscapeBase = 0xDC00;
constexpr uint32_t kReplacement = 0xFFFD;

void AppendCodePoint(std::string& out, uint32_t cp) {
  if (cp >= kEscapeBase + 0x80 && cp <= kEscapeBase + 0xFF) {
    out += static_cast<char>(cp - kEscapeBase);  // an undecodable byte goes back as itself
    return;
  }
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the well-formed sequence starting at bytes[i], or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF are refused).
size_t SequenceLength(const unsigned char* b, size_t i, size_t n, uint32_t& cp) {
  const unsigned char lead = b[i];
  size_t len;
  uint32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    len = 2, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (n - i < len) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b[i + k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b[i + k] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string EncodeUtf8(const wchar_t* text, size_t length) {
  std::string out;
  if (text == nullptr) return out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) AppendCodePoint(out, static_cast<uint32_t>(text[i]));
  return out;
}

std::string EncodeUtf8(const std::wstring& text) { return EncodeUtf8(text.data(), text.size()); }

std::wstring DecodeUtf8(const char* bytes, size_t length) {
  std::wstring out;
  if (bytes == nullptr) return out;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  out.reserve(length);
  for (size_t i = 0; i < length;) {
    uint32_t cp = 0;
    const size_t len = SequenceLength(b, i, length, cp);
    if (len == 0) {
      out += static_cast<wchar_t>(kEscapeBase + b[i]);
      ++i;
    } else {
      out += static_cast<wchar_t>(cp);
      i += len;
    }
  }
  return out;
}

}  // namespace wexo
