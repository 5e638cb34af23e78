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
    const Encoding::ReadResult result = fastDecoder->Read(cp);
    if (result == Encoding::ReadResult::Character && cp != 0x0D) {
      current = cp;
      return false;
    }
    // Carriage returns, the end and faults take the slow road.
    return NextCharacterAfterRead(endIsError, result);
  }
  // A pending look-ahead, another decoder, or no decoder at all.
  return NextCharacterSlow(endIsError);
}

// Passes over a run of plain ASCII in the decoder's buffer at once: the
// bytes are tested where they lie, handed to the sink in one piece, and
// taken from the buffer together. Without a fast decoder, or where the run
// leaves the buffer, the general step goes on one character at a time.
template <bool kLineFeeds, typename Sink, typename Accept>
[[gnu::always_inline]] inline bool XmlPullParser::TakeAsciiRun(Sink& out, bool endIsError, Accept accept) {
  if (fastDecoder != nullptr) {
    const Encoding::BufferedBytes buffered = fastDecoder->Buffered();
    const char* const first = buffered.first;
    const char* stop = first;
    while (stop != buffered.last && Encoding::kUtf8PlainAscii[static_cast<unsigned char>(*stop)] &&
           accept(static_cast<unsigned char>(*stop))) {
      ++stop;
    }
    // The byte that ended the run becomes current when it is a plain one at
    // hand; otherwise the run's last byte does, for the general step to read on.
    const bool stopAtHand = stop != buffered.last && Encoding::kUtf8PlainAscii[static_cast<unsigned char>(*stop)];
    if (stopAtHand || stop != first) {
      const char* const next = stopAtHand ? stop : stop - 1;
      out.Put(static_cast<char>(current));
      out.PutRun(first, static_cast<size_t>(next - first));
      uint64_t rowHere = row, columnHere = column;
      PassOver<kLineFeeds>(current, rowHere, columnHere);
      if constexpr (kLineFeeds) {
        for (const char* byte = first; byte != next; ++byte) {
          PassOver<kLineFeeds>(static_cast<unsigned char>(*byte), rowHere, columnHere);
        }
      } else {
        columnHere += static_cast<uint64_t>(next - first);
      }
      row = rowHere;
      column = columnHere;
      current = static_cast<unsigned char>(*next);
      fastDecoder->Skip(static_cast<size_t>(next - first) + 1);
      if (stopAtHand) return false;
    }
  }
  out.Put(static_cast<char>(current));
  return NextCharacter(endIsError);
}

// The position after the character c, when line feeds may occur.
template <bool kLineFeeds>
[[gnu::always_inline]] inline void XmlPullParser::PassOver(uint32_t c, uint64_t& rowHere, uint64_t& columnHere) {
  if (kLineFeeds && c == 0x0A) {
    ++rowHere;
    columnHere = 1;
  } else {
    ++columnHere;
  }
}

inline bool XmlPullParser::SkipWhitespace(bool endIsError) {
  while (CharacterClasses::IsWhitespace(current)) {
    if (NextCharacter(endIsError)) return true;
  }
  return false;
}

}  // namespace Xml
