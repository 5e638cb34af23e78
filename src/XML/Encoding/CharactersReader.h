// A decoder turns the bytes of an input stream into code points, one per call,
// and refuses what XML 1.0 does not allow as a character.
#pragma once

#include <cstdint>

namespace Xml::Encoding {

// Results of ReadCharacter.
enum ReadResult : int {
  ReadCharacterOk = 1,      // out holds the code point
  ReadEndOfInput = 0,       // no byte was left and the stream reports end of file
  ReadInvalidSequence = -1, // bytes that form no allowed character, or the end inside a character
  ReadStreamFailure = -2    // no stream, or a read failed
};

class CharactersReader {
public:
  virtual ~CharactersReader() = default;
  virtual int ReadCharacter(uint32_t& out) = 0;
};

}  // namespace Xml::Encoding
