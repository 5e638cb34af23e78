// One byte at a time from a narrow input stream, through the stream buffer's
// own single-character get: several times faster than istream::get, which
// builds a sentry per call.
#pragma once

#include <istream>

namespace Xml::Encoding {

constexpr int kByteEndOfInput = -1;
constexpr int kByteStreamFailure = -2;

// Answers the byte (0…255), kByteEndOfInput, or kByteStreamFailure when there
// is no stream or buffer, the buffer throws (a read error), or the stream is
// bad. At the end of input the stream's eofbit is set, so it reports end of file.
inline int ReadByte(std::istream* stream) noexcept {
  if (stream == nullptr) return kByteStreamFailure;
  std::streambuf* buffer = stream->rdbuf();
  if (buffer == nullptr) return kByteStreamFailure;
  std::char_traits<char>::int_type c;
  try {
    c = buffer->sbumpc();
  } catch (...) {
    return kByteStreamFailure;
  }
  if (c != std::char_traits<char>::eof()) return static_cast<int>(c);
  if (stream->bad()) return kByteStreamFailure;
  try {
    stream->setstate(std::ios::eofbit);
  } catch (...) {
  }
  return kByteEndOfInput;
}

}  // namespace Xml::Encoding
