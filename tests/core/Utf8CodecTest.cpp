// wexo's one UTF-8 codec: well-formed sequences decode to their characters,
// every other byte to U+DC00 + byte and back, and wide characters that no
// byte string decodes to encode as U+FFFD.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "wexo/utf8.h"

namespace {

using wexo::utf8::Decode;
using wexo::utf8::Encode;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::wstring wide;
};

// Stores each value as one wchar_t without checks, so code points above U+FFFF need a 32-bit
// wchar_t.
std::wstring Wide(std::initializer_list<uint32_t> codePoints) {
  std::wstring text;
  for (uint32_t cp : codePoints) text += static_cast<wchar_t>(cp);
  return text;
}

// A malformed sequence is escaped byte by byte: F4 90 80 80 in PastTheLargest gives four
// characters, not one U+FFFD. In BrokenByALead decoding resumes at C3, so C3 A9 still gives
// U+00E9. Some literals are split because a hex escape takes in the hex digits that follow:
// "\x80b" would be a single escape.
const DecodeCase kDecodeCases[] = {
    {"Ascii", "dir/a.htm", L"dir/a.htm"},
    {"SmallestTwoBytes", "\xC2\x80", Wide({0x80})},
    {"LargestTwoBytes", "\xDF\xBF", Wide({0x7FF})},
    {"SmallestThreeBytes", "\xE0\xA0\x80", Wide({0x800})},
    {"BelowTheSurrogates", "\xED\x9F\xBF", Wide({0xD7FF})},
    {"AboveTheSurrogates", "\xEE\x80\x80", Wide({0xE000})},
    {"LargestThreeBytes", "\xEF\xBF\xBF", Wide({0xFFFF})},
    {"SmallestFourBytes", "\xF0\x90\x80\x80", Wide({0x10000})},
    {"LargestCodePoint", "\xF4\x8F\xBF\xBF", Wide({0x10FFFF})},
    {"PastTheLargest", "\xF4\x90\x80\x80", Wide({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
    {"LeadF5", "\xF5\x80\x80\x80", Wide({0xDCF5, 0xDC80, 0xDC80, 0xDC80})},
    {"FiveByteLongForm", "\xF8\x88\x80\x80\x80", Wide({0xDCF8, 0xDC88, 0xDC80, 0xDC80, 0xDC80})},
    {"StrayContinuation", "a\x80" "b", Wide({'a', 0xDC80, 'b'})},
    {"CutTwoBytes", "x\xC3", Wide({'x', 0xDCC3})},
    {"CutThreeBytes", "x\xE2\x82", Wide({'x', 0xDCE2, 0xDC82})},
    {"CutFourBytes", "\xF0\x9F\x98", Wide({0xDCF0, 0xDC9F, 0xDC98})},
    {"BrokenByAscii", "\xE2" "A\xAC", Wide({0xDCE2, 'A', 0xDCAC})},
    {"BrokenByALead", "\xF0\x9F\xC3\xA9", Wide({0xDCF0, 0xDC9F, 0xE9})},
    {"OverlongNul", "\xC0\x80", Wide({0xDCC0, 0xDC80})},
    {"OverlongSlashInTwo", "\xC1\xAF", Wide({0xDCC1, 0xDCAF})},
    {"OverlongSlashInThree", "\xE0\x80\xAF", Wide({0xDCE0, 0xDC80, 0xDCAF})},
    {"OverlongInFour", "\xF0\x8F\xBF\xBF", Wide({0xDCF0, 0xDC8F, 0xDCBF, 0xDCBF})},
    {"HighSurrogate", "\xED\xA0\x80", Wide({0xDCED, 0xDCA0, 0xDC80})},
    {"LowSurrogate", "\xED\xBF\xBF", Wide({0xDCED, 0xDCBF, 0xDCBF})},
    // U+DC80 written out must not pass for the escaped byte 0x80.
    {"EncodedEscape", "\xED\xB2\x80", Wide({0xDCED, 0xDCB2, 0xDC80})},
    {"ByteFF", "raw\xFF.htm", Wide({'r', 'a', 'w', 0xDCFF, '.', 'h', 't', 'm'})},
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesTheCharactersAndEncodesBackToTheSameBytes) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Decode(c.bytes), c.wide);
  // The way back holds for the malformed rows too, since each escape carries its byte: U+DCC3
  // turns into C3 again.
  EXPECT_EQ(Encode(c.wide), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode, ::testing::ValuesIn(kDecodeCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// GoogleTest runs the parameterized suite as Cases/Utf8Decode, so this plain test does not clash
// with the fixture of the same name.
TEST(Utf8Decode, EveryByteFrom80ToFFOnItsOwnIsEscapedAndComesBack) {
  std::string all;
  // The counter is an int because an 8-bit one could not exceed 0xFF and the loop would not end.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::wstring wide = Decode(one);
    ASSERT_EQ(wide.size(), 1u) << byte;
    EXPECT_EQ(static_cast<uint32_t>(wide[0]), 0xDC00u + static_cast<uint32_t>(byte)) << byte;
    EXPECT_EQ(Encode(wide), one) << byte;
    all += one;
  }
  // In a row, no two of them make a sequence either (each lead meets another lead).
  const std::wstring wide = Decode(all);
  // 0x80 to 0xFF are 128 bytes, one character for each. The continuation bytes 80 to BF come
  // before the first lead, so they are stray.
  ASSERT_EQ(wide.size(), 128u);
  EXPECT_EQ(static_cast<uint32_t>(wide.front()), 0xDC80u);
  EXPECT_EQ(static_cast<uint32_t>(wide.back()), 0xDCFFu);
  EXPECT_EQ(Encode(wide), all);
}

struct EncodeCase {
  const char* name;
  std::wstring wide;
  std::string bytes;
};

// EF BF BD is U+FFFD in UTF-8. The escapes end at U+DC80 and U+DCFF, so the values just outside
// are replaced. Negative checks that -1 is not taken for a value below 0x80 where wchar_t is
// signed. NulInside passes a length, since a string built from the bare literal would stop at the
// zero.
const EncodeCase kEncodeCases[] = {
    {"FirstEscape", Wide({0xDC80}), "\x80"},
    {"LastEscape", Wide({0xDCFF}), "\xFF"},
    {"JustBelowTheEscapes", Wide({0xDC7F}), "\xEF\xBF\xBD"},
    {"JustAboveTheEscapes", Wide({0xDD00}), "\xEF\xBF\xBD"},
    {"HighSurrogate", Wide({0xD800}), "\xEF\xBF\xBD"},
    {"LowSurrogate", Wide({0xDFFF}), "\xEF\xBF\xBD"},
    // Wide text holds code points, not UTF-16: a pair is two lone surrogates.
    {"SurrogatePair", Wide({0xD83D, 0xDE00}), "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"LargestCodePoint", Wide({0x10FFFF}), "\xF4\x8F\xBF\xBF"},
    {"PastTheLargest", Wide({0x110000}), "\xEF\xBF\xBD"},
    {"LargestPositive", Wide({0x7FFFFFFF}), "\xEF\xBF\xBD"},
    {"Negative", std::wstring(1, static_cast<wchar_t>(-1)), "\xEF\xBF\xBD"},
    {"NulInside", Wide({'a', 0, 'b'}), std::string("a\0b", 3)},
};

class Utf8Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Utf8Encode, WritesTheBytes) { EXPECT_EQ(Encode(GetParam().wide), GetParam().bytes); }

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Encode, ::testing::ValuesIn(kEncodeCases),
                         [](const ::testing::TestParamInfo<EncodeCase>& info) { return info.param.name; });

TEST(Utf8Encode, EveryCharacterButTheOtherSurrogatesDecodesBackToItself) {
  for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Of the 2048 surrogates, the 128 escapes encode to a single byte and decode back to
    // themselves; the other 1920 cannot return.
    const bool unencodable = cp >= 0xD800 && cp <= 0xDFFF && !(cp >= 0xDC80 && cp <= 0xDCFF);
    const std::wstring wide(1, static_cast<wchar_t>(cp));
    const std::wstring back = Decode(Encode(wide));
    if (unencodable) {
      // The replacement is itself a well-formed sequence, so it decodes to one character.
      ASSERT_EQ(back, Wide({0xFFFD})) << std::hex << cp;
    } else {
      ASSERT_EQ(back, wide) << std::hex << cp;
    }
  }
}

TEST(Utf8Codec, NullIsEmpty) {
  // A null pointer wins over the length: the 3 must not lead to a read.
  EXPECT_EQ(Encode(nullptr, 3), "");
  EXPECT_EQ(Decode(nullptr, 3), L"");
}

}  // namespace
