// The encoding a page was written in, told from its bytes as the loader tells
// it, and new attribute text encoded in it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "XML/Encoding/EncodingNames.h"

namespace Edit {

class PageEncoding {
public:
  // A byte-order mark decides; without one, the XML declaration's encoding
  // name; without either (or a name the loader does not take), UTF-8.
  static PageEncoding Detect(const std::string& bytes);
  explicit PageEncoding(Xml::Encoding::EncodingId id);

  Xml::Encoding::EncodingId Id() const { return _id; }

  // text as an attribute value inside quote ('"' or '\''): '&', '<' and the
  // quote become references, tab and line ends character references (so that
  // they read back as themselves), a character the page's encoding cannot
  // hold a character reference; what XML cannot hold at all becomes U+FFFD.
  std::string EncodeValue(std::wstring_view text, char quote) const;
  // Text as it stands in the page's encoding; a character the encoding
  // cannot hold becomes a character reference.
  std::string EncodeText(std::wstring_view text) const;
  // Plain ASCII markup (a name, '=', quotes, spaces) in the page's encoding.
  std::string EncodeMarkup(std::string_view ascii) const;

private:
  void AppendCharacter(uint32_t codePoint, std::string& out) const;
  bool CanHold(uint32_t codePoint) const;

  Xml::Encoding::EncodingId _id;
  // Single-byte pages: the byte of each code point below 0x10000 is found by
  // looking through what each byte decodes to (0 where the byte is not allowed).
  std::array<uint32_t, 256> _byteToCodePoint{};
};

}  // namespace Edit
