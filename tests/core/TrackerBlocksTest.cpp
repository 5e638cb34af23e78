// The tracker keeps registrations of task-heap blocks beside the blocks and
// all others in its table: each behaviour is checked on both kinds of
// address, and on the two mixed, with the same expected lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ConsoleCapture.h"
#include "wexo/core.h"
#include "wexo/windows_subset.h"

namespace {

std::wstring PointerText(const void* p) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"0x%lx", reinterpret_cast<unsigned long>(p));
  return buffer;
}

// Addresses to register: task-heap blocks, plain memory, or the two in turn.
enum class Where { Blocks, Table, Mixed };

struct WhereCase {
  const char* name;
  Where where;
};

const WhereCase kWhereCases[] = {{"TaskHeapBlocks", Where::Blocks}, {"Table", Where::Table}, {"Mixed", Where::Mixed}};

class TrackerBlocksTest : public ::testing::TestWithParam<WhereCase> {
protected:
  void SetUp() override { ASSERT_EQ(CMemoryTracker_GetLiveCount(), 0u); }
  void TearDown() override {
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), 0u);
    for (void* block : _blocks) CoTaskMemFree(block);
  }

  // count distinct addresses of the case's kind.
  std::vector<const void*> Addresses(size_t count) {
    std::vector<const void*> addresses;
    _plain.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const bool block = GetParam().where == Where::Blocks || (GetParam().where == Where::Mixed && i % 2 == 0);
      if (block) {
        _blocks.push_back(CoTaskMemAlloc(48));
        addresses.push_back(_blocks.back());
      } else {
        addresses.push_back(&_plain[i]);
      }
    }
    return addresses;
  }

private:
  std::vector<void*> _blocks;
  std::vector<long> _plain;
};

std::wstring LeakLine(const void* p, const wchar_t* kind, const std::wstring& site) {
  return L"CheckForMemoryLeaks(): Leaked " + std::wstring(kind) + L" " + PointerText(p) + L" registered at " + site +
         L".\n";
}

// The lines of the leak report for these leak lines, with the count at the end.
std::vector<std::wstring> ReportOf(std::vector<std::wstring> leaks) {
  leaks.push_back(L"CheckForMemoryLeaks(): " + std::to_wstring(leaks.size()) + L" memory leak(s) detected.\n");
  return leaks;
}

std::vector<std::wstring> LeakReport() {
  ConsoleCapture capture;
  CheckForMemoryLeaks();
  return capture.Texts();
}

TEST_P(TrackerBlocksTest, ReportNamesEveryLiveRegistrationInTheOrderMade) {
  const std::vector<const void*> p = Addresses(4);
  RegisterRecentAlloc(p[1], "node.cpp", 1);
  RegisterGlobalAlloc(p[0], "text.cpp", 2);
  RegisterRecentAlloc(p[3], "gone.cpp", 3);
  RegisterRecentAlloc(p[2], "list.cpp", 4);
  UnregisterRecentFree(p[3], "gone.cpp", 5);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), 3u);
  EXPECT_EQ(CMemoryTracker_IsLive(p[3]), FALSE);
  EXPECT_EQ(CMemoryTracker_IsLive(p[2]), TRUE);
  EXPECT_EQ(LeakReport(), ReportOf({LeakLine(p[1], L"object", L"node.cpp(1)"),
                                     LeakLine(p[0], L"global block", L"text.cpp(2)"),
                                     LeakLine(p[2], L"object", L"list.cpp(4)")}));
  UnregisterRecentFree(p[1], "node.cpp", 6);
  UnregisterGlobalFree(p[0], "text.cpp", 7);
  UnregisterRecentFree(p[2], "list.cpp", 8);
}

