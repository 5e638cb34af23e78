#include "XML/Encoding/Utf8StreamReader.h"

#include "XML/Encoding/ByteInput.h"
#include "XML/Encoding/XmlCharacter.h"

namespace Xml::Encoding {
namespace {

// By sequence length: the payload bits of the lead byte and the smallest
// value that length may encode (anything smaller is an overlong form).
constexpr uint8_t kLeadPayloadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
constexpr uint32_t kShortestValue[5] = {0, 0, 0x80, 0x800, 0x10000};

// The rest of a sequence of two to four bytes. Kept out of ReadCharacter so
// that the one-byte path, by far the most common, stays short.
[[gnu::noinline]] ReadResult ReadRestOfSequence(ByteStream* stream, int lead, unsigned length, uint32_t& out) noexcept {
  uint32_t value = static_cast<uint32_t>(lead) & kLeadPayloadMask[length];
  for (unsigned i = 1; i < length; ++i) {
    const int next = ReadByte(stream);
    if (next < 0) return ResultOfMissingByte(next, true);
    // A byte that is no continuation byte is consumed and lost with the character.
    if ((next & 0xC0) != 0x80) return ReadResult::InvalidSequence;
    value = (value << 6) | (static_cast<uint32_t>(next) & 0x3F);
  }
  // Overlong forms, surrogates, U+FFFE/U+FFFF and values above U+10FFFF.
  if (value < kShortestValue[length] || !IsXmlCharacter(value)) return ReadResult::InvalidSequence;
  out = value;
  return ReadResult::Character;
}

// The character that starts with lead: one byte, refused, or the start of a longer one.
ReadResult ReadFromLead(ByteStream* stream, int lead, uint32_t& out) noexcept {
  out = static_cast<uint32_t>(lead);
  const unsigned length = kUtf8SequenceLength[lead];
  if (length == 1) return ReadResult::Character;
  if (length == 0) return ReadResult::InvalidSequence;
  return ReadRestOfSequence(stream, lead, length, out);
}

}  // namespace

// The lead byte was not at hand (the refill, the end of input and stream
// faults), or it is not a one-byte character.
ReadResult Utf8StreamReader::ReadLonger(int lead, uint32_t& out) noexcept {
  if (lead < 0) {
    lead = ReadByte(stream_);
    if (lead < 0) return ResultOfMissingByte(lead, false);
  }
  return ReadFromLead(stream_, lead, out);
}

}  // namespace Xml::Encoding
