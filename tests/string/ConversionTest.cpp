// Number and byte conversions, Printf, TryParseF, CompareNoCase and ToNarrow.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

#include "DecimalCommaLocale.h"
#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/TaskBuffer.h"

namespace {

// An empty String may have a null buffer, and building a std::wstring from null is undefined. Null
// and empty therefore compare alike in the tests that use this helper.
std::wstring Text(const String& s) { return s.GetBuffer() != nullptr ? s.GetBuffer() : L""; }

// ---- AToW -----------------------------------------------------------------------------

TEST(AToW, WidensEachByteToOneCharacter) {
  EXPECT_EQ(Text(String(String::AToW("Box"))), L"Box");
  // The first two bytes are one letter in UTF-8 but come out as two characters, because nothing is
  // decoded. The last byte must stay 0xFF and not be sign-extended to a huge character value.
  EXPECT_EQ(Text(String(String::AToW("\xC3\xA4\xFF"))), (std::wstring{0xC3, 0xA4, 0xFF}));
  for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
    const WEXO_CO_TEXT pair = String::AToW(empty);
    // Null and empty input count as success with no text, so a caller cannot take a null text for
    // a failure.
    EXPECT_EQ(pair.ok, TRUE);
    EXPECT_EQ(pair.text, nullptr);
  }
}

// ---- IToW -----------------------------------------------------------------------------

struct IntCase {
  int value;
  int radix;
  std::wstring expected;
};

// Radixes 2 to 36 are valid, and those outside, here 0, 1 and 37, give an empty text. INT_MIN is
// listed because its positive counterpart does not fit an int. In other radixes than 10 a negative
// value is written as its unsigned 32-bit pattern, so -1 in radix 2 is 32 ones.
const IntCase kIntCases[] = {
    {255, 16, L"ff"},
    {0, 10, L"0"},
    {42, 10, L"42"},
    {-42, 10, L"-42"},
    {INT_MIN, 10, L"-2147483648"},
    {INT_MAX, 10, L"2147483647"},
    {5, 2, L"101"},
    {-1, 16, L"ffffffff"},  // only radix 10 writes a sign
    {-1, 2, std::wstring(32, L'1')},
    {35, 36, L"z"},
    {8, 8, L"10"},
    {1, 1, L""},
    {1, 37, L""},
    {1, 0, L""},
};

class IToWTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IToWTest, WritesTheValueInTheRadix) {
  EXPECT_EQ(Text(String(String::IToW(GetParam().value, GetParam().radix))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, IToWTest, ::testing::ValuesIn(kIntCases));

// ---- FToW -----------------------------------------------------------------------------

struct FloatCase {
  const char* name;
  const wchar_t* format;
  float value;
  std::wstring expected;
};

// The expected texts follow the float and not the literal: 1.005f lies just below 1.005 and rounds
// to 1.00, and 12345678901 is stored as 12345678848. That number with its two decimals takes
// exactly 14 characters; one more digit makes 15, and the result is then empty and not cut.
const FloatCase kFloatCases[] = {
    {"TwoDecimals", L"%.2f", 0.8f, L"0.80"},
    {"Rounded", L"%.2f", 1.005f, L"1.00"},
    {"Negative", L"%.2f", -3.14159f, L"-3.14"},
    {"Zero", L"%.2f", 0.0f, L"0.00"},
    {"FourteenCharacters", L"%.2f", 12345678901.0f, L"12345678848.00"},
    {"FifteenCharactersIsEmpty", L"%.2f", 123456789012.0f, L""},
    {"HugeIsEmpty", L"%.2f", 3.0e38f, L""},
    {"WithText", L"x=%.1f", 2.5f, L"x=2.5"},
    {"Exponent", L"%.1e", 1500.0f, L"1.5e+03"},
    {"PercentLiteral", L"%.0f%%", 50.0f, L"50%"},
    // formats that would read arguments FToW never passes are refused
    {"StringConversionRefused", L"%s", 1.0f, L""},
    {"IntegerConversionRefused", L"%d", 1.0f, L""},
    {"TwoConversionsRefused", L"%f %f", 1.0f, L""},
    {"StarWidthRefused", L"%*f", 1.0f, L""},
    {"NoConversionRefused", L"text", 1.0f, L""},
    {"EmptyRefused", L"", 1.0f, L""},
};

class FToWTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FToWTest, FormatsIntoFourteenCharacters) {
  EXPECT_EQ(Text(String(String::FToW(GetParam().format, GetParam().value))), GetParam().expected);
}

// The same table runs again where the C library would write 0,80 for 0.80, so the expected texts
// must hold with a decimal point all the same.
TEST_P(FToWTest, IgnoresADecimalCommaLocale) {
  DecimalCommaLocale locale;
  // Not every machine has such a locale installed, and without one the test would prove nothing.
  if (!locale.Active()) GTEST_SKIP() << "no decimal-comma locale available";
  EXPECT_EQ(Text(String(String::FToW(GetParam().format, GetParam().value))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FToWTest, ::testing::ValuesIn(kFloatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FToW, NullFormatGivesEmpty) { EXPECT_EQ(String(String::FToW(nullptr, 1.0f)).GetLength(), 0u); }

// ---- Printf ----------------------------------------------------------------------------

struct PrintfCase {
  const char* name;
  int maxLength;
  const wchar_t* format;
  // The values travel as plain 32-bit words, and the conversion in the format decides how each is
  // read: the word for -7 prints as -7 with %d.
  uint32_t v0, v1, v2;
  std::wstring expected;
};

// Unlike FToW, a result that is too long is cut: a huge width with length 4 leaves four blanks and
// loses the digit. For %hd only the low 16 bits count, so 0x1FFFF becomes 0xFFFF, which is -1. A
// refused conversion uses up no value, so in "%s|%d" the 5 goes to %d.
const PrintfCase kPrintfCases[] = {
    {"Decimal", 32, L"%d items", 42, 0, 0, L"42 items"},
    {"NegativeDecimal", 32, L"%d", static_cast<uint32_t>(-7), 0, 0, L"-7"},
    {"Unsigned", 32, L"%u", 0xFFFFFFFFu, 0, 0, L"4294967295"},
    {"Hex", 32, L"%x/%X", 255, 255, 0, L"ff/FF"},
    {"Padded", 32, L"%04d|%-3d|%3d", 7, 8, 9, L"0007|8  |  9"},
    {"AlternateHex", 32, L"%#x", 26, 0, 0, L"0x1a"},
    {"Precision", 32, L"%.3d", 5, 0, 0, L"005"},
    {"Character", 32, L"[%c]", L'A', 0, 0, L"[A]"},
    {"WideCharacter", 32, L"%c", 0x20AC, 0, 0, L"\u20AC"},
    {"ShortValue", 32, L"%hd", 0x1FFFF, 0, 0, L"-1"},
    {"LongModifier", 32, L"%ld %lu", 3, 4, 0, L"3 4"},
    {"ValuesInOrder", 32, L"%d-%d-%d", 1, 2, 3, L"1-2-3"},
    {"MissingValuesAreZero", 64, L"%d %d %d %d %d %d", 1, 2, 3, L"1 2 3 0 0 0"},
    {"Percent", 32, L"100%%", 0, 0, 0, L"100%"},
    {"CutToMaxLength", 5, L"%d", 1234567, 0, 0, L"12345"},
    {"TextCutToMaxLength", 3, L"abcdef", 0, 0, 0, L"abc"},
    {"HugeWidthCut", 4, L"%999999999d", 1, 0, 0, L"    "},
    // a text conversion would read a number as a pointer: it stays as written
    {"StringConversionKept", 32, L"%s|%d", 5, 0, 0, L"%s|5"},
    {"WriteBackKept", 32, L"%n%d", 5, 0, 0, L"%n5"},
    {"TrailingPercent", 32, L"50%", 0, 0, 0, L"50%"},
    {"ZeroLength", 0, L"%d", 1, 0, 0, L""},
    {"NegativeLength", -1, L"%d", 1, 0, 0, L""},
    {"EmptyFormat", 8, L"", 1, 0, 0, L""},
    {"NullFormat", 8, nullptr, 1, 0, 0, L""},
};

class PrintfTest : public ::testing::TestWithParam<PrintfCase> {};

TEST_P(PrintfTest, FormatsUpToMaxLength) {
  const PrintfCase& c = GetParam();
  // With the two zeros a call always carries five values. The format with six conversions
  // therefore asks for one that was never passed, and it must print 0.
  EXPECT_EQ(Text(String::Printf(c.maxLength, c.format, c.v0, c.v1, c.v2, 0, 0)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintfTest, ::testing::ValuesIn(kPrintfCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- TryParseF and CompareNoCase -----------------------------------------------------------

TEST(StringTryParseF, StoresOnlyOnSuccessInAnyLocale) {
  for (bool comma : {false, true}) {
    DecimalCommaLocale locale;
    // The first pass is put back to the plain C locale after the object above was made; the second
    // keeps the decimal comma or is left out if there is none.
    if (!comma) std::setlocale(LC_ALL, "C");
    if (comma && !locale.Active()) continue;
    float value = -1.0f;
    EXPECT_TRUE(String::TryParseF(L" 0.25 ", value)) << comma;
    EXPECT_FLOAT_EQ(value, 0.25f);
    // In a comma locale a parser that followed the locale would accept this as 0.5. It must fail
    // and leave the 0.25 from the call before in place.
    EXPECT_FALSE(String::TryParseF(L"0,5", value)) << comma;
    EXPECT_FALSE(String::TryParseF(nullptr, value)) << comma;
    EXPECT_FLOAT_EQ(value, 0.25f);
  }
}

TEST(CompareNoCase, MatchesWithoutRegardToCase) {
  EXPECT_EQ(String::CompareNoCase(L"ImageTexture", L"imagetexture"), 0);
  EXPECT_EQ(String::CompareNoCase(L"x3d", L"X3D"), 0);
  // Case has to be folded for the order too: by character code the small b (98) comes after the
  // capital C (67), which would give the opposite sign.
  EXPECT_LT(String::CompareNoCase(L"box", L"Cone"), 0);
  EXPECT_GT(String::CompareNoCase(L"sphere", L"Cone"), 0);
  EXPECT_NE(String::CompareNoCase(L"Box", L"Boxx"), 0);
  // a null first text is a caller's mistake; it answers "less", never crashes
  EXPECT_LT(String::CompareNoCase(nullptr, L"a"), 0);
  EXPECT_EQ(String::CompareNoCase(nullptr, nullptr), 0);
}

// ---- ToNarrow -------------------------------------------------------------------------------

struct NarrowCase {
  const char* name;
  std::wstring text;
  std::string bytes;
};

// U+1F600 is held in a single wchar_t, so the table relies on that type being 32 bits wide. The
// value 0xDCFF stands for the raw byte 0xFF, while the other surrogate, 0xD800, has no byte to
// return to and becomes the replacement character U+FFFD.
const NarrowCase kNarrowCases[] = {
    {"Ascii", L"Resources/sample_01.htm", "Resources/sample_01.htm"},
    {"Latin1", L"/home/j\u00FCrgen", "/home/j\xC3\xBCrgen"},
    {"Cjk", L"/\u6587", "/\xE6\x96\x87"},
    {"Astral", std::wstring(1, static_cast<wchar_t>(0x1F600)), "\xF0\x9F\x98\x80"},
    // a path byte that was not UTF-8 comes back as that byte
    {"EscapedByte", std::wstring(L"/raw") + static_cast<wchar_t>(0xDCFF), "/raw\xFF"},
    {"LoneSurrogate", std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"},
};

class ToNarrowTest : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(ToNarrowTest, EncodesUtf8InATrackedGlobalBlock) {
  const String s(GetParam().text.c_str());
  char* narrow = s.ToNarrow();
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(std::string(narrow), GetParam().bytes);
  EXPECT_EQ(CMemoryTracker_IsLive(narrow), TRUE);
  // The caller owns the block and must give it back in two steps: take it off the tracker's list,
  // then free it. GlobalFree answers null when it succeeds.
  UnregisterGlobalFree(narrow, __FILE__, __LINE__);
  EXPECT_EQ(GlobalFree(narrow), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Texts, ToNarrowTest, ::testing::ValuesIn(kNarrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToNarrow, EmptyStringGivesNull) {
  // No block is made for an empty text, so callers must be ready for null and have nothing to
  // free.
  EXPECT_EQ(String().ToNarrow(), nullptr);
  EXPECT_EQ(String(L"").ToNarrow(), nullptr);
}

// ---- allocation failures ------------------------------------------------------------------------

TEST(TaskBuffer, ImpossibleSizeThrowsTheCallersMessage) {
  try {
    // Half the range of size_t is more than any allocator can grant, so the failure is certain.
    // The message is handed in by the caller and must come back unchanged from what().
    StringDetail::AllocateText(static_cast<size_t>(-1) / 2, "String::Format() Insufficient memory.");
    FAIL() << "no exception";
  } catch (const std::domain_error& e) {
    EXPECT_STREQ(e.what(), "String::Format() Insufficient memory.");
  }
}

}  // namespace
