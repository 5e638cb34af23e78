/*
 * Decodes UTF-32 by gathering four bytes into one value, in an order fixed at compile time, and
 * checking it against the XML character range.
 */
#include "XML/Encoding/Utf32StreamReader.h"

#include "XML/Encoding/ByteInput.h"
#include "XML/Encoding/XmlCharacter.h"

namespace Xml::Encoding {
namespace {

template <bool kBigEndian>
ReadResult ReadUtf32Character(ByteStream* stream, uint32_t& out) noexcept {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const int byte = ReadByte(stream);
    if (byte < 0) return ResultOfMissingByte(byte, i > 0);
    // Big-endian 00 01 F6 00 and little-endian 00 F6 01 00 both give 0x1F600.
    value = kBigEndian ? (value << 8 | static_cast<uint32_t>(byte)) : (value | static_cast<uint32_t>(byte) << (8 * i));
  }
  // Set before the check, so a refused value still reaches the caller.
  out = value;
  return IsXmlCharacter(value) ? ReadResult::Character : ReadResult::InvalidSequence;
}

}  // namespace

ReadResult Utf32BEStreamReader::ReadCharacter(uint32_t& out) { return ReadUtf32Character<true>(stream_, out); }

ReadResult Utf32LEStreamReader::ReadCharacter(uint32_t& out) { return ReadUtf32Character<false>(stream_, out); }

}  // namespace Xml::Encoding
