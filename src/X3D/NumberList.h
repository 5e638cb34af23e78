// Reading the long number lists of a page's attributes (points, colours,
// indices) in one pass over the attribute's wide text. Numbers are separated
// by white space and commas, in any mix; the text is read as written, in the
// "C" notation whatever the process's locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace X3D {

enum class NumberListProblem : int32_t {
  None = 0,
  NotANumber = 1,    // a piece that is not a number as pages write them
  OutOfRange = 2,    // a number too large for its type
  NotAnInteger = 3,  // an index list piece with a fraction or an exponent
};

// What went wrong first, if anything: the problem, the piece's place in the
// list (counting from 0) and the piece itself, as written.
struct NumberListReport {
  NumberListProblem problem = NumberListProblem::None;
  size_t position = 0;
  const wchar_t* piece = nullptr;  // into the text read; valid while it lives
  size_t pieceLength = 0;
};

// What stands for a piece of an index list that could not be read; never a
// valid index nor -1.
constexpr int32_t kUnreadableIndex = INT32_MIN;

// Appends every number of text[0 … length) to values (cleared first). A piece
// that cannot be read still takes its place, as NaN, so that the numbers after
// it keep their positions; report names the first such piece. Answers false
// when there was one. Null text reads as empty.
bool ReadFloatList(const wchar_t* text, size_t length, std::vector<float>& values, NumberListReport& report);

// The same for integers; an unreadable piece takes its place as kUnreadableIndex.
bool ReadIntList(const wchar_t* text, size_t length, std::vector<int32_t>& values, NumberListReport& report);

// The numbers of a short attribute (a vector, a colour, a rotation), read as
// the long lists are; false when a piece is not a finite number. Null text
// reads as empty.
bool ReadFiniteNumbers(const wchar_t* text, std::vector<float>& numbers);

}  // namespace X3D
