// String::Split and the StringArray it answers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Wexo_Wrapper/StringArray.h"
#include "wexo/core.h"

namespace {

// Checks how String::Split cuts a text at any of several separator characters and how the
// StringArray it returns owns, moves, bounds-checks and grows its elements. Items copies an array
// into plain wide strings for comparison, reading a null buffer as L"". Ownership is checked
// through the memory tracker's live count, taken before and after a step, and element pointers are
// compared to show that moving or growing the array leaves the elements in place.
std::vector<std::wstring> Items(const StringArray& array) {
  std::vector<std::wstring> items;
  for (size_t i = 0; i < array.Count(); ++i) {
    items.emplace_back(array[i]->GetBuffer() != nullptr ? array[i]->GetBuffer() : L"");
  }
  return items;
}

struct SplitCase {
  const char* name;
  const wchar_t* text;
  bool dropEmpty;
  std::vector<std::wstring> parts;
};

// Neighbouring separators enclose empty parts: "1,,2" gives three parts when they are kept, while
// "  1 ,, 2 " shrinks to two when they are dropped. A null text counts as one empty part, so it
// yields either one element or none.
const SplitCase kSplitCases[] = {
    {"Colour", L"0.8 0.8 0.8", true, {L"0.8", L"0.8", L"0.8"}},
    {"CommaSpace", L"1, 2, 3", true, {L"1", L"2", L"3"}},
    {"Runs", L"  1 ,, 2 ", true, {L"1", L"2"}},
    {"KeepEmpty", L"1,,2", false, {L"1", L"", L"2"}},
    {"Single", L"7", true, {L"7"}},
    {"EmptyDropped", L"", true, {}},
    {"NullDropped", nullptr, true, {}},
    {"EmptyKept", nullptr, false, {L""}},
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsAtSpacesAndCommas) {
  const SplitCase& c = GetParam();
  const size_t before = CMemoryTracker_GetLiveCount();
  {
    // The String being split is a temporary that is gone after this statement, so the parts must
    // hold their own text.
    const StringArray parts = String(c.text).Split(L" ,", c.dropEmpty);
    EXPECT_EQ(Items(parts), c.parts);
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before + c.parts.size());  // each element is tracked
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);  // and released with the array
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringArray, IndexPastTheEndThrowsRangeError) {
  const StringArray parts = String(L"a b").Split(L" ", true);
  ASSERT_EQ(parts.Count(), 2u);
  EXPECT_NE(parts[1], nullptr);
  // Index 2 is the first invalid one for two elements; the cast of -1 gives the largest size_t,
  // which catches a bounds check done with overflowing arithmetic.
  for (size_t index : {size_t{2}, size_t{100}, static_cast<size_t>(-1)}) {
    try {
      (void)parts[index];
      FAIL() << index;
    } catch (const std::range_error& e) {
      EXPECT_STREQ(e.what(), "StringArray[]: Index out of range.");
    }
  }
  const StringArray none;
  EXPECT_THROW((void)none[0], std::range_error);
}

TEST(StringArray, MovesKeepTheElements) {
  StringArray first = String(L"x,y").Split(L",", true);
  const String* y = first[1];
  StringArray second(std::move(first));
  EXPECT_EQ(second[1], y);
  EXPECT_EQ(first.Count(), 0u);  // NOLINT: moved-from is empty
  StringArray third;
  third.Add(String(L"z"));
  // Taken while x, y and z are all alive, so deleting z alone lowers it by exactly one.
  const size_t liveBefore = CMemoryTracker_GetLiveCount();
  third = std::move(second);
  EXPECT_EQ(Items(third), (std::vector<std::wstring>{L"x", L"y"}));
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), liveBefore - 1);  // the z it held is deleted, not lost
}

// The list grows by doubling: adding n items reallocates about log2(n) times,
// never once per item, and every item stays where Add put it.
TEST(StringArray, GrowsGeometrically) {
  StringArray array;
  size_t reallocations = 0;
  size_t capacity = array.Capacity();
  std::vector<const String*> added;
  for (int i = 0; i < 10000; ++i) {
    array.Add(String(L"n"));
    added.push_back(array[array.Count() - 1]);
    EXPECT_GE(array.Capacity(), array.Count());
    if (array.Capacity() != capacity) {
      ++reallocations;
      EXPECT_GE(array.Capacity(), capacity * 2) << "at " << i;
      capacity = array.Capacity();
    }
  }
  // Doubling from 1 reaches 8192 after 13 steps and 16384 after 14, the first capacity that holds
  // 10000 items.
  EXPECT_LE(reallocations, 14u);
  for (size_t i = 0; i < added.size(); ++i) ASSERT_EQ(array[i], added[i]);
  // Replacing one of 20000 spaces by "x" leaves 19999 separators, hence 20000 parts with the empty
  // ones kept.
  const StringArray split = String(std::wstring(20000, L' ').replace(1, 1, L"x").c_str()).Split(L" ", false);
  EXPECT_EQ(split.Count(), 20000u);
  EXPECT_LE(split.Capacity(), 2 * split.Count());
}

}  // namespace
