// UTF-8 decoding: one call reads the lead byte and its continuation bytes.
#pragma once

#include <istream>

#include "XML/Encoding/ByteInput.h"
#include "XML/Encoding/CharactersReader.h"

namespace Xml::Encoding {

// The family of UTF-8 readers; it adds nothing to CharactersReader.
class Utf8ReaderBase : public CharactersReader {
public:
  ~Utf8ReaderBase() override = default;
};

// Refuses (-1) overlong forms, surrogates, U+FFFE, U+FFFF, anything above
// U+10FFFF, and C0 controls other than tab, line feed and carriage return.
// A byte that should have been a continuation byte is consumed with the
// refused character. On -1, out holds the lead byte.
class Utf8StreamReader final : public Utf8ReaderBase {
public:
  explicit Utf8StreamReader(std::istream* stream) noexcept : stream_(stream) {}
  int ReadCharacter(uint32_t& out) override;

private:
  ByteStream* stream_;  // not owned
};

}  // namespace Xml::Encoding
