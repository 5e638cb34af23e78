// A decoder turns the bytes of an input stream into code points, one per call,
// and refuses what XML 1.0 does not allow as a character.
#pragma once

#include <cstdint>

namespace Xml::Encoding {

// What one ReadCharacter call found. The code point itself travels in its
// out parameter, so that the result never doubles as a value.
enum class ReadResult : int {
  Character = 1,         // out holds the code point
  EndOfInput = 0,        // no byte was left and the stream reports end of file
  InvalidSequence = -1,  // bytes that form no allowed character, or the end inside a character
  StreamFailure = -2     // no stream, or a read failed
};

class CharactersReader {
public:
  virtual ~CharactersReader() = default;
  virtual ReadResult ReadCharacter(uint32_t& out) = 0;
};

}  // namespace Xml::Encoding
