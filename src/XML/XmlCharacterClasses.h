// The character classes of the parser, on code points: 256-entry tables up
// to U+00FF, range tests above.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Xml::CharacterClasses {

enum ClassBit : uint16_t {
  kWhitespace = 1,         // tab, line feed, space (a carriage return never reaches the parser)
  kNameStart = 2,          // NameStartChar of XML 1.0 Fifth Edition
  kName = 4,               // NameChar
  kEncodingNameStart = 8,  // A-Z, a-z
  kEncodingName = 16,      // A-Z, a-z, 0-9, '.', '_', '-'
  kReferenceWhitespace = 32,
  kTextMarkup = 64,        // '<', '&', ']': the characters that end a plain run of text
  kPlainValue = 128,       // stored as it is in an attribute value: not '<', '&', a quote or whitespace
  // The runs of plain ASCII, one test a character:
  kAsciiNameNoColon = 256,  // an ASCII name character other than ':'
  kValueRun = 512           // kPlainValue or the space
};

constexpr std::array<uint16_t, 256> MakeLatin1Table() {
  std::array<uint16_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    uint16_t bits = 0;
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool digit = c >= '0' && c <= '9';
    if (c == 0x09 || c == 0x0A || c == 0x20) bits |= kWhitespace;
    if (c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20) bits |= kReferenceWhitespace;
    bool nameStart = letter || c == ':' || c == '_' || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) ||
                     (c >= 0xF8);
    if (nameStart) bits |= kNameStart | kName;
    if (digit || c == '-' || c == '.' || c == 0xB7) bits |= kName;
    if (letter) bits |= kEncodingNameStart | kEncodingName;
    if (digit || c == '.' || c == '_' || c == '-') bits |= kEncodingName;
    if (c == '<' || c == '&' || c == ']') bits |= kTextMarkup;
    if (c >= 0x20 && c < 0x80 && c != '<' && c != '&' && c != '"' && c != '\'' && c != ' ') bits |= kPlainValue;
    if (c < 0x80 && c != ':' && (bits & kName) != 0) bits |= kAsciiNameNoColon;
    if ((bits & kPlainValue) != 0 || c == ' ') bits |= kValueRun;
    table[static_cast<std::size_t>(c)] = bits;
  }
  return table;
}

inline constexpr std::array<uint16_t, 256> kLatin1Classes = MakeLatin1Table();

// An ASCII name character other than ':' (the common case of a name).
inline bool IsAsciiNameCharNoColon(uint32_t c) { return c < 0x80 && (kLatin1Classes[c] & kAsciiNameNoColon); }

// The same tests for a character known to be ASCII (inside a run).
inline bool IsAsciiNameCharNoColonInRun(uint32_t ascii) { return (kLatin1Classes[ascii] & kAsciiNameNoColon) != 0; }
inline bool IsValueRunChar(uint32_t ascii) { return (kLatin1Classes[ascii] & kValueRun) != 0; }
inline bool IsTextRunChar(uint32_t ascii) { return (kLatin1Classes[ascii] & kTextMarkup) == 0; }
inline bool IsWhitespaceInRun(uint32_t ascii) { return (kLatin1Classes[ascii] & kWhitespace) != 0; }

inline bool IsWhitespace(uint32_t c) { return c < 256 && (kLatin1Classes[c] & kWhitespace); }
inline bool IsReferenceWhitespace(uint32_t c) { return c < 256 && (kLatin1Classes[c] & kReferenceWhitespace); }
inline bool IsEncodingNameStart(uint32_t c) { return c < 256 && (kLatin1Classes[c] & kEncodingNameStart); }
inline bool IsEncodingNameChar(uint32_t c) { return c < 256 && (kLatin1Classes[c] & kEncodingName); }

inline bool IsNameStartCharAbove255(uint32_t c) {
  return (c >= 0x100 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) ||
         (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

inline bool IsNameStartChar(uint32_t c) {
  return c < 256 ? (kLatin1Classes[c] & kNameStart) != 0 : IsNameStartCharAbove255(c);
}

inline bool IsNameChar(uint32_t c) {
  if (c < 256) return (kLatin1Classes[c] & kName) != 0;
  return IsNameStartCharAbove255(c) || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

inline bool IsXmlChar(uint32_t c) {
  return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// 0-9 give 0-9, A-F and a-f give 10-15, anything else -1.
inline int DigitValue(uint32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return -1;
}

}  // namespace Xml::CharacterClasses
