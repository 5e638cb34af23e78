// UTF-32 decoding in both byte orders: four bytes per character.
#pragma once

#include <istream>

#include "XML/Encoding/ByteInput.h"
#include "XML/Encoding/CharactersReader.h"

namespace Xml::Encoding {

// Accepts only XML characters: U+0009, U+000A, U+000D, U+0020-U+D7FF,
// U+E000-U+FFFD and U+10000-U+10FFFF; the end of input after the first byte
// of a character is InvalidSequence.
class Utf32BEStreamReader final : public CharactersReader {
public:
  explicit Utf32BEStreamReader(std::istream* stream) noexcept : stream_(stream) {}
  ReadResult ReadCharacter(uint32_t& out) override;

private:
  ByteStream* stream_;  // not owned
};

class Utf32LEStreamReader final : public CharactersReader {
public:
  explicit Utf32LEStreamReader(std::istream* stream) noexcept : stream_(stream) {}
  ReadResult ReadCharacter(uint32_t& out) override;

private:
  ByteStream* stream_;  // not owned
};

}  // namespace Xml::Encoding
