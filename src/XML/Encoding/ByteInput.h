// One byte at a time from a narrow input stream, through the stream buffer's
// own single-character get: several times faster than istream::get, which
// builds a sentry per call.
#pragma once

#include <istream>

namespace Xml::Encoding {

// The stream as the decoders hold it: its basic_ios part, taken once when a
// reader is made, so that the buffer pointer is one load away rather than
// behind the istream's virtual-base offset on every byte.
using ByteStream = std::basic_ios<char>;

constexpr int kByteEndOfInput = -1;
constexpr int kByteStreamFailure = -2;

// The buffer's get area is protected; its accessors are reached through
// member pointers named in a derived class, which is allowed.
struct GetAreaAccess : std::streambuf {
  static constexpr char* (std::streambuf::*kNext)() const = &GetAreaAccess::gptr;
  static constexpr char* (std::streambuf::*kEnd)() const = &GetAreaAccess::egptr;
  static constexpr void (std::streambuf::*kAdvance)(int) = &GetAreaAccess::gbump;
};

// The refill: the buffer is empty, so ask it for more (a read error throws)
// and tell the end of input apart from a failed read. Kept out of line so that
// taking a buffered byte needs no registers saved.
[[gnu::noinline]] inline int ReadByteRefilling(ByteStream* stream) noexcept {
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

constexpr int kByteNotBuffered = -3;

// The fast half of ReadByte: the next byte when the buffer holds one, else
// kByteNotBuffered with nothing taken (also for a missing stream or buffer).
inline int TakeBufferedByte(ByteStream* stream) noexcept {
  if (stream == nullptr) return kByteNotBuffered;
  std::streambuf* buffer = stream->rdbuf();
  if (buffer == nullptr) return kByteNotBuffered;
  // While the buffer holds a byte, its single-character get cannot reach the refill.
  if ((buffer->*GetAreaAccess::kNext)() >= (buffer->*GetAreaAccess::kEnd)()) return kByteNotBuffered;
  return static_cast<int>(buffer->sbumpc());
}

// Answers the byte (0…255), kByteEndOfInput, or kByteStreamFailure when there
// is no stream or buffer, the buffer throws (a read error), or the stream is
// bad. At the end of input the stream's eofbit is set, so it reports end of file.
inline int ReadByte(ByteStream* stream) noexcept {
  const int byte = TakeBufferedByte(stream);
  return byte != kByteNotBuffered ? byte : ReadByteRefilling(stream);
}

}  // namespace Xml::Encoding
