// Shared pieces of the decoder tests: in-memory byte streams, streams that
// fail, tracked readers and the record of one ReadCharacter call.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "XML/Encoding/Readers.h"

namespace Xml::Encoding {

// Results print as their numbers in failure messages.
inline void PrintTo(ReadResult result, std::ostream* os) { *os << static_cast<int>(result); }

}  // namespace Xml::Encoding

namespace XmlEncodingTest {

using Xml::Encoding::CharactersReader;
using Xml::Encoding::EncodingId;
using Xml::Encoding::ReadResult;

using Bytes = std::vector<uint8_t>;

// Short names for the table rows.
constexpr ReadResult kCharacter = ReadResult::Character;
constexpr ReadResult kEnd = ReadResult::EndOfInput;
constexpr ReadResult kInvalid = ReadResult::InvalidSequence;
constexpr ReadResult kFailure = ReadResult::StreamFailure;

// The number of a result, for failure messages.
constexpr int ResultNumber(ReadResult result) { return static_cast<int>(result); }

// Code points of results other than kCharacter and kInvalid are not compared unless given.
constexpr uint32_t kAnyCodePoint = 0xFFFFFFFFu;

struct ReadStep {
  ReadResult result;
  uint32_t codePoint = kAnyCodePoint;
};

inline bool operator==(const ReadStep& expected, const ReadStep& actual) {
  if (expected.result != actual.result) return false;
  if (expected.codePoint == kAnyCodePoint || actual.codePoint == kAnyCodePoint) return true;
  return expected.codePoint == actual.codePoint;
}

inline void PrintTo(const ReadStep& step, std::ostream* os) {
  *os << "{" << ResultNumber(step.result);
  if (step.codePoint != kAnyCodePoint) *os << ", U+" << std::hex << std::uppercase << step.codePoint << std::dec;
  *os << "}";
}

// A byte span as a stream buffer, without copying; Reset reuses it.
class MemoryBuffer final : public std::streambuf {
public:
  void Reset(const uint8_t* data, size_t size) {
    char* begin = reinterpret_cast<char*>(const_cast<uint8_t*>(data));
    setg(begin, begin, begin + size);
  }
};

class MemoryStream final : public std::istream {
public:
  MemoryStream() : std::istream(nullptr) { rdbuf(&buffer_); }
  // Keeps its own copy, so a temporary will do.
  explicit MemoryStream(Bytes bytes) : MemoryStream() {
    owned_ = std::move(bytes);
    Reset(owned_.data(), owned_.size());
  }
  // Reads `data` in place; it must outlive the reads.
  void Reset(const uint8_t* data, size_t size) {
    buffer_.Reset(data, size);
    clear();
  }

private:
  MemoryBuffer buffer_;
  Bytes owned_;
};

// Serves its bytes, then fails the next read the way a device error does.
class FailingBuffer final : public std::streambuf {
public:
  explicit FailingBuffer(Bytes bytes) : bytes_(std::move(bytes)) {
    char* begin = reinterpret_cast<char*>(bytes_.data());
    setg(begin, begin, begin + bytes_.size());
  }

protected:
  int_type underflow() override { throw std::ios_base::failure("device read failed"); }

private:
  Bytes bytes_;
};

struct TrackedDelete {
  void operator()(CharactersReader* reader) const { VISTREL_DELETE(reader); }
};
using ReaderPtr = std::unique_ptr<CharactersReader, TrackedDelete>;

inline ReaderPtr MakeReader(EncodingId id, std::istream* stream) {
  return ReaderPtr(Xml::Encoding::CreateReader(id, stream));
}

// Exactly `count` calls, whatever they answer: the steps after a failure show
// what a failure consumed.
inline std::vector<ReadStep> ReadSteps(CharactersReader& reader, size_t count) {
  std::vector<ReadStep> steps;
  for (size_t i = 0; i < count; ++i) {
    uint32_t codePoint = kAnyCodePoint;
    const ReadResult result = reader.ReadCharacter(codePoint);
    steps.push_back({result, result == kCharacter || result == kInvalid ? codePoint : kAnyCodePoint});
  }
  return steps;
}

// The encodings that have a reader of their own (all but the byte-order-less
// UTF-16 and UTF-32).
inline std::vector<EncodingId> EncodingsWithReader() {
  std::vector<EncodingId> ids;
  for (int id = Xml::Encoding::EncodingUnknown + 1; id < Xml::Encoding::EncodingCount; ++id) {
    if (id != Xml::Encoding::EncodingUtf16 && id != Xml::Encoding::EncodingUtf32) ids.push_back(static_cast<EncodingId>(id));
  }
  return ids;
}

// A test name from an encoding name: "ISO-8859-1" becomes "ISO_8859_1".
inline std::string TestNameOf(const char* text) {
  std::string name(text);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

inline std::string TestNameOf(EncodingId id) { return TestNameOf(Xml::Encoding::GetEncodingName(id)); }

// The XML 1.0 Char production, written out here apart from the product's.
constexpr bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace XmlEncodingTest
