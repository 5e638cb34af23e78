// Global memory blocks and the task allocator.
#include <gtest/gtest.h>

#include <cstring>

#include "wexo/windows_subset.h"

namespace {

TEST(GlobalMemory, ZeroInitFillsTheBlockAndFreeAnswersNull) {
  for (size_t bytes : {size_t{0}, size_t{1}, size_t{64}, size_t{4096}}) {
    auto* block = static_cast<unsigned char*>(GlobalAlloc(GPTR, bytes));
    ASSERT_NE(block, nullptr) << bytes;
    for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(block[i], 0) << bytes << " at " << i;
    EXPECT_EQ(GlobalFree(block), nullptr);
  }
}

TEST(GlobalMemory, FixedBlockIsWritable) {
  auto* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, 6));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "hello", 6);
  EXPECT_STREQ(block, "hello");
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, FreeingNullIsHarmless) { EXPECT_EQ(GlobalFree(nullptr), nullptr); }

TEST(TaskAllocator, AllocatesAndFreesIncludingNull) {
  void* block = CoTaskMemAlloc(0);
  EXPECT_NE(block, nullptr);
  CoTaskMemFree(block);
  CoTaskMemFree(nullptr);
}

}  // namespace