TEST_P(TrackerBlocksTest, MisuseWarnsAndKeepsTheRegistrationsRight) {
  const std::vector<const void*> p = Addresses(2);
  ConsoleCapture capture;
  UnregisterRecentFree(p[0], "never.cpp", 1);
  RegisterRecentAlloc(p[0], "old.cpp", 2);
  RegisterGlobalAlloc(p[0], "new.cpp", 3);   // replaces, of the other kind
  UnregisterRecentFree(p[0], "wrong.cpp", 4);  // a global block now: it stays
  RegisterRecentAlloc(p[1], "b.cpp", 5);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), 2u);
  EXPECT_EQ(CMemoryTracker_IsLive(p[0]), TRUE);
  CheckForMemoryLeaks();
  UnregisterGlobalFree(p[0], "new.cpp", 6);
  UnregisterGlobalFree(p[0], "twice.cpp", 7);
  UnregisterRecentFree(p[1], "b.cpp", 8);
  EXPECT_EQ(capture.Texts(),
            (std::vector<std::wstring>{
                L"UnregisterRecentFree(): Pointer " + PointerText(p[0]) + L" was never registered (never.cpp(1)).\n",
                L"RegisterGlobalAlloc(): Pointer " + PointerText(p[0]) + L" is already registered (new.cpp(3)).\n",
                L"UnregisterRecentFree(): Pointer " + PointerText(p[0]) + L" was never registered (wrong.cpp(4)).\n",
                LeakLine(p[0], L"global block", L"new.cpp(3)"), LeakLine(p[1], L"object", L"b.cpp(5)"),
                L"CheckForMemoryLeaks(): 2 memory leak(s) detected.\n",
                L"UnregisterGlobalFree(): Pointer " + PointerText(p[0]) + L" was never registered (twice.cpp(7)).\n"}));
}

// A file name in a buffer refilled between registrations: each keeps the
// name the buffer held, also when the same buffer and line come again.
TEST_P(TrackerBlocksTest, RefilledNameBuffersNameEachRegistrationRight) {
  const std::vector<const void*> p = Addresses(3);
  char name[16];
  const char* const texts[] = {"first.cpp", "second.cpp", "first.cpp"};
  for (int i = 0; i < 3; ++i) {
    std::strcpy(name, texts[i]);
    RegisterRecentAlloc(p[i], name, 9);
  }
  std::strcpy(name, "third.cpp");
  EXPECT_EQ(LeakReport(), ReportOf({LeakLine(p[0], L"object", L"first.cpp(9)"),
                                     LeakLine(p[1], L"object", L"second.cpp(9)"),
                                     LeakLine(p[2], L"object", L"first.cpp(9)")}));
  for (const void* address : p) UnregisterRecentFree(address, name, 10);
}

// Threads register their own addresses at once; another thread releases them.
TEST_P(TrackerBlocksTest, ThreadsRegisterAtOnceAndReleaseEachOthers) {
  constexpr size_t kThreads = 4, kPerThread = 3000;
  const std::vector<const void*> p = Addresses(kThreads * kPerThread);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&p, t] {
      for (size_t i = t * kPerThread; i < (t + 1) * kPerThread; ++i) RegisterRecentAlloc(p[i], __FILE__, __LINE__);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), kThreads * kPerThread);
  std::thread releaser([&p] {
    for (const void* address : p) UnregisterRecentFree(address, __FILE__, __LINE__);
  });
  releaser.join();
  for (const void* address : p) ASSERT_EQ(CMemoryTracker_IsLive(address), FALSE);
}

INSTANTIATE_TEST_SUITE_P(Addresses, TrackerBlocksTest, ::testing::ValuesIn(kWhereCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An address inside a block, not at its start, is an ordinary registration;
// the block's own start stays apart from it.
TEST(TrackerBlocks, AnAddressInsideABlockIsNotTheBlock) {
  char* block = static_cast<char*>(CoTaskMemAlloc(64));
  RegisterRecentAlloc(block + 16, "inner.cpp", 1);
  EXPECT_EQ(CMemoryTracker_IsLive(block), FALSE);
  RegisterRecentAlloc(block, "outer.cpp", 2);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), 2u);
  UnregisterRecentFree(block, "outer.cpp", 3);
  EXPECT_EQ(CMemoryTracker_IsLive(block + 16), TRUE);
  UnregisterRecentFree(block + 16, "inner.cpp", 4);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), 0u);
  CoTaskMemFree(block);
}

}  // namespace
