// String services: copies, splitting, number parsing and case-insensitive comparison.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "DecimalCommaLocale.h"
#include "wexo/core.h"

namespace {

// ---- CString_Copy -------------------------------------------------------------------

TEST(StringCopy, CopiesIntoAGlobalBlock) {
  // Each copy must be a block of its own, released with GlobalFree, which answers null on success.
  for (const wchar_t* text : {L"", L"abc", L"Gr\u00FC\u00DFe"}) {
    wchar_t* copy = CString_Copy(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, text);
    EXPECT_EQ(GlobalFree(copy), nullptr);
  }
  EXPECT_EQ(CString_Copy(nullptr), nullptr);
}

// ---- CString_CoSplit ----------------------------------------------------------------

struct SplitCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits or underscores.
  const char* name;
  const wchar_t* text;
  const wchar_t* separators;
  BOOL dropEmpty;
  std::vector<std::wstring> pieces;
};

// Each character of the separators splits on its own; they are not matched as one string. With
// empty pieces kept, "a,,b," gives four, the last from after the final comma, and an empty text
// gives one. Without them, an empty text gives none. Null or empty separators leave the text
// whole.
const SplitCase kSplitCases[] = {
    {"Spaces", L"0.8 0.8 0.8", L" ,", TRUE, {L"0.8", L"0.8", L"0.8"}},
    {"CommaAndSpace", L"1, 2, 3", L" ,", TRUE, {L"1", L"2", L"3"}},
    {"LeadingTrailingRuns", L"  a,,b  ", L" ,", TRUE, {L"a", L"b"}},
    {"KeepEmpty", L"a,,b,", L",", FALSE, {L"a", L"", L"b", L""}},
    {"KeepEmptyOfEmptyText", L"", L",", FALSE, {L""}},
    {"DropEmptyOfEmptyText", L"", L",", TRUE, {}},
    {"OnlySeparators", L" , ", L" ,", TRUE, {}},
    {"NoSeparatorFound", L"abc", L",", TRUE, {L"abc"}},
    {"NullSeparators", L"a b", nullptr, TRUE, {L"a b"}},
    {"EmptySeparators", L"a b", L"", FALSE, {L"a b"}},
    {"Tabs", L"1\t2\n3", L" \t\n", TRUE, {L"1", L"2", L"3"}},
};

class CoSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CoSplitTest, AnswersTheNullTerminatedPieces) {
  const SplitCase& c = GetParam();
  wchar_t** list = CString_CoSplit(c.text, c.separators, c.dropEmpty);
  // Even a text without pieces gives a list, which then holds only the closing null.
  ASSERT_NE(list, nullptr);
  std::vector<std::wstring> pieces;
  for (wchar_t** item = list; *item != nullptr; ++item) {
    pieces.emplace_back(*item);
    // Ownership is in two parts: each piece belongs to the task allocator, while the list itself
    // is a global block and is freed last.
    CoTaskMemFree(*item);
  }
  GlobalFree(list);
  EXPECT_EQ(pieces, c.pieces);
}

INSTANTIATE_TEST_SUITE_P(Texts, CoSplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoSplit, NullTextGivesNoList) { EXPECT_EQ(CString_CoSplit(nullptr, L",", TRUE), nullptr); }

// ---- CString_TryParseF -----------------------------------------------------------------

struct ParseCase {
  const char* name;
  const wchar_t* text;
  bool ok;
  float value;
};

// The whole text must be one decimal number, with blanks allowed only around it. Infinity, nan and
// hex are refused, although the C library's strtof takes them. The range ends differ: 1e-50 is too
// small for a float and succeeds as 0, while 1e39 is above the largest float, about 3.4e38, and
// fails.
const ParseCase kParseCases[] = {
    {"Integer", L"42", true, 42.0f},
    {"Fraction", L"0.8", true, 0.8f},
    {"Negative", L"-1.5", true, -1.5f},
    {"PlusSign", L"+2", true, 2.0f},
    {"LeadingDot", L".5", true, 0.5f},
    {"TrailingDot", L"3.", true, 3.0f},
    {"Exponent", L"1.5e2", true, 150.0f},
    {"NegativeExponent", L"25E-1", true, 2.5f},
    {"SurroundingBlanks", L" \t 7.25 \r\n", true, 7.25f},
    {"Underflow", L"1e-50", true, 0.0f},
    {"Empty", L"", false, 0},
    {"Blanks", L"   ", false, 0},
    {"DecimalComma", L"1,5", false, 0},
    {"TrailingGarbage", L"1.5x", false, 0},
    {"TwoNumbers", L"1 2", false, 0},
    {"DotOnly", L".", false, 0},
    {"SignOnly", L"-", false, 0},
    {"ExponentWithoutDigits", L"1e", false, 0},
    {"Infinity", L"inf", false, 0},
    {"NotANumber", L"nan", false, 0},
    {"Hex", L"0x10", false, 0},
    {"Overflow", L"1e39", false, 0},
    {"NonAsciiDigit", L"\u0661", false, 0},
};

class TryParseFTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TryParseFTest, ParsesWholeDecimalNumbersAndStoresOnlyOnSuccess) {
  const ParseCase& c = GetParam();
  // No case expects -99, so finding it afterwards proves that a failed parse stored nothing.
  float value = -99.0f;
  EXPECT_EQ(CString_TryParseF(c.text, &value) != FALSE, c.ok);
  EXPECT_FLOAT_EQ(value, c.ok ? c.value : -99.0f);
}

// Under such a locale the C library's own parsing would accept "1,5" and stop at the dot in "0.8";
// the results must not change with it.
TEST_P(TryParseFTest, GivesTheSameResultUnderADecimalCommaLocale) {
  DecimalCommaLocale locale;
  if (!locale.Active()) GTEST_SKIP() << "no decimal-comma locale available";
  const ParseCase& c = GetParam();
  float value = -99.0f;
  EXPECT_EQ(CString_TryParseF(c.text, &value) != FALSE, c.ok);
  EXPECT_FLOAT_EQ(value, c.ok ? c.value : -99.0f);
}

INSTANTIATE_TEST_SUITE_P(Texts, TryParseFTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TryParseF, NullArgumentsAreRefused) {
  float value = 1.0f;
  EXPECT_EQ(CString_TryParseF(nullptr, &value), FALSE);
  EXPECT_EQ(CString_TryParseF(L"2", nullptr), FALSE);
  // The refused calls must leave the earlier value alone.
  EXPECT_EQ(value, 1.0f);
}

// ---- lstrcmpiW ---------------------------------------------------------------------------

struct CompareCase {
  const char* name;
  const wchar_t* a;
  const wchar_t* b;
  // Only the sign is compared, so the size of the result does not matter.
  int sign;
};

// Order follows the folded letters: "Sphere" comes after "box", although a capital S has a lower
// code than a small b. The signs U+00D7 and U+00F7 lie 0x20 apart, just like the Latin-1 letter
// pairs, so folding by that offset alone would wrongly make them equal. Null equals null and sorts
// before a text.
const CompareCase kCompareCases[] = {
    {"EqualIgnoringCase", L"Transform", L"TRANSFORM", 0},
    {"Equal", L"shape", L"shape", 0},
    {"BothEmpty", L"", L"", 0},
    {"Less", L"Box", L"cone", -1},
    {"Greater", L"Sphere", L"box", 1},
    {"PrefixIsLess", L"Box", L"Boxes", -1},
    {"LongerIsGreater", L"Boxes", L"BOX", 1},
    {"Latin1", L"\u00C4PFEL", L"\u00E4pfel", 0},
    {"LatinExtended", L"\u0141\u00D3D\u0179", L"\u0142\u00F3d\u017A", 0},
    {"Greek", L"\u0391\u0392\u0393", L"\u03B1\u03B2\u03B3", 0},
    {"Cyrillic", L"\u0416\u0401", L"\u0436\u0451", 0},
    {"MultiplicationSignIsNotALetter", L"\u00D7", L"\u00F7", -1},
    {"BothNull", nullptr, nullptr, 0},
    {"NullFirst", nullptr, L"a", -1},
    {"NullSecond", L"a", nullptr, 1},
};

class LstrcmpiTest : public ::testing::TestWithParam<CompareCase> {};

// Reduces a result to -1, 0 or 1: for 5 it is 1 - 0, for -5 it is 0 - 1.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST_P(LstrcmpiTest, ComparesWithoutRegardToCase) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(Sign(lstrcmpiW(c.a, c.b)), c.sign);
  // Swapping the arguments must flip the sign, which would expose folding applied to one side
  // only.
  EXPECT_EQ(Sign(lstrcmpiW(c.b, c.a)), -c.sign);
}

INSTANTIATE_TEST_SUITE_P(Texts, LstrcmpiTest, ::testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
