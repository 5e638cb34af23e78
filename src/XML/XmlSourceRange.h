// Where an element's start tag or an attribute's value lies in the file it
// was read from, in bytes of the file's own encoding: what a writer needs to
// put an edit back without touching any other byte.
#pragma once

#include <cstdint>

namespace Xml {

struct XmlSourceRange {
  static constexpr uint64_t kUnknown = ~uint64_t{0};

  // Element: its '<'. Attribute: the value's first byte, after the quote.
  uint64_t begin = kUnknown;
  // Element: the whole start tag, '<' to '>' included. Attribute: the value
  // without its quotes.
  uint32_t length = 0;
  // Element: bytes from begin to where its attributes end (before '>' or
  // "/>"). Attribute: its quote character, ' ' for an unquoted value, '='
  // for an attribute written without a value (the HTML route; begin is
  // then right after its name).
  uint32_t mark = 0;

  // False for nodes made by hand and for a source whose position could not be told.
  bool IsKnown() const { return begin != kUnknown; }
};

}  // namespace Xml
