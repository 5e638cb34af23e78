// The number list reader: separators, number forms, and the first bad piece.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "X3D/NumberList.h"

namespace {

using X3D::NumberListProblem;
using X3D::NumberListReport;

// One text and all that ReadFloatList() must give for it: the values, its answer and the report on
// the first bad piece.
struct FloatCase {
  const char* name;
  std::wstring text;
  std::vector<float> values;  // NaN where a piece could not be read
  // None also means that the call must answer true. The two fields below are not compared then, so
  // such rows just hold 0 and an empty text.
  NumberListProblem problem;
  // Counts pieces from 0, not characters: in "1 2 1e39" the bad piece has position 2.
  size_t position;         // of the first bad piece
  std::wstring piece;      // as written
};

std::ostream& operator<<(std::ostream& out, const FloatCase& c) { return out << c.name; }

// Marks the places of unreadable pieces in the table. NaN is unequal even to itself, so the test
// has to look for it with isnan and cannot compare the vectors directly.
const float kNaN = std::nanf("");

// A bad piece keeps its place, so "1 abc 3" gives three values and the 3 stays third. Any run of
// commas and white space separates once, so "1,,2" is two numbers. The limits differ by direction:
// 1e39 is above the largest float, about 3.4e38, and is reported, while 1e-50 is below the
// smallest one and quietly becomes 0.
const FloatCase kFloatCases[] = {
    {"Empty", L"", {}, NumberListProblem::None, 0, L""},
    {"OnlySeparators", L" ,\t\r\n, ", {}, NumberListProblem::None, 0, L""},
    {"Spaces", L"1 2 3", {1, 2, 3}, NumberListProblem::None, 0, L""},
    {"CommasAndSpacesMixed", L"1,2 , 3,\n4\t5", {1, 2, 3, 4, 5}, NumberListProblem::None, 0, L""},
    {"EmptyPiecesBetweenCommasVanish", L"1,,2", {1, 2}, NumberListProblem::None, 0, L""},
    {"SignsAndFractions", L"-1.5 +2 .25 3. -0", {-1.5f, 2, 0.25f, 3, -0.0f}, NumberListProblem::None, 0, L""},
    {"Exponents", L"1e3 2.5E-2 -4e+1", {1000, 0.025f, -40}, NumberListProblem::None, 0, L""},
    {"LongMantissa", L"3.14159265358979323846264338", {3.14159265f}, NumberListProblem::None, 0, L""},
    {"ManyIntegerDigits", L"12345678901234567890123", {1.2345679e22f}, NumberListProblem::None, 0, L""},
    {"TinyIsZeroOrDenormal", L"1e-50", {0}, NumberListProblem::None, 0, L""},
    {"Word", L"1 abc 3", {1, kNaN, 3}, NumberListProblem::NotANumber, 1, L"abc"},
    {"NaNIsNotANumber", L"NaN 1", {kNaN, 1}, NumberListProblem::NotANumber, 0, L"NaN"},
    {"InfinityIsNotANumber", L"1 inf", {1, kNaN}, NumberListProblem::NotANumber, 1, L"inf"},
    {"TooLargeForAFloat", L"1 2 1e39", {1, 2, kNaN}, NumberListProblem::OutOfRange, 2, L"1e39"},
    {"HugeExponent", L"1e999999999", {kNaN}, NumberListProblem::OutOfRange, 0, L"1e999999999"},
    {"DecimalCommaIsTwoNumbers", L"1,5", {1, 5}, NumberListProblem::None, 0, L""},
    {"LoneSign", L"- 1", {kNaN, 1}, NumberListProblem::NotANumber, 0, L"-"},
    {"LonePoint", L".", {kNaN}, NumberListProblem::NotANumber, 0, L"."},
    {"ExponentWithoutDigits", L"2e", {kNaN}, NumberListProblem::NotANumber, 0, L"2e"},
    {"TrailingGarbage", L"1.0f", {kNaN}, NumberListProblem::NotANumber, 0, L"1.0f"},
    {"OnlyTheFirstBadPieceIsReported", L"x 1 y", {kNaN, 1, kNaN}, NumberListProblem::NotANumber, 0, L"x"},
};

class FloatLists : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatLists, ReadAsWritten) {
  const FloatCase& c = GetParam();
  std::vector<float> values{99.0f};  // cleared first
  NumberListReport report;
  const bool ok = X3D::ReadFloatList(c.text.c_str(), c.text.size(), values, report);
  EXPECT_EQ(ok, c.problem == NumberListProblem::None);
  EXPECT_EQ(report.problem, c.problem);
  // Ends the test on a mismatch, since the loop uses one index for both vectors.
  ASSERT_EQ(values.size(), c.values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::isnan(c.values[i])) {
      EXPECT_TRUE(std::isnan(values[i])) << "value " << i;
    } else {
      // Allows a few units in the last place, as decimals such as 0.025 have no exact float.
      EXPECT_FLOAT_EQ(values[i], c.values[i]) << "value " << i;
      // Needed for "-0": 0 and -0 compare equal, so only the sign bit shows that the minus was
      // kept.
      EXPECT_EQ(std::signbit(values[i]), std::signbit(c.values[i])) << "value " << i;
    }
  }
  if (c.problem != NumberListProblem::None) {
    EXPECT_EQ(report.position, c.position);
    // The piece is given as pointer and length, so the text is built from both and does not count
    // on a terminator.
    EXPECT_EQ(std::wstring(report.piece, report.pieceLength), c.piece);
  }
}

