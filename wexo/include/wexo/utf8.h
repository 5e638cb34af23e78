// The one UTF-8 <-> wide text codec of every layer: paths, the console, the
// tools' command lines and the XML parser's output. Header-only and inline,
// so the parser encodes a character without a call into the library.
//
// Decoding never fails. A byte that does not begin a well-formed sequence (a
// stray continuation byte, a lead byte whose sequence is cut short or broken,
// an overlong form, an encoded surrogate, a value past U+10FFFF) decodes on
// its own to U+DC00 + byte, U+DC80…U+DCFF, and decoding goes on at the next
// byte. Encoding turns those characters back into their byte, so every byte
// string, a file name in particular, survives the round trip. A wide
// character that no byte string decodes to (any other surrogate, a value past
// U+10FFFF) encodes as U+FFFD: it cannot name a file, and it must not make
// bytes that would decode to something else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace wexo {
namespace utf8 {

static_assert(sizeof(wchar_t) == 4, "wide text holds whole code points");

constexpr uint32_t kEscapeBase = 0xDC00;
constexpr uint32_t kFirstEscape = kEscapeBase + 0x80;
constexpr uint32_t kLastEscape = kEscapeBase + 0xFF;
constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kLargestCodePoint = 0x10FFFF;
constexpr size_t kLongestLongForm = 6;

inline bool IsSurrogate(uint32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
inline bool IsEscapedByte(uint32_t cp) { return cp >= kFirstEscape && cp <= kLastEscape; }

// Writes the bits of value in the long form of RFC 2279 (up to six bytes,
// kLongestLongForm) and returns how many it wrote. For a code point up to
// U+10FFFF that is plain UTF-8; it checks nothing, which is for the caller.
inline size_t WriteLongForm(uint32_t value, char* out) {
  if (value < 0x80) {
    out[0] = static_cast<char>(value);
    return 1;
  }
  size_t count;
  if (value < 0x800) {
    out[0] = static_cast<char>(0xC0 | (value >> 6));
    count = 2;
  } else if (value <= 0xFFFF) {
    out[0] = static_cast<char>(0xE0 | (value >> 12));
    count = 3;
  } else if (value <= 0x1FFFFF) {
    out[0] = static_cast<char>(0xF0 | (value >> 18));
    count = 4;
  } else if (value <= 0x3FFFFFF) {
    out[0] = static_cast<char>(0xF8 | (value >> 24));
    count = 5;
  } else {
    out[0] = static_cast<char>(0xFC | (value >> 30));
    count = 6;
  }
  for (size_t i = 1; i < count; ++i) {
    out[i] = static_cast<char>(0x80 | ((value >> (6 * (count - 1 - i))) & 0x3F));
  }
  return count;
}

// The bytes of one wide character (at most four): its escaped byte, its
// UTF-8 form, or that of U+FFFD.
inline size_t EncodeCharacter(wchar_t c, char* out) {
  uint32_t cp = static_cast<uint32_t>(c);
  if (IsEscapedByte(cp)) {
    out[0] = static_cast<char>(cp - kEscapeBase);
    return 1;
  }
  if (IsSurrogate(cp) || cp > kLargestCodePoint) cp = kReplacement;
  return WriteLongForm(cp, out);
}

inline std::string Encode(const wchar_t* text, size_t length) {
  std::string bytes;
  if (text == nullptr) return bytes;
  bytes.reserve(length);
  char one[4];
  for (size_t i = 0; i < length; ++i) bytes.append(one, EncodeCharacter(text[i], one));
  return bytes;
}

inline std::string Encode(const std::wstring& text) { return Encode(text.data(), text.size()); }

struct DecodedCharacter {
  wchar_t character;
  size_t length;  // bytes taken, 1 to 4
};

// The character at the start of bytes; available (at least 1) is how many
// bytes may be read.
inline DecodedCharacter DecodeCharacter(const unsigned char* bytes, size_t available) {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) return {static_cast<wchar_t>(lead), 1};
  const DecodedCharacter escaped{static_cast<wchar_t>(kEscapeBase + lead), 1};
  size_t length;
  uint32_t cp, smallest;
  if (lead >= 0xC2 && lead <= 0xDF) {  // 0xC0 and 0xC1 could only start overlong forms
    length = 2, cp = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {  // a higher lead is past U+10FFFF
    length = 4, cp = lead & 0x07u, smallest = 0x10000;
  } else {
    return escaped;
  }
  if (available < length) return escaped;
  for (size_t k = 1; k < length; ++k) {
    if ((bytes[k] & 0xC0) != 0x80) return escaped;
    cp = (cp << 6) | (bytes[k] & 0x3Fu);
  }
  if (cp < smallest || cp > kLargestCodePoint || IsSurrogate(cp)) return escaped;
  return {static_cast<wchar_t>(cp), length};
}

inline std::wstring Decode(const char* bytes, size_t length) {
  std::wstring text;
  if (bytes == nullptr) return text;
  text.reserve(length);
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < length;) {
    const DecodedCharacter next = DecodeCharacter(b + i, length - i);
    text += next.character;
    i += next.length;
  }
  return text;
}

inline std::wstring Decode(const std::string& bytes) { return Decode(bytes.data(), bytes.size()); }

}  // namespace utf8
}  // namespace wexo
