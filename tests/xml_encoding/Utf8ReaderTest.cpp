// UTF-8: the refused forms one by one, then every sequence of one to three
// bytes and every four-byte character against a reference decoder.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReaderTestSupport.h"

namespace XmlEncodingTest {
namespace {

using Xml::Encoding::Utf8StreamReader;

struct Utf8Case {
  const char* name;
  Bytes bytes;
  std::vector<ReadStep> steps;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

// On kInvalid the reader leaves the lead byte in out.
const Utf8Case kUtf8Cases[] = {
    {"Empty", {}, {{kEnd}, {kEnd}}},
    {"Delete7F", {0x7F}, {{kCharacter, 0x7F}, {kEnd}}},
    {"TabLineFeedReturn", {0x09, 0x0A, 0x0D}, {{kCharacter, 0x09}, {kCharacter, 0x0A}, {kCharacter, 0x0D}, {kEnd}}},
    {"Nul", {0x00}, {{kInvalid, 0x00}}},
    {"Control01", {0x01}, {{kInvalid, 0x01}}},
    {"Control1F", {0x1F}, {{kInvalid, 0x1F}}},
    {"SmallestTwoByte", {0xC2, 0x80}, {{kCharacter, 0x80}, {kEnd}}},
    {"LargestTwoByte", {0xDF, 0xBF}, {{kCharacter, 0x7FF}, {kEnd}}},
    {"OverlongNul", {0xC0, 0x80}, {{kInvalid, 0xC0}}},
    {"OverlongTwoByteC1", {0xC1, 0xBF}, {{kInvalid, 0xC1}}},
    {"OverlongThreeByte", {0xE0, 0x9F, 0xBF}, {{kInvalid, 0xE0}}},
    {"SmallestThreeByte", {0xE0, 0xA0, 0x80}, {{kCharacter, 0x800}, {kEnd}}},
    {"LastBeforeSurrogates", {0xED, 0x9F, 0xBF}, {{kCharacter, 0xD7FF}, {kEnd}}},
    {"HighSurrogate", {0xED, 0xA0, 0x80}, {{kInvalid, 0xED}}},
    {"LowSurrogate", {0xED, 0xBF, 0xBF}, {{kInvalid, 0xED}}},
    {"FirstAfterSurrogates", {0xEE, 0x80, 0x80}, {{kCharacter, 0xE000}, {kEnd}}},
    {"ReplacementCharacter", {0xEF, 0xBF, 0xBD}, {{kCharacter, 0xFFFD}, {kEnd}}},
    {"NonCharacterFFFE", {0xEF, 0xBF, 0xBE}, {{kInvalid, 0xEF}}},
    {"NonCharacterFFFF", {0xEF, 0xBF, 0xBF}, {{kInvalid, 0xEF}}},
    {"OverlongFourByte", {0xF0, 0x8F, 0xBF, 0xBF}, {{kInvalid, 0xF0}}},
    {"SmallestFourByte", {0xF0, 0x90, 0x80, 0x80}, {{kCharacter, 0x10000}, {kEnd}}},
    {"LargestCodePoint", {0xF4, 0x8F, 0xBF, 0xBF}, {{kCharacter, 0x10FFFF}, {kEnd}}},
    {"AboveLargestCodePoint", {0xF4, 0x90, 0x80, 0x80}, {{kInvalid, 0xF4}}},
    {"LeadF5", {0xF5, 0x80, 0x80, 0x80}, {{kInvalid, 0xF5}}},
    {"LeadFF", {0xFF}, {{kInvalid, 0xFF}}},
    {"LoneContinuation", {0x80}, {{kInvalid, 0x80}}},
    {"TruncatedThreeByte", {0xE2, 0x82}, {{kInvalid, 0xE2}}},
    {"TruncatedAfterLead", {0xC3}, {{kInvalid, 0xC3}}},
    {"TruncatedFourByte", {0xF0, 0x9F, 0x98}, {{kInvalid, 0xF0}}},
    // The byte that broke the sequence is gone: the next call sees the end.
    {"AsciiInsideSequenceIsLost", {0xE2, 0x41}, {{kInvalid, 0xE2}, {kEnd}}},
    // Only the offending byte goes; what follows it is read normally.
    {"ReadingGoesOnAfterLostByte", {0xC2, 0x41, 0x42}, {{kInvalid, 0xC2}, {kCharacter, 0x42}, {kEnd}}},
    {"MixedLengths",
     {0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80},
     {{kCharacter, 0x41}, {kCharacter, 0xE9}, {kCharacter, 0x20AC}, {kCharacter, 0x1F600}, {kEnd}, {kEnd}}},
};

class Utf8ReaderCases : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ReaderCases, GivesResultsInOrder) {
  const Utf8Case& c = GetParam();
  MemoryStream stream(c.bytes);
  Utf8StreamReader reader(&stream);
  EXPECT_EQ(ReadSteps(reader, c.steps.size()), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Utf8, Utf8ReaderCases, ::testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reference: the shortest form of a code point, by the textbook formula.
size_t EncodeUtf8(uint32_t c, uint8_t* out) {
  if (c < 0x80) {
    out[0] = static_cast<uint8_t>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<uint8_t>(0xC0 | c >> 6);
    out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<uint8_t>(0xE0 | c >> 12);
    out[1] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<uint8_t>(0xF0 | c >> 18);
  out[1] = static_cast<uint8_t>(0x80 | (c >> 12 & 0x3F));
  out[2] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
  out[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
  return 4;
}

// Reference decoding of the first character: an allowed character is exactly
// the shortest form of an XML character, so a candidate of each length is
// taken apart loosely and accepted only when encoding it gives the same bytes.
// Answers the length of the character, 0 when refused.
size_t ReferenceFirstCharacter(const uint8_t* bytes, size_t size, uint32_t& codePoint) {
  for (size_t length = 1; length <= 4 && length <= size; ++length) {
    uint32_t candidate = length == 1 ? bytes[0] : bytes[0] & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) candidate = candidate << 6 | (bytes[i] & 0x3Fu);
    uint8_t encoded[4];
    if (!IsXmlChar(candidate) || EncodeUtf8(candidate, encoded) != length) continue;
    if (std::equal(encoded, encoded + length, bytes)) {
      codePoint = candidate;
      return length;
    }
  }
  return 0;
}

// What the reader must answer, call by call, on `bytes` and then the end.
std::vector<ReadStep> ReferenceSteps(const uint8_t* bytes, size_t size) {
  std::vector<ReadStep> steps;
  size_t at = 0;
  while (at < size) {
    uint32_t codePoint = 0;
    size_t length = ReferenceFirstCharacter(bytes + at, size - at, codePoint);
    if (length == 0) {
      steps.push_back({kInvalid});
      return steps;
    }
    steps.push_back({kCharacter, codePoint});
    at += length;
  }
  steps.push_back({kEnd});
  return steps;
}

void ExpectSameAsReference(const uint8_t* bytes, size_t size, MemoryStream& stream, Utf8StreamReader& reader,
                           int& failures) {
  stream.Reset(bytes, size);
  const std::vector<ReadStep> expected = ReferenceSteps(bytes, size);
  const std::vector<ReadStep> actual = ReadSteps(reader, expected.size());
  if (actual != expected && ++failures <= 10) {
    ADD_FAILURE() << "bytes " << ::testing::PrintToString(Bytes(bytes, bytes + size)) << ": expected "
                  << ::testing::PrintToString(expected) << ", got " << ::testing::PrintToString(actual);
  }
}

TEST(Utf8ReaderExhaustive, EveryOneAndTwoByteSequence) {
  MemoryStream stream;
  Utf8StreamReader reader(&stream);
  int failures = 0;
  for (uint32_t first = 0; first < 256; ++first) {
    uint8_t one[1] = {static_cast<uint8_t>(first)};
    ExpectSameAsReference(one, 1, stream, reader, failures);
    for (uint32_t second = 0; second < 256; ++second) {
      uint8_t two[2] = {static_cast<uint8_t>(first), static_cast<uint8_t>(second)};
      ExpectSameAsReference(two, 2, stream, reader, failures);
    }
  }
  EXPECT_EQ(failures, 0);
}

// Sequences led by an ASCII byte are that byte and a two-byte sequence, which
// the test above covers, since the reader keeps nothing between calls.
TEST(Utf8ReaderExhaustive, EveryThreeByteSequenceWithNonAsciiLead) {
  MemoryStream stream;
  Utf8StreamReader reader(&stream);
  int failures = 0;
  for (uint32_t first = 0x80; first < 256; ++first) {
    for (uint32_t rest = 0; rest < 0x10000; ++rest) {
      uint8_t three[3] = {static_cast<uint8_t>(first), static_cast<uint8_t>(rest >> 8), static_cast<uint8_t>(rest)};
      ExpectSameAsReference(three, 3, stream, reader, failures);
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(Utf8ReaderExhaustive, EveryFourByteCharacter) {
  MemoryStream stream;
  Utf8StreamReader reader(&stream);
  int failures = 0;
  for (uint32_t c = 0x10000; c <= 0x10FFFF; ++c) {
    uint8_t encoded[4];
    EncodeUtf8(c, encoded);
    stream.Reset(encoded, 4);
    uint32_t out = 0;
    const ReadResult result = reader.ReadCharacter(out);
    if ((result != kCharacter || out != c) && ++failures <= 10) {
      ADD_FAILURE() << "U+" << std::hex << c << " gave " << ResultNumber(result);
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace XmlEncodingTest