INSTANTIATE_TEST_SUITE_P(NumberList, FloatLists, testing::ValuesIn(kFloatCases),
                         [](const testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.name); });

// Leaves out position and piece, which the float rows cover.
struct IntCase {
  const char* name;
  std::wstring text;
  std::vector<int32_t> values;
  NumberListProblem problem;
};

std::ostream& operator<<(std::ostream& out, const IntCase& c) { return out << c.name; }

// The value ReadIntList() stores for a piece it cannot read, so that the indices after it keep
// their places: "1 2.5 3" still gives three entries.
constexpr int32_t kBad = X3D::kUnreadableIndex;

const IntCase kIntCases[] = {
    {"FacesWithSeparators", L"0 1 2 -1 2,3,0,-1", {0, 1, 2, -1, 2, 3, 0, -1}, NumberListProblem::None},
    {"PlusSign", L"+7", {7}, NumberListProblem::None},
    {"Largest", L"2147483647 -2147483647", {2147483647, -2147483647}, NumberListProblem::None},
    {"PastTheLargest", L"1 2147483648", {1, kBad}, NumberListProblem::OutOfRange},
    {"ManyDigits", L"123456789012345678901234", {kBad}, NumberListProblem::OutOfRange},
    {"Fraction", L"1 2.5 3", {1, kBad, 3}, NumberListProblem::NotAnInteger},
    {"Exponent", L"1e2", {kBad}, NumberListProblem::NotAnInteger},
    {"Word", L"0 one", {0, kBad}, NumberListProblem::NotANumber},
    {"LeadingZeros", L"007", {7}, NumberListProblem::None},
};

class IntLists : public testing::TestWithParam<IntCase> {};

TEST_P(IntLists, ReadAsWritten) {
  const IntCase& c = GetParam();
  std::vector<int32_t> values;
  NumberListReport report;
  EXPECT_EQ(X3D::ReadIntList(c.text.c_str(), c.text.size(), values, report), c.problem == NumberListProblem::None);
  EXPECT_EQ(report.problem, c.problem);
  // With no NaN among the values, the vectors can be compared directly.
  EXPECT_EQ(values, c.values);
}

INSTANTIATE_TEST_SUITE_P(NumberList, IntLists, testing::ValuesIn(kIntCases),
                         [](const testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });

TEST(NumberList, ReadsOnlyTheGivenLengthAndNullAsEmpty) {
  std::vector<float> values;
  NumberListReport report;
  const std::wstring text = L"1 2 3 4";
  // Length 3 covers "1 2" and its trailing space; the reader must stop there although the string
  // goes on.
  EXPECT_TRUE(X3D::ReadFloatList(text.c_str(), 3, values, report));
  EXPECT_EQ(values, (std::vector<float>{1, 2}));
  // The vector still holds 1 and 2 from the call above, so this also shows that an empty input
  // clears it.
  EXPECT_TRUE(X3D::ReadFloatList(nullptr, 0, values, report));
  EXPECT_TRUE(values.empty());
}

}  // namespace
