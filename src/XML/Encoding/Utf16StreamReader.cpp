/*
 * Decodes UTF-16 by building 16-bit units from byte pairs and joining surrogate pairs into one
 * code point. Both readers share one template, with the byte order fixed at compile time. A unit
 * that is refused, or a high surrogate whose partner is missing or wrong, stays in out.
 */
#include "XML/Encoding/Utf16StreamReader.h"

#include "XML/Encoding/ByteInput.h"
#include "XML/Encoding/XmlCharacter.h"

namespace Xml::Encoding {
namespace {

// One 16-bit unit; insideCharacter tells whether a missing first byte ends
// the input cleanly or breaks a surrogate pair.
template <bool kBigEndian>
ReadResult ReadUnit(ByteStream* stream, bool insideCharacter, uint32_t& unit) noexcept {
  const int first = ReadByte(stream);
  if (first < 0) return ResultOfMissingByte(first, insideCharacter);
  const int second = ReadByte(stream);
  if (second < 0) return ResultOfMissingByte(second, true);
  unit = kBigEndian ? static_cast<uint32_t>(first << 8 | second) : static_cast<uint32_t>(second << 8 | first);
  return ReadResult::Character;
}

template <bool kBigEndian>
ReadResult ReadUtf16Character(ByteStream* stream, uint32_t& out) noexcept {
  uint32_t unit = 0;
  ReadResult result = ReadUnit<kBigEndian>(stream, false, unit);
  if (result != ReadResult::Character) return result;
  out = unit;
  if (unit < 0xD800 || unit > 0xDFFF) return IsXmlCharacter(unit) ? ReadResult::Character : ReadResult::InvalidSequence;
  if (unit >= 0xDC00) return ReadResult::InvalidSequence;  // a low surrogate cannot come first

  uint32_t low = 0;
  result = ReadUnit<kBigEndian>(stream, true, low);
  if (result != ReadResult::Character) return result;
  // The unit read in place of the low surrogate is consumed too, so the next call starts after it.
  if (low < 0xDC00 || low > 0xDFFF) return ReadResult::InvalidSequence;
  // Ten bits from each half: D83D DE00 gives 0x3D << 10 | 0x200 = 0xF600, plus 0x10000 is U+1F600.
  // The result always lies in U+10000-U+10FFFF, so no further check is needed.
  out = 0x10000 + ((unit - 0xD800) << 10 | (low - 0xDC00));
  return ReadResult::Character;
}

}  // namespace

ReadResult Utf16BEStreamReader::ReadCharacter(uint32_t& out) { return ReadUtf16Character<true>(stream_, out); }

ReadResult Utf16LEStreamReader::ReadCharacter(uint32_t& out) { return ReadUtf16Character<false>(stream_, out); }

}  // namespace Xml::Encoding
