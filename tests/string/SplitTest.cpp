// String::Split and the StringArray it answers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Wexo_Wrapper/StringArray.h"
#include "wexo/core.h"

namespace {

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
  const size_t liveBefore = CMemoryTracker_GetLiveCount();
  third = std::move(second);
  EXPECT_EQ(Items(third), (std::vector<std::wstring>{L"x", L"y"}));
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), liveBefore - 1);  // the z it held is deleted, not lost
}

}  // namespace
