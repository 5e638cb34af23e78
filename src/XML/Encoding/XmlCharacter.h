// Which code points XML 1.0 allows as characters.
#pragma once

#include <cstdint>

#include "XML/Encoding/ByteInput.h"
#include "XML/Encoding/CharactersReader.h"

namespace Xml::Encoding {

constexpr bool IsXmlCharacter(uint32_t c) noexcept {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  if (c < 0xD800) return true;
  if (c < 0xE000) return false;  // surrogates
  if (c <= 0xFFFD) return true;
  return c >= 0x10000 && c <= 0x10FFFF;
}

// The reader's result for a byte read that gave no byte: at the start of a
// character the end of input is a clean end, inside one it is a broken one.
constexpr ReadResult ResultOfMissingByte(int byteResult, bool insideCharacter) noexcept {
  if (byteResult == kByteStreamFailure) return ReadResult::StreamFailure;
  return insideCharacter ? ReadResult::InvalidSequence : ReadResult::EndOfInput;
}

}  // namespace Xml::Encoding
