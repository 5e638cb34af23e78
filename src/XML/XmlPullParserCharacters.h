// The per-character step of the parser, inlined into every construct's loop.
// Only the parser's own sources include this.
#pragma once

#include "XML/Encoding/CharactersReader.h"
#include "XML/Encoding/Utf8StreamReader.h"
#include "XML/XmlCharacterClasses.h"
#include "XML/XmlPullParser.h"
#include "XML/XmlUtf8.h"

namespace Xml {

[[gnu::always_inline]] inline bool XmlPullParser::NextCharacter(bool endIsError) {
  // The position moves past the character being left.
  if (current == 0x0A) {
    ++row;
    column = 1;
  } else {
    ++column;
  }
  if (fastDecoder != nullptr) {
    uint32_t cp;
    int result = fastDecoder->Read(cp);
    if (result == Encoding::ReadCharacterOk && cp != 0x0D) {
      current = cp;
      return false;
    }
    // Carriage returns, the end and faults take the slow road.
    return NextCharacterAfterRead(endIsError, result);
  }
  // A pending look-ahead, another decoder, or no decoder at all.
  return NextCharacterSlow(endIsError);
}

// The position and the reader stay in registers for the whole run.
template <bool kLineFeeds, typename Sink, typename Accept>
[[gnu::always_inline]] inline bool XmlPullParser::TakeAsciiRun(Sink& out, bool endIsError, Accept accept) {
  uint32_t c = current;
  if (fastDecoder != nullptr) {
    uint64_t rowHere = row, columnHere = column;
    const bool rejected = fastDecoder->TakeAsciiWhile([&](uint32_t next) {
      out.Put(static_cast<char>(c));
      if (kLineFeeds && c == 0x0A) {
        ++rowHere;
        columnHere = 1;
      } else {
        ++columnHere;
      }
      c = next;
      return accept(c);
    });
    row = rowHere;
    column = columnHere;
    current = c;
    if (rejected) return false;
  }
  // The next character is not at hand: the general step reads it.
  out.Put(static_cast<char>(c));
  return NextCharacter(endIsError);
}

inline bool XmlPullParser::SkipWhitespace(bool endIsError) {
  while (CharacterClasses::IsWhitespace(current)) {
    if (NextCharacter(endIsError)) return true;
  }
  return false;
}

}  // namespace Xml
