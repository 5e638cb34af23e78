/*
 * Checks a fixed table of named colours and the lookup that turns text into an index of it.
 * Sampled rows are compared by position with known 8-bit values, while the table tests walk all
 * entries for order, range and spelling. The lookup answers the first entry whose name begins the
 * text, or -1, so table order decides its result. Adding or moving a row therefore shifts the
 * indexes expected in both the sample and the lookup cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <ostream>
#include <string>

#include "X3D/NamedColors.h"

namespace {

struct ColorCase {
  int index;
  const wchar_t* name;
  int red, green, blue;  // 8-bit values
};

// First, last, the grey pairs and a spread over the table.
const ColorCase kSample[] = {
    {0, L"AliceBlue", 240, 248, 255},     {2, L"Aqua", 0, 255, 255},
    {3, L"Aquamarine", 127, 255, 212},    {7, L"Black", 0, 0, 0},
    {20, L"Cyan", 0, 255, 255},           {37, L"DarkSlateGrey", 47, 79, 79},
    {42, L"DimGray", 105, 105, 105},      {47, L"Fuchsia", 255, 0, 255},
    {52, L"Gray", 128, 128, 128},         {53, L"Green", 0, 128, 0},
    {55, L"Grey", 128, 128, 128},         {69, L"LightGoldenrodYellow", 250, 250, 210},
    {77, L"LightSlateGray", 119, 136, 153}, {81, L"Lime", 0, 255, 0},
    {85, L"Maroon", 128, 0, 0},           {92, L"MediumSpringGreen", 0, 250, 154},
    {100, L"Navy", 0, 0, 128},            {102, L"Olive", 128, 128, 0},
    {104, L"Orange", 255, 165, 0},        {111, L"PapayaWhip", 255, 239, 213},
    {117, L"Purple", 128, 0, 128},        {118, L"Rebeccapurple", 102, 51, 153},
    {119, L"Red", 255, 0, 0},             {126, L"Seashell", 255, 245, 238},
    {128, L"Silver", 192, 192, 192},      {136, L"Tan", 210, 180, 140},
    {137, L"Teal", 0, 128, 128},          {143, L"White", 255, 255, 255},
    {146, L"YellowGreen", 154, 205, 50},
};

// GoogleTest finds this overload through the namespace of ColorCase and prints the index instead
// of the raw bytes of the struct.
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.index; }

class NamedColorValue : public testing::TestWithParam<ColorCase> {};

TEST_P(NamedColorValue, HoldsTheEightBitValueOver255) {
  const ColorCase& c = GetParam();
  const NamedColor& entry = NamedColors[c.index];
  EXPECT_STREQ(entry.name, c.name);
  // The divisor is a float: 128 / 255 in whole numbers would be 0, while the table is expected to
  // hold about 0.50196.
  EXPECT_FLOAT_EQ(entry.red, c.red / 255.0f);
  EXPECT_FLOAT_EQ(entry.green, c.green / 255.0f);
  EXPECT_FLOAT_EQ(entry.blue, c.blue / 255.0f);
}

INSTANTIATE_TEST_SUITE_P(Sample, NamedColorValue, testing::ValuesIn(kSample),
                         [](const testing::TestParamInfo<ColorCase>& info) {
                           // GoogleTest accepts only ASCII letters, digits and underscores here.
                           // The sampled names are plain ASCII letters, so narrowing them loses
                           // nothing.
                           std::string name;
                           for (const wchar_t* p = info.param.name; *p != L'\0'; ++p) name += static_cast<char>(*p);
                           return name;
                         });

// Works on a copy and needs a non-null text, which the sorting test asserts before calling it.
std::wstring Lower(const wchar_t* text) {
  std::wstring lower(text);
  for (wchar_t& ch : lower) ch = static_cast<wchar_t>(std::towlower(ch));
  return lower;
}

TEST(NamedColorTable, IsSortedWithoutRegardToCaseAndHoldsWholeBytes) {
  for (int i = 0; i < NamedColorCount; ++i) {
    SCOPED_TRACE(i);
    const NamedColor& entry = NamedColors[i];
    ASSERT_NE(entry.name, nullptr);
    // Strictly less, so two names that differ only in case fail too. The first entry has no
    // predecessor.
    if (i > 0) {
      EXPECT_LT(Lower(NamedColors[i - 1].name), Lower(entry.name));
    }
    for (float component : {entry.red, entry.green, entry.blue}) {
      const float bytes = component * 255.0f;
      EXPECT_GE(bytes, 0.0f);
      EXPECT_LE(bytes, 255.0f);
      // Dividing a byte by 255 and multiplying back can miss the whole number by a rounding error,
      // hence the small tolerance.
      EXPECT_NEAR(bytes, std::round(bytes), 1e-3f);
    }
  }
}

TEST(NamedColorTable, LacksOnlyTheGreySpellingOfDimGray) {
  EXPECT_EQ(NamedColorCount, 147);
  int dimGray = 0;
  for (const NamedColor& entry : NamedColors) {
    EXPECT_STRNE(entry.name, L"DimGrey");
    if (std::wcscmp(entry.name, L"DimGray") == 0) ++dimGray;
  }
  EXPECT_EQ(dimGray, 1);
}

// An entry's own name begins itself, so the search must stop at i or before. Aquamarine at 3 stops
// at 2, because Aqua begins it.
TEST(NamedColorTable, EveryNameFindsItselfOrAnEarlierPrefix) {
  for (int i = 0; i < NamedColorCount; ++i) {
    SCOPED_TRACE(i);
    const int found = FindNamedColor(NamedColors[i].name);
    ASSERT_GE(found, 0);
    ASSERT_LE(found, i);
    const wchar_t* prefix = NamedColors[found].name;
    EXPECT_EQ(std::wcsncmp(NamedColors[i].name, prefix, std::wcslen(prefix)), 0);
  }
}

struct LookupCase {
  const char* label;
  const wchar_t* text;
  int index;
};

// The table name must begin the text, not the reverse: GrayLight finds Gray, but Gr finds nothing.
// YellowGreen answers 145, the entry before its own at 146, since Yellow comes first.
const LookupCase kLookups[] = {
    {"Gray", L"Gray", 52},
    {"Grey", L"Grey", 55},
    {"LowerCaseGray", L"gray", -1},
    {"ContinuesAfterName", L"GrayLight", 52},
    {"EarlierPrefixWins", L"Aquamarine", 2},
    {"YellowGreenFindsYellow", L"YellowGreen", 145},
    {"DimGreyIsMissing", L"DimGrey", -1},
    {"DimGray", L"DimGray", 42},
    {"First", L"AliceBlue", 0},
    {"Navy", L"Navy", 100},
    {"Rebeccapurple", L"Rebeccapurple", 118},
    {"RebeccaPurpleCapitalP", L"RebeccaPurple", -1},
    {"ShorterThanAnyName", L"Gr", -1},
    {"Empty", L"", -1},
    {"Null", nullptr, -1},
    {"LeadingBlank", L" Red", -1},
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.label; }

class FindNamedColorLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(FindNamedColorLookup, AnswersTheFirstEntryWhoseNameBeginsTheText) {
  EXPECT_EQ(FindNamedColor(GetParam().text), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Lookups, FindNamedColorLookup, testing::ValuesIn(kLookups),
                         [](const testing::TestParamInfo<LookupCase>& info) { return info.param.label; });

TEST(FindNamedColor, GrayAndGreyShareTheirComponents) {
  const NamedColor& gray = NamedColors[FindNamedColor(L"Gray")];
  const NamedColor& grey = NamedColors[FindNamedColor(L"Grey")];
  EXPECT_FLOAT_EQ(gray.red, 128 / 255.0f);
  // Exact comparison is meant here: both spellings must hold the same floats, not merely close
  // ones.
  EXPECT_EQ(gray.red, grey.red);
  EXPECT_EQ(gray.green, grey.green);
  EXPECT_EQ(gray.blue, grey.blue);
}

}  // namespace
