// UTF-8 decoding: one call reads the lead byte and its continuation bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>

#include "XML/Encoding/ByteInput.h"
#include "XML/Encoding/CharactersReader.h"

namespace Xml::Encoding {

// Sequence length by lead byte; 0 for a byte that cannot start an allowed
// character (C0 controls other than tab, LF and CR; continuation bytes; the
// always-overlong C0 and C1; leads of values above U+10FFFF).
inline constexpr std::array<uint8_t, 256> kUtf8SequenceLength = [] {
  std::array<uint8_t, 256> length{};
  length[0x09] = length[0x0A] = length[0x0D] = 1;
  for (int b = 0x20; b <= 0x7F; ++b) length[b] = 1;
  for (int b = 0xC2; b <= 0xDF; ++b) length[b] = 2;
  for (int b = 0xE0; b <= 0xEF; ++b) length[b] = 3;
  for (int b = 0xF0; b <= 0xF4; ++b) length[b] = 4;
  return length;
}();

// The bytes a caller may take straight from the buffer as characters of
// their own (see Utf8StreamReader::Buffered): the one-byte characters other
// than the carriage return, which the caller's line-end handling must see.
inline constexpr std::array<bool, 256> kUtf8PlainAscii = [] {
  std::array<bool, 256> plain{};
  for (int b = 0; b < 256; ++b) plain[b] = kUtf8SequenceLength[b] == 1 && b != 0x0D;
  return plain;
}();

// Bytes in the stream's buffer, first up to last.
struct BufferedBytes {
  const char* first = nullptr;
  const char* last = nullptr;
};

// The family of UTF-8 readers; it adds nothing to CharactersReader.
class Utf8ReaderBase : public CharactersReader {
public:
  ~Utf8ReaderBase() override = default;
};

// Refuses (InvalidSequence) overlong forms, surrogates, U+FFFE, U+FFFF, anything above
// U+10FFFF, and C0 controls other than tab, line feed and carriage return.
// A byte that should have been a continuation byte is consumed with the
// refused character. On InvalidSequence, out holds the lead byte.
class Utf8StreamReader final : public Utf8ReaderBase {
public:
  explicit Utf8StreamReader(std::istream* stream) noexcept : stream_(stream) {}
  ReadResult ReadCharacter(uint32_t& out) override { return Read(out); }

  // ReadCharacter without the virtual call, for a caller that knows the
  // reader's type: the common case, an ASCII byte already in the buffer, is
  // one table look-up inlined into the caller; everything else goes out of line.
  ReadResult Read(uint32_t& out) noexcept {
    const int lead = TakeBufferedByte(stream_);
    if (lead >= 0 && kUtf8SequenceLength[lead] == 1) {
      out = static_cast<uint32_t>(lead);
      return ReadResult::Character;
    }
    return ReadLonger(lead, out);
  }

  // The bytes already buffered and not yet read, for a caller that takes runs
  // of plain ASCII (kUtf8PlainAscii) itself: each such byte is the character
  // Read would answer. Empty without a stream or buffer; at most a gigabyte,
  // so that Skip can always take them.
  BufferedBytes Buffered() const noexcept {
    std::streambuf* const buffer = stream_ != nullptr ? stream_->rdbuf() : nullptr;
    if (buffer == nullptr) return {};
    const char* const first = (buffer->*GetAreaAccess::kNext)();
    const char* last = (buffer->*GetAreaAccess::kEnd)();
    if (last - first > kMostBuffered) last = first + kMostBuffered;
    return {first, last};
  }
  // Takes count of the bytes Buffered showed, as count calls of Read would.
  void Skip(size_t count) noexcept { (stream_->rdbuf()->*GetAreaAccess::kAdvance)(static_cast<int>(count)); }

private:
  static constexpr std::ptrdiff_t kMostBuffered = std::ptrdiff_t{1} << 30;

  // A lead byte that starts a longer sequence or is refused, or no byte
  // buffered (kByteNotBuffered): the refill.
  ReadResult ReadLonger(int lead, uint32_t& out) noexcept;

  ByteStream* stream_;  // not owned
};

}  // namespace Xml::Encoding
