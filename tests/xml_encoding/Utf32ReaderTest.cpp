// UTF-32 in both byte orders: one table of cases written little-endian and
// read again big-endian with every group of four bytes reversed.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReaderTestSupport.h"

namespace XmlEncodingTest {
namespace {

using Xml::Encoding::Utf32BEStreamReader;
using Xml::Encoding::Utf32LEStreamReader;

// As many results are asked of the reader as there are steps, so an input refused at once needs
// only the single step kInvalid.
struct Utf32Case {
  const char* name;
  Bytes littleEndian;
  std::vector<ReadStep> steps;
};

void PrintTo(const Utf32Case& c, std::ostream* os) { *os << c.name; }

// Text ends with the group 00 F6 01 00, which read low byte first is 0x0001F600. TopBitSet is
// 0x80000041: a reader that dropped the high byte would wrongly take it for 0x41.
const Utf32Case kUtf32Cases[] = {
    {"Empty", {}, {{kEnd}, {kEnd}}},
    {"CarriageReturn", {0x0D, 0x00, 0x00, 0x00}, {{kCharacter, 0x0D}, {kEnd}}},
    {"AboveLargestCodePoint", {0x00, 0x00, 0x11, 0x00}, {{kInvalid}}},
    {"LargestCodePoint", {0xFF, 0xFF, 0x10, 0x00}, {{kCharacter, 0x10FFFF}, {kEnd}}},
    {"TopBitSet", {0x41, 0x00, 0x00, 0x80}, {{kInvalid}}},
    {"Nul", {0x00, 0x00, 0x00, 0x00}, {{kInvalid}}},
    {"Control1F", {0x1F, 0x00, 0x00, 0x00}, {{kInvalid}}},
    {"Surrogate", {0x00, 0xD8, 0x00, 0x00}, {{kInvalid}}},
    {"NonCharacterFFFE", {0xFE, 0xFF, 0x00, 0x00}, {{kInvalid}}},
    {"ReplacementCharacter", {0xFD, 0xFF, 0x00, 0x00}, {{kCharacter, 0xFFFD}, {kEnd}}},
    {"EndAfterOneByte", {0x41}, {{kInvalid}}},
    {"EndAfterTwoBytes", {0x41, 0x00}, {{kInvalid}}},
    {"EndAfterThreeBytes", {0x41, 0x00, 0x00}, {{kInvalid}}},
    {"Text", {0x41, 0x00, 0x00, 0x00, 0x00, 0xF6, 0x01, 0x00}, {{kCharacter, 0x41}, {kCharacter, 0x1F600}, {kEnd}}},
};

// Reverses whole groups of four; a shorter tail stays as it is.
Bytes ReverseGroups(Bytes bytes) {
  // The truncated cases have no whole group, so they reach the big-endian reader unchanged and
  // must be refused there too. Comparing i + 3 instead of subtracting from the unsigned size keeps
  // an empty input from wrapping.
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) std::reverse(bytes.begin() + i, bytes.begin() + i + 4);
  return bytes;
}

class Utf32ReaderCases : public ::testing::TestWithParam<Utf32Case> {};

TEST_P(Utf32ReaderCases, LittleEndian) {
  const Utf32Case& c = GetParam();
  MemoryStream stream(c.littleEndian);
  Utf32LEStreamReader reader(&stream);
  EXPECT_EQ(ReadSteps(reader, c.steps.size()), c.steps);
}

TEST_P(Utf32ReaderCases, BigEndian) {
  const Utf32Case& c = GetParam();
  MemoryStream stream(ReverseGroups(c.littleEndian));
  Utf32BEStreamReader reader(&stream);
  EXPECT_EQ(ReadSteps(reader, c.steps.size()), c.steps);
}

// The names in the table become test names, which GoogleTest requires to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Utf32, Utf32ReaderCases, ::testing::ValuesIn(kUtf32Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every value up to just past U+10FFFF, in both byte orders.
TEST(Utf32ReaderExhaustive, EveryCodePoint) {
  MemoryStream stream;
  Utf32BEStreamReader bigEndian(&stream);
  Utf32LEStreamReader littleEndian(&stream);
  int failures = 0;
  for (uint32_t c = 0; c <= 0x110000; ++c) {
    const uint8_t le[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16),
                           static_cast<uint8_t>(c >> 24)};
    // For 0x1F600 le is 00 F6 01 00 and be is 00 01 F6 00.
    const uint8_t be[4] = {le[3], le[2], le[1], le[0]};
    // IsXmlChar alone decides here, surrogates included, because a UTF-32 group stands for a whole
    // code point and there is no pair to complete.
    const ReadResult expected = IsXmlChar(c) ? kCharacter : kInvalid;
    for (auto [reader, bytes] : {std::pair<CharactersReader*, const uint8_t*>{&bigEndian, be}, {&littleEndian, le}}) {
      stream.Reset(bytes, 4);
      uint32_t out = 0;
      const ReadResult result = reader->ReadCharacter(out);
      // For a refused value out is not compared. Mismatches past the tenth are counted without
      // being printed, which keeps a broken reader from flooding the log.
      if ((result != expected || (expected == kCharacter && out != c)) && ++failures <= 10) {
        ADD_FAILURE() << "U+" << std::hex << c << " gave " << ResultNumber(result);
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace XmlEncodingTest
