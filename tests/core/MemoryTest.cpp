// Global memory blocks and the task allocator.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "wexo/windows_subset.h"

#if defined(__SANITIZE_ADDRESS__)
#define TASK_HEAP_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TASK_HEAP_UNDER_ASAN 1
#endif
#endif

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

namespace {

bool IsAligned16(const void* block) { return reinterpret_cast<uintptr_t>(block) % 16 == 0; }

// Fills a block with a pattern of its own, so that an overlap with another
// live block or a block handed out twice shows up as a changed byte.
void Fill(unsigned char* block, size_t bytes, unsigned seed) {
  for (size_t i = 0; i < bytes; ++i) block[i] = static_cast<unsigned char>(seed * 131 + i);
}

bool HoldsPattern(const unsigned char* block, size_t bytes, unsigned seed) {
  for (size_t i = 0; i < bytes; ++i) {
    if (block[i] != static_cast<unsigned char>(seed * 131 + i)) return false;
  }
  return true;
}

struct LiveBlock {
  unsigned char* block;
  size_t bytes;
  unsigned seed;
};

TEST(TaskAllocator, BlocksOfEverySizeClassAreAlignedWritableAndApart) {
  // Around each size-class edge of the small blocks, and beyond them.
  const size_t sizes[] = {0, 1, 15, 16, 17, 31, 32, 33, 48, 100, 127, 128, 129, 240, 255, 256, 257, 1000, 4096, 1 << 20};
  std::vector<LiveBlock> live;
  unsigned seed = 1;
  for (int round = 0; round < 50; ++round) {
    for (size_t bytes : sizes) {
      auto* block = static_cast<unsigned char*>(CoTaskMemAlloc(bytes));
      ASSERT_NE(block, nullptr) << bytes;
      EXPECT_TRUE(IsAligned16(block)) << bytes;
      const size_t usable = bytes == 0 ? 1 : bytes;
      Fill(block, usable, seed);
      live.push_back({block, usable, seed++});
    }
  }
  for (const LiveBlock& entry : live) EXPECT_TRUE(HoldsPattern(entry.block, entry.bytes, entry.seed)) << entry.bytes;
  for (const LiveBlock& entry : live) CoTaskMemFree(entry.block);
}

TEST(TaskAllocator, FreedBlocksAreReusedWithoutOverlappingLiveOnes) {
  std::mt19937 random(7);
  std::vector<LiveBlock> live;
  unsigned seed = 1;
  for (int step = 0; step < 200000; ++step) {
    const bool allocate = live.empty() || random() % 3 != 0;
    if (allocate) {
      const size_t bytes = 1 + random() % 300;
      auto* block = static_cast<unsigned char*>(CoTaskMemAlloc(bytes));
      ASSERT_NE(block, nullptr);
      Fill(block, bytes, seed);
      live.push_back({block, bytes, seed++});
    } else {
      const size_t index = random() % live.size();
      ASSERT_TRUE(HoldsPattern(live[index].block, live[index].bytes, live[index].seed)) << "step " << step;
      CoTaskMemFree(live[index].block);
      live[index] = live.back();
      live.pop_back();
    }
  }
  for (const LiveBlock& entry : live) {
    EXPECT_TRUE(HoldsPattern(entry.block, entry.bytes, entry.seed));
    CoTaskMemFree(entry.block);
  }
}

// The poisoned gap a sanitizer build leaves after each small block.
#ifdef TASK_HEAP_UNDER_ASAN
constexpr size_t kGapAfterBlock = 16;
#else
constexpr size_t kGapAfterBlock = 0;
#endif

// Small blocks come from slabs that start over once every block is back: the
// same memory is laid out again in address order, and the slabs a thread
// leaves empty serve the next thread, in any size.
TEST(TaskAllocator, EmptiedSlabsAreUsedAgainInAddressOrderAndByLaterThreads) {
  constexpr size_t kBytes = 48;
  constexpr size_t kCount = 20000;  // a few slabs' worth
  // Where the first round's blocks lie, give or take the rest of its last
  // slab (slabs are 256 KiB): no block outside needed fresh memory.
  uintptr_t low = 0, high = 0;
  auto outside = [&](const std::vector<uintptr_t>& blocks) {
    return std::count_if(blocks.begin(), blocks.end(),
                         [&](uintptr_t block) { return block < low || block >= high + (size_t{256} << 10); });
  };
  // Threads of their own, so that no other block shares their slabs.
  std::thread([&] {
    std::vector<uintptr_t> first;
    for (size_t i = 0; i < kCount; ++i) first.push_back(reinterpret_cast<uintptr_t>(CoTaskMemAlloc(kBytes)));
    low = *std::min_element(first.begin(), first.end());
    high = *std::max_element(first.begin(), first.end());
    std::shuffle(first.begin(), first.end(), std::mt19937(3));
    for (uintptr_t block : first) CoTaskMemFree(reinterpret_cast<void*>(block));

    std::vector<uintptr_t> again;
    for (size_t i = 0; i < kCount; ++i) again.push_back(reinterpret_cast<uintptr_t>(CoTaskMemAlloc(kBytes)));
    size_t breaks = 0;  // where the next block does not follow the previous one
    for (size_t i = 1; i < kCount; ++i) breaks += again[i] != again[i - 1] + kBytes + kGapAfterBlock ? 1 : 0;
    EXPECT_LE(breaks, 8u);
    EXPECT_EQ(outside(again), 0);
    for (uintptr_t block : again) CoTaskMemFree(reinterpret_cast<void*>(block));
  }).join();
  std::thread([&] {
    std::vector<uintptr_t> larger;
    for (size_t i = 0; i < kCount / 4; ++i) larger.push_back(reinterpret_cast<uintptr_t>(CoTaskMemAlloc(2 * kBytes)));
    EXPECT_EQ(outside(larger), 0);
    for (uintptr_t block : larger) CoTaskMemFree(reinterpret_cast<void*>(block));
  }).join();
}

// A thread that only frees blocks made elsewhere still hands them on when it
// ends: the next thread that needs blocks of that size gets exactly those.
TEST(TaskAllocator, BlocksFreedByAThreadThatNeverAllocatesAreHandedOnWhenItEnds) {
  constexpr size_t kBytes = 80;
  constexpr size_t kCount = 1000;
  std::vector<uintptr_t> made;
  std::thread([&] {
    for (size_t i = 0; i < kCount; ++i) made.push_back(reinterpret_cast<uintptr_t>(CoTaskMemAlloc(kBytes)));
  }).join();
  std::thread([&] {
    for (uintptr_t block : made) CoTaskMemFree(reinterpret_cast<void*>(block));
  }).join();
  std::vector<uintptr_t> again;
  std::thread([&] {
    for (size_t i = 0; i < kCount; ++i) again.push_back(reinterpret_cast<uintptr_t>(CoTaskMemAlloc(kBytes)));
  }).join();
  std::sort(made.begin(), made.end());
  std::vector<uintptr_t> sortedAgain = again;
  std::sort(sortedAgain.begin(), sortedAgain.end());
  EXPECT_EQ(sortedAgain, made);
  for (uintptr_t block : again) CoTaskMemFree(reinterpret_cast<void*>(block));
}

// One thread hands blocks to another, which checks and frees them, while
// both keep making and dropping blocks of their own: a slab must never start
// over while one of its blocks is still out on the other thread.
TEST(TaskAllocator, BlocksHandedToABusyThreadStayIntactUntilFreed) {
  constexpr int kHanded = 60000;
  std::mutex lock;
  std::condition_variable ready;
  std::deque<LiveBlock> handed;
  bool done = false;
  auto churn = [](std::mt19937& random, std::vector<LiveBlock>& own, unsigned& seed) {
    if (own.empty() || random() % 2 == 0) {
      const size_t bytes = 1 + random() % 128;
      auto* block = static_cast<unsigned char*>(CoTaskMemAlloc(bytes));
      if (block == nullptr) return false;
      Fill(block, bytes, seed);
      own.push_back({block, bytes, seed++});
      return true;
    }
    const size_t index = random() % own.size();
    const bool intact = HoldsPattern(own[index].block, own[index].bytes, own[index].seed);
    CoTaskMemFree(own[index].block);
    own[index] = own.back();
    own.pop_back();
    return intact;
  };
  int producerFaults = 0, consumerFaults = 0, checked = 0;
  std::thread producer([&] {
    std::mt19937 random(11);
    std::vector<LiveBlock> own;
    unsigned seed = 1;
    for (int i = 0; i < kHanded; ++i) {
      const size_t bytes = 1 + random() % 128;
      auto* block = static_cast<unsigned char*>(CoTaskMemAlloc(bytes));
      if (block == nullptr) break;
      Fill(block, bytes, seed);
      {
        std::lock_guard<std::mutex> hold(lock);
        handed.push_back({block, bytes, seed++});
      }
      ready.notify_one();
      if (!churn(random, own, seed)) ++producerFaults;
    }
    for (const LiveBlock& entry : own) {
      if (!HoldsPattern(entry.block, entry.bytes, entry.seed)) ++producerFaults;
      CoTaskMemFree(entry.block);
    }
    std::lock_guard<std::mutex> hold(lock);
    done = true;
    ready.notify_one();
  });
  std::thread consumer([&] {
    std::mt19937 random(13);
    std::vector<LiveBlock> own;
    unsigned seed = 1u << 30;
    for (;;) {
      LiveBlock entry{};
      {
        std::unique_lock<std::mutex> hold(lock);
        ready.wait(hold, [&] { return done || !handed.empty(); });
        if (handed.empty()) break;
        entry = handed.front();
        handed.pop_front();
      }
      if (!HoldsPattern(entry.block, entry.bytes, entry.seed)) ++consumerFaults;
      CoTaskMemFree(entry.block);
      ++checked;
      if (!churn(random, own, seed)) ++consumerFaults;
    }
    for (const LiveBlock& entry : own) CoTaskMemFree(entry.block);
  });
  producer.join();
  consumer.join();
  EXPECT_EQ(checked, kHanded);
  EXPECT_EQ(producerFaults, 0);
  EXPECT_EQ(consumerFaults, 0);
}

TEST(TaskAllocator, BlocksMayBeFreedOnAnotherThreadAndOutliveTheirs) {
  constexpr int kThreads = 4;
  constexpr int kBlocksEach = 20000;
  // Each thread allocates its blocks and frees those of the previous thread,
  // so blocks move between threads and some outlive the thread that made them.
  std::vector<std::vector<LiveBlock>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &made] {
      for (int i = 0; i < kBlocksEach; ++i) {
        const size_t bytes = 1 + static_cast<size_t>(i * 7 + t) % 256;
        auto* block = static_cast<unsigned char*>(CoTaskMemAlloc(bytes));
        if (block == nullptr) return;
        const unsigned seed = static_cast<unsigned>(t * kBlocksEach + i);
        Fill(block, bytes, seed);
        made[static_cast<size_t>(t)].push_back({block, bytes, seed});
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  threads.clear();
  std::vector<int> intact(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &made, &intact] {
      for (const LiveBlock& entry : made[static_cast<size_t>((t + 1) % kThreads)]) {
        if (HoldsPattern(entry.block, entry.bytes, entry.seed)) ++intact[static_cast<size_t>(t)];
        CoTaskMemFree(entry.block);
      }
      // Blocks freed here are handed on when the thread ends.
      for (int i = 0; i < 1000; ++i) CoTaskMemFree(CoTaskMemAlloc(32));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(intact[static_cast<size_t>(t)], kBlocksEach) << t;
  // The blocks left by the ended threads are handed out again, apart.
  std::vector<LiveBlock> again;
  for (int i = 0; i < 5000; ++i) {
    auto* block = static_cast<unsigned char*>(CoTaskMemAlloc(32));
    ASSERT_NE(block, nullptr);
    Fill(block, 32, static_cast<unsigned>(i));
    again.push_back({block, 32, static_cast<unsigned>(i)});
  }
  for (const LiveBlock& entry : again) {
    EXPECT_TRUE(HoldsPattern(entry.block, entry.bytes, entry.seed));
    CoTaskMemFree(entry.block);
  }
}

}  // namespace

namespace {

// Blocks a thread of its own takes in a row from a fresh slab: each one's
// neighbour is the next.
std::vector<unsigned char*> NeighbouringBlocks(size_t bytes, size_t count) {
  std::vector<unsigned char*> blocks;
  std::thread([&] {
    for (size_t i = 0; i < count; ++i) blocks.push_back(static_cast<unsigned char*>(CoTaskMemAlloc(bytes)));
  }).join();
  return blocks;
}

TEST(TaskAllocator, FreeingItsNeighboursLeavesABlockWhole) {
  std::vector<unsigned char*> blocks = NeighbouringBlocks(48, 3);
  Fill(blocks[1], 48, 5);
  CoTaskMemFree(blocks[0]);
  CoTaskMemFree(blocks[2]);
  EXPECT_TRUE(HoldsPattern(blocks[1], 48, 5));
  Fill(blocks[1], 48, 6);
  EXPECT_TRUE(HoldsPattern(blocks[1], 48, 6));
  CoTaskMemFree(blocks[1]);
}

#ifdef TASK_HEAP_UNDER_ASAN
// The sanitizer sees the slabs' blocks: whatever lies outside a live block is
// poisoned. Each case writes one byte, counted from the start of one of two
// neighbouring blocks.
struct Misuse {
  const char* name;
  size_t bytes;      // asked for, for each block
  size_t block;      // 0 or 1
  ptrdiff_t offset;
  bool freeFirst;    // block 0 is freed before the write
};

void PrintTo(const Misuse& misuse, std::ostream* out) { *out << misuse.name; }

class TaskAllocatorMisuseDeathTest : public testing::TestWithParam<Misuse> {};

TEST_P(TaskAllocatorMisuseDeathTest, IsReported) {
  // A fresh process for each case, so that its blocks come from a fresh slab.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Misuse misuse = GetParam();
  EXPECT_DEATH(
      {
        std::vector<unsigned char*> blocks = NeighbouringBlocks(misuse.bytes, 2);
        if (misuse.freeFirst) CoTaskMemFree(blocks[0]);
        blocks[misuse.block][misuse.offset] = 1;
      },
      "use-after-poison");
}

INSTANTIATE_TEST_SUITE_P(
    TaskAllocator, TaskAllocatorMisuseDeathTest,
    testing::Values(Misuse{"UseAfterFree", 48, 0, 0, true}, Misuse{"UseAfterFreeOfTheLastByte", 48, 0, 47, true},
                    // The block fills its size class: the next byte is the gap before the neighbour.
                    Misuse{"OverflowTowardsTheNeighbour", 48, 0, 48, false},
                    Misuse{"OverflowToTheEndOfTheGap", 48, 0, 48 + 15, false},
                    Misuse{"UnderflowIntoTheGapBefore", 48, 1, -1, false},
                    // Past the bytes asked for, though inside the size class.
                    Misuse{"OverflowIntoTheRestOfTheClass", 20, 0, 20, false},
                    // The block after the last one handed out from the slab.
                    Misuse{"WriteToMemoryNotYetHandedOut", 96, 1, 96 + 16, false}),
    [](const testing::TestParamInfo<Misuse>& info) { return info.param.name; });

TEST(TaskAllocatorDeathTest, FreeingABlockTwiceIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        void* block = CoTaskMemAlloc(64);
        CoTaskMemFree(block);
        CoTaskMemFree(block);
      },
      "use-after-poison");
}
#endif

}  // namespace
