// One forward scan: each piece is read where it lies, with no copy of it and
// no per-piece allocation, so the time grows with the text's length alone.
#include "X3D/NumberList.h"

#include <cmath>
#include <cwchar>
#include <limits>

namespace X3D {

namespace {

bool IsSeparator(wchar_t c) { return c == L' ' || c == L',' || c == L'\t' || c == L'\n' || c == L'\r'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Powers of ten that doubles hold exactly, for the common short numbers.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double ScaleByPowerOfTen(double value, int exponent) {
  if (value == 0.0) return 0.0;
  if (exponent >= 0 && exponent <= 22) return value * kExactPowers[exponent];
  if (exponent < 0 && exponent >= -22) return value / kExactPowers[-exponent];
  return value * std::pow(10.0, exponent);
}

// The parts of a decimal number: sign, up to 19 significant digits, the power
// of ten they are scaled by, and whether a fraction or an exponent was written.
struct Decimal {
  bool negative = false;
  uint64_t digits = 0;
  int scale = 0;
  bool integral = true;
};

// Reads one piece [begin, end) as [sign] digits [. digits] [e|E [sign] digits]
// (digits on at least one side of the point); false for anything else.
bool ReadDecimal(const wchar_t* begin, const wchar_t* end, Decimal& number) {
  const wchar_t* p = begin;
  if (p < end && (*p == L'+' || *p == L'-')) number.negative = *p++ == L'-';
  int significant = 0;
  bool anyDigit = false;
  auto takeDigit = [&](wchar_t c, bool fraction) {
    anyDigit = true;
    if (significant < 19) {
      if (number.digits != 0 || c != L'0') ++significant;
      number.digits = number.digits * 10 + static_cast<uint64_t>(c - L'0');
      if (fraction) --number.scale;
    } else if (!fraction) {
      ++number.scale;  // digits past the 19th only move the point
    }
  };
  while (p < end && IsDigit(*p)) takeDigit(*p++, false);
  if (p < end && *p == L'.') {
    number.integral = false;
    ++p;
    while (p < end && IsDigit(*p)) takeDigit(*p++, true);
  }
  if (!anyDigit) return false;
  if (p < end && (*p == L'e' || *p == L'E')) {
    number.integral = false;
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == L'+' || *p == L'-')) negativeExponent = *p++ == L'-';
    if (p == end || !IsDigit(*p)) return false;
    int exponent = 0;
    while (p < end && IsDigit(*p)) {
      if (exponent < 100000) exponent = exponent * 10 + (*p - L'0');
      ++p;
    }
    number.scale += negativeExponent ? -exponent : exponent;
  }
  return p == end;
}

// Walks the pieces of text and hands each to read(begin, end), which answers
// the problem it met (None when the piece was fine).
template <typename ReadPiece>
bool ScanPieces(const wchar_t* text, size_t length, NumberListReport& report, ReadPiece read) {
  report = NumberListReport();
  if (text == nullptr) return true;
  const wchar_t* p = text;
  const wchar_t* const end = text + length;
  size_t position = 0;
  while (true) {
    while (p < end && IsSeparator(*p)) ++p;
    if (p == end) break;
    const wchar_t* begin = p;
    while (p < end && !IsSeparator(*p)) ++p;
    const NumberListProblem problem = read(begin, p);
    if (problem != NumberListProblem::None && report.problem == NumberListProblem::None) {
      report.problem = problem;
      report.position = position;
      report.piece = begin;
      report.pieceLength = static_cast<size_t>(p - begin);
    }
    ++position;
  }
  return report.problem == NumberListProblem::None;
}

}  // namespace

bool ReadFloatList(const wchar_t* text, size_t length, std::vector<float>& values, NumberListReport& report) {
  values.clear();
  // A number takes at least two characters with its separator; most take more.
  values.reserve(length / 4);
  return ScanPieces(text, length, report, [&values](const wchar_t* begin, const wchar_t* end) {
    Decimal number;
    if (!ReadDecimal(begin, end, number)) {
      values.push_back(std::numeric_limits<float>::quiet_NaN());
      return NumberListProblem::NotANumber;
    }
    const double magnitude = ScaleByPowerOfTen(static_cast<double>(number.digits), number.scale);
    if (!(magnitude <= std::numeric_limits<float>::max())) {
      values.push_back(std::numeric_limits<float>::quiet_NaN());
      return NumberListProblem::OutOfRange;
    }
    const float value = static_cast<float>(magnitude);
    values.push_back(number.negative ? -value : value);
    return NumberListProblem::None;
  });
}

bool ReadIntList(const wchar_t* text, size_t length, std::vector<int32_t>& values, NumberListReport& report) {
  values.clear();
  values.reserve(length / 3);
  return ScanPieces(text, length, report, [&values](const wchar_t* begin, const wchar_t* end) {
    Decimal number;
    if (!ReadDecimal(begin, end, number)) {
      values.push_back(kUnreadableIndex);
      return NumberListProblem::NotANumber;
    }
    if (!number.integral) {
      values.push_back(kUnreadableIndex);
      return NumberListProblem::NotAnInteger;
    }
    // Past 19 digits the scale grew; anything that long is out of range anyway.
    if (number.scale != 0 || number.digits > static_cast<uint64_t>(INT32_MAX)) {
      values.push_back(kUnreadableIndex);
      return NumberListProblem::OutOfRange;
    }
    const auto magnitude = static_cast<int32_t>(number.digits);
    values.push_back(number.negative ? -magnitude : magnitude);
    return NumberListProblem::None;
  });
}

bool ReadFiniteNumbers(const wchar_t* text, std::vector<float>& numbers) {
  NumberListReport report;
  if (!ReadFloatList(text, text != nullptr ? std::wcslen(text) : 0, numbers, report)) return false;
  for (float number : numbers) {
    if (!std::isfinite(number)) return false;
  }
  return true;
}

}  // namespace X3D
