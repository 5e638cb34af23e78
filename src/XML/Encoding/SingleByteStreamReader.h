// The single-byte readers: one byte, one table look-up.
#pragma once

#include <cstdint>
#include <istream>

#include "XML/Encoding/ByteInput.h"
#include "XML/Encoding/CharactersReader.h"
#include "XML/Encoding/SingleByteTables.h"
#include "XML/Encoding/XmlCharacter.h"

namespace Xml::Encoding {

// One decoder for every code page; the table is a template argument so the
// look-up compiles to a load from a fixed address.
template <typename Code, const Code (&kTable)[256]>
class SingleByteStreamReader final : public CharactersReader {
public:
  // Construction only stores the pointer; the first byte is taken from the stream by the first
  // ReadCharacter.
  explicit SingleByteStreamReader(std::istream* stream) noexcept : stream_(stream) {}

  // Each call takes at most one byte, so a refused byte is already consumed and the next call goes
  // on with the one after it. When no byte comes, out keeps its old value.
  ReadResult ReadCharacter(uint32_t& out) override {
    int byte = ReadByte(stream_);
    // A negative result has to leave here, before it could index in front of the table. With false
    // as the second argument the end of input is always a clean one, since no character spans two
    // bytes.
    if (byte < 0) return ResultOfMissingByte(byte, false);
    // The entry is widened from uint8_t or uint16_t. No IsXmlCharacter check follows, so the table
    // alone decides what is accepted.
    out = kTable[byte];
    // Zero marks a byte without a character, so a table can never yield U+0000 as one.
    if (out == 0) {
      // Gives the caller the refused byte instead of the zero: if the entry for 0x81 is 0, out
      // becomes 0x81.
      out = static_cast<uint32_t>(byte);
      return ReadResult::InvalidSequence;
    }
    return ReadResult::Character;
  }

private:
  // Must outlive the reader, which keeps no other state between calls.
  ByteStream* stream_;  // not owned
};

using ISO_8859_1_StreamReader = SingleByteStreamReader<uint8_t, kIso8859_1Table>;
using ISO_8859_2_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_2Table>;
using ISO_8859_3_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_3Table>;
using ISO_8859_4_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_4Table>;
using ISO_8859_5_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_5Table>;
using ISO_8859_6_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_6Table>;
using ISO_8859_7_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_7Table>;
using ISO_8859_8_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_8Table>;
using ISO_8859_9_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_9Table>;
using ISO_8859_10_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_10Table>;
using ISO_8859_13_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_13Table>;
using ISO_8859_14_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_14Table>;
using ISO_8859_15_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_15Table>;
using ISO_8859_16_StreamReader = SingleByteStreamReader<uint16_t, kIso8859_16Table>;
using TIS620StreamReader = SingleByteStreamReader<uint16_t, kTis620Table>;
using Windows874StreamReader = SingleByteStreamReader<uint16_t, kWindows874Table>;
using Windows1250StreamReader = SingleByteStreamReader<uint16_t, kWindows1250Table>;
using Windows1251StreamReader = SingleByteStreamReader<uint16_t, kWindows1251Table>;
using Windows1252StreamReader = SingleByteStreamReader<uint16_t, kWindows1252Table>;
using Windows1253StreamReader = SingleByteStreamReader<uint16_t, kWindows1253Table>;
using Windows1254StreamReader = SingleByteStreamReader<uint16_t, kWindows1254Table>;
using Windows1255StreamReader = SingleByteStreamReader<uint16_t, kWindows1255Table>;
using Windows1256StreamReader = SingleByteStreamReader<uint16_t, kWindows1256Table>;
using Windows1257StreamReader = SingleByteStreamReader<uint16_t, kWindows1257Table>;
using Windows1258StreamReader = SingleByteStreamReader<uint16_t, kWindows1258Table>;

}  // namespace Xml::Encoding
