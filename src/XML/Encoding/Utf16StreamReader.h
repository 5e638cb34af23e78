// UTF-16 decoding in both byte orders: one unit, or a surrogate pair.
#pragma once

#include <istream>

#include "XML/Encoding/ByteInput.h"
#include "XML/Encoding/CharactersReader.h"

namespace Xml::Encoding {

// Refuses (InvalidSequence) a lone or reversed surrogate, U+FFFE, U+FFFF, C0 controls other
// than tab, line feed and carriage return, and the end of input inside a unit
// or pair.
class Utf16BEStreamReader final : public CharactersReader {
public:
  explicit Utf16BEStreamReader(std::istream* stream) noexcept : stream_(stream) {}
  ReadResult ReadCharacter(uint32_t& out) override;

private:
  ByteStream* stream_;  // not owned
};

class Utf16LEStreamReader final : public CharactersReader {
public:
  explicit Utf16LEStreamReader(std::istream* stream) noexcept : stream_(stream) {}
  ReadResult ReadCharacter(uint32_t& out) override;

private:
  ByteStream* stream_;  // not owned
};

}  // namespace Xml::Encoding
