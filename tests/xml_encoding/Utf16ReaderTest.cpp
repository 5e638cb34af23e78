// UTF-16 in both byte orders: one table of cases written big-endian and read
// again little-endian with every pair of bytes swapped.
#include <gtest/gtest.h>

#include "ReaderTestSupport.h"

namespace XmlEncodingTest {
namespace {

using Xml::Encoding::Utf16BEStreamReader;
using Xml::Encoding::Utf16LEStreamReader;

// The length of steps is also how many results are asked of the reader, so a case whose list stops
// at kInvalid says nothing about later calls.
struct Utf16Case {
  const char* name;
  Bytes bigEndian;
  std::vector<ReadStep> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Utf16Case. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }

// SurrogatePair holds the units D83D and DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The names
// become part of the test names, so they must be unique and made of letters and digits.
const Utf16Case kUtf16Cases[] = {
    {"Empty", {}, {{kEnd}, {kEnd}}},
    {"SurrogatePair", {0xD8, 0x3D, 0xDE, 0x00}, {{kCharacter, 0x1F600}, {kEnd}}},
    {"LargestPair", {0xDB, 0xFF, 0xDF, 0xFF}, {{kCharacter, 0x10FFFF}, {kEnd}}},
    {"HighSurrogateThenLetter", {0xD8, 0x3D, 0x00, 0x41}, {{kInvalid}}},
    {"HighSurrogateTwice", {0xD8, 0x00, 0xD8, 0x00}, {{kInvalid}}},
    {"LowSurrogateFirst", {0xDC, 0x00, 0xDC, 0x00}, {{kInvalid}}},
    {"HighSurrogateThenEnd", {0xD8, 0x3D}, {{kInvalid}}},
    {"HighSurrogateThenOneByte", {0xD8, 0x3D, 0xDE}, {{kInvalid}}},
    {"OddByteAtEnd", {0x00, 0x41, 0x00}, {{kCharacter, 0x41}, {kInvalid}}},
    {"Control1F", {0x00, 0x1F}, {{kInvalid}}},
    {"Nul", {0x00, 0x00}, {{kInvalid}}},
    {"Tab", {0x00, 0x09}, {{kCharacter, 0x09}, {kEnd}}},
    {"Space", {0x00, 0x20}, {{kCharacter, 0x20}, {kEnd}}},
    {"LastBeforeSurrogates", {0xD7, 0xFF}, {{kCharacter, 0xD7FF}, {kEnd}}},
    {"FirstAfterSurrogates", {0xE0, 0x00}, {{kCharacter, 0xE000}, {kEnd}}},
    {"ReplacementCharacter", {0xFF, 0xFD}, {{kCharacter, 0xFFFD}, {kEnd}}},
    {"NonCharacterFFFE", {0xFF, 0xFE}, {{kInvalid}}},
    {"NonCharacterFFFF", {0xFF, 0xFF}, {{kInvalid}}},
    {"Text",
     {0x00, 0x41, 0x00, 0xE9, 0x20, 0xAC},
     {{kCharacter, 0x41}, {kCharacter, 0xE9}, {kCharacter, 0x20AC}, {kEnd}}},
};

Bytes SwapPairs(Bytes bytes) {
  // Testing i + 1 keeps an empty input from wrapping the unsigned size and leaves an odd last byte
  // in place: 00 41 00 becomes 41 00 00, so OddByteAtEnd is still one letter and half a unit.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

class Utf16ReaderCases : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ReaderCases, BigEndian) {
  const Utf16Case& c = GetParam();
  MemoryStream stream(c.bigEndian);
  Utf16BEStreamReader reader(&stream);
  EXPECT_EQ(ReadSteps(reader, c.steps.size()), c.steps);
}

// Swapping changes how the units are stored and not their values, so the steps expected are those
// of the big-endian test.
TEST_P(Utf16ReaderCases, LittleEndian) {
  const Utf16Case& c = GetParam();
  MemoryStream stream(SwapPairs(c.bigEndian));
  Utf16LEStreamReader reader(&stream);
  EXPECT_EQ(ReadSteps(reader, c.steps.size()), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Utf16, Utf16ReaderCases, ::testing::ValuesIn(kUtf16Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every unit alone, in both byte orders: a surrogate alone is refused, every
// other unit is accepted exactly when it is an XML character.
TEST(Utf16ReaderExhaustive, EverySingleUnit) {
  MemoryStream stream;
  Utf16BEStreamReader bigEndian(&stream);
  Utf16LEStreamReader littleEndian(&stream);
  int failures = 0;
  // The counter is wider than a unit: a 16-bit one would wrap to 0 after 0xFFFF and the loop would
  // not end.
  for (uint32_t unit = 0; unit < 0x10000; ++unit) {
    const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
    const ReadResult expected = !surrogate && IsXmlChar(unit) ? kCharacter : kInvalid;
    const uint8_t be[2] = {static_cast<uint8_t>(unit >> 8), static_cast<uint8_t>(unit)};
    const uint8_t le[2] = {be[1], be[0]};
    // The pair type is written out so that both readers convert to the same base pointer and one
    // loop body can check them.
    for (auto [reader, bytes] : {std::pair<CharactersReader*, const uint8_t*>{&bigEndian, be}, {&littleEndian, le}}) {
      stream.Reset(bytes, 2);
      uint32_t out = 0;
      const ReadResult result = reader->ReadCharacter(out);
      // ++failures is reached only on a mismatch, so every mismatch is counted but just the first
      // ten are printed. The value in out matters only for accepted units.
      if ((result != expected || (expected == kCharacter && out != unit)) && ++failures <= 10) {
        ADD_FAILURE() << "unit " << std::hex << unit << " gave " << ResultNumber(result);
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(Utf16ReaderExhaustive, EverySurrogatePair) {
  MemoryStream stream;
  Utf16BEStreamReader reader(&stream);
  int failures = 0;
  for (uint32_t c = 0x10000; c <= 0x10FFFF; ++c) {
    // The 20 bits left after subtracting 0x10000 are split into two halves of ten. For 0x1F600
    // that leaves 0xF600, giving 0x3D and 0x200, so the units are D83D and DE00.
    const uint32_t high = 0xD800 + ((c - 0x10000) >> 10);
    const uint32_t low = 0xDC00 + ((c - 0x10000) & 0x3FF);
    const uint8_t bytes[4] = {static_cast<uint8_t>(high >> 8), static_cast<uint8_t>(high), static_cast<uint8_t>(low >> 8),
                              static_cast<uint8_t>(low)};
    stream.Reset(bytes, 4);
    uint32_t out = 0;
    const ReadResult result = reader.ReadCharacter(out);
    if ((result != kCharacter || out != c) && ++failures <= 10) {
      ADD_FAILURE() << "U+" << std::hex << c << " gave " << ResultNumber(result);
    }
  }
  EXPECT_EQ(failures, 0);
}

// After a high surrogate, only a low surrogate completes the character.
TEST(Utf16ReaderExhaustive, EverySecondUnitAfterHighSurrogate) {
  MemoryStream stream;
  Utf16LEStreamReader reader(&stream);
  int failures = 0;
  for (uint32_t high : {0xD800u, 0xDBFFu}) {
    for (uint32_t second = 0; second < 0x10000; ++second) {
      const uint8_t bytes[4] = {static_cast<uint8_t>(high), static_cast<uint8_t>(high >> 8), static_cast<uint8_t>(second),
                                static_cast<uint8_t>(second >> 8)};
      stream.Reset(bytes, 4);
      uint32_t out = 0;
      // No completed pair has to be left out as a non-XML character: the two high surrogates reach
      // 0x10000 to 0x103FF and 0x10FC00 to 0x10FFFF, which XML allows throughout.
      const ReadResult expected = second >= 0xDC00 && second <= 0xDFFF ? kCharacter : kInvalid;
      if (reader.ReadCharacter(out) != expected && ++failures <= 10) {
        ADD_FAILURE() << std::hex << high << " " << second << " should give " << ResultNumber(expected);
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace XmlEncodingTest
