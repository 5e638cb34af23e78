// Which encoding a declared name stands for, and the reader that decodes it.
// The names are the IANA character-set names and aliases; a declaration
// matches a name when both have the same length and the same characters once
// A-Z are folded to a-z (no other folding: no Unicode case rules, no dropping
// of hyphens or underscores).
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string_view>
#include <type_traits>

namespace Xml::Encoding {

class CharactersReader;

enum EncodingId : int {
  EncodingUnknown = 0,
  EncodingUtf8,
  EncodingUtf16,  // either byte order; the byte-order mark decides
  EncodingUtf16BE,
  EncodingUtf16LE,
  EncodingUtf32,  // either byte order; the byte-order mark decides
  EncodingUtf32BE,
  EncodingUtf32LE,
  EncodingIso8859_1,
  EncodingIso8859_2,
  EncodingIso8859_3,
  EncodingIso8859_4,
  EncodingIso8859_5,
  EncodingIso8859_6,
  EncodingIso8859_7,
  EncodingIso8859_8,
  EncodingIso8859_9,
  EncodingIso8859_10,
  EncodingIso8859_13,
  EncodingIso8859_14,
  EncodingIso8859_15,
  EncodingIso8859_16,
  EncodingTis620,
  EncodingWindows874,
  EncodingWindows1250,
  EncodingWindows1251,
  EncodingWindows1252,
  EncodingWindows1253,
  EncodingWindows1254,
  EncodingWindows1255,
  EncodingWindows1256,
  EncodingWindows1257,
  EncodingWindows1258,
  EncodingCount
};

// The accepted names of one encoding, the preferred name first.
struct EncodingNameList {
  const char* const* names;
  size_t count;
};

// Empty list for EncodingUnknown or an out-of-range id.
EncodingNameList GetEncodingNames(EncodingId id) noexcept;

// The preferred name ("UTF-8", "ISO-8859-1", "windows-1252" …); "" when unknown.
const char* GetEncodingName(EncodingId id) noexcept;

// Equal length, equal characters after folding A-Z to a-z. `name` is any
// sequence of code points (char32_t, uint32_t, char …); `candidate` is ASCII.
template <typename CodeUnit>
bool MatchEncodingName(const CodeUnit* name, size_t length, const char* candidate) noexcept {
  auto fold = [](uint32_t c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
  size_t i = 0;
  for (; i < length; ++i) {
    uint32_t wanted = static_cast<unsigned char>(candidate[i]);
    if (wanted == 0) return false;  // candidate is shorter
    // Widen without sign extension: a char of 0xC1 must not become 'A'-like.
    uint32_t given = static_cast<uint32_t>(static_cast<std::make_unsigned_t<CodeUnit>>(name[i]));
    if (fold(given) != fold(wanted)) return false;
  }
  return candidate[i] == '\0';
}

inline bool MatchEncodingName(std::u32string_view name, const char* candidate) noexcept {
  return MatchEncodingName(name.data(), name.size(), candidate);
}

// The encoding a declared name names, trying the encodings in the parser's
// order (UTF-8, UTF-16, UTF-32, UTF-16BE, UTF-16LE, UTF-32BE, UTF-32LE,
// ISO-8859-1, ISO-8859-2, windows-874, windows-1250 … windows-1258,
// ISO-8859-3 … ISO-8859-10, ISO-8859-13 … ISO-8859-16, TIS-620); the first
// match decides. EncodingUnknown when no name matches.
EncodingId FindEncoding(const char32_t* name, size_t length) noexcept;
EncodingId FindEncoding(const uint32_t* name, size_t length) noexcept;
EncodingId FindEncoding(const char* name, size_t length) noexcept;
inline EncodingId FindEncoding(std::u32string_view name) noexcept { return FindEncoding(name.data(), name.size()); }
inline EncodingId FindEncoding(std::string_view name) noexcept { return FindEncoding(name.data(), name.size()); }

// ISO 8859-x, TIS-620 and the Windows code pages: one byte per character.
bool IsSingleByteEncoding(EncodingId id) noexcept;

// A new reader for `id` on `stream` (not owned), going on from the stream's
// current byte. Created with VISTREL_NEW, so delete it with VISTREL_DELETE.
// Null for EncodingUnknown and for EncodingUtf16 / EncodingUtf32, whose byte
// order only a byte-order mark can tell.
CharactersReader* CreateReader(EncodingId id, std::istream* stream);

// As CreateReader, but null for every encoding that is not single-byte: the
// switch an encoding declaration may make after a file without byte-order mark.
CharactersReader* CreateSingleByteReader(EncodingId id, std::istream* stream);

}  // namespace Xml::Encoding
