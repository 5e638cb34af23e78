// The allocation tracker: the leak report, misuse warnings and the observer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "ConsoleCapture.h"
#include "wexo/core.h"

namespace {

std::wstring PointerText(const void* p) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"0x%lx", reinterpret_cast<unsigned long>(p));
  return buffer;
}

// Every test starts and must end with nothing registered.
class TrackerTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(CMemoryTracker_GetLiveCount(), 0u); }
  void TearDown() override { EXPECT_EQ(CMemoryTracker_GetLiveCount(), 0u); }
  int _a = 0, _b = 0, _c = 0;
};

TEST_F(TrackerTest, CleanRunSaysSoInOneInformationLine) {
  ConsoleCapture capture;
  CheckForMemoryLeaks();
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].category, WEXO_CONSOLE_INFORMATION);
  EXPECT_EQ(capture.Lines()[0].text, L"CheckForMemoryLeaks(): No memory leaks detected.\n");
}

TEST_F(TrackerTest, ReportNamesEveryLiveRegistrationWithFileAndLineInOrder) {
  RegisterRecentAlloc(&_b, "src/X3D/X3DNodeSimple.cpp", 42);
  RegisterGlobalAlloc(&_a, "src/Wexo_Wrapper/String.cpp", 7);
  RegisterRecentAlloc(&_c, "released.cpp", 1);
  UnregisterRecentFree(&_c, "released.cpp", 2);
  ConsoleCapture capture;
  CheckForMemoryLeaks();
  const std::vector<std::wstring> expected = {
      L"CheckForMemoryLeaks(): Leaked object " + PointerText(&_b) + L" registered at src/X3D/X3DNodeSimple.cpp(42).\n",
      L"CheckForMemoryLeaks(): Leaked global block " + PointerText(&_a) +
          L" registered at src/Wexo_Wrapper/String.cpp(7).\n",
      L"CheckForMemoryLeaks(): 2 memory leak(s) detected.\n"};
  EXPECT_EQ(capture.Texts(), expected);
  EXPECT_EQ(capture.Count(WEXO_CONSOLE_ERROR), 3u);
  UnregisterRecentFree(&_b, __FILE__, __LINE__);
  UnregisterGlobalFree(&_a, __FILE__, __LINE__);
}

struct MisuseCase {
  const char* name;
  void (*unregister)(const void*, const char*, int);
  const wchar_t* operation;
};

const MisuseCase kMisuseCases[] = {
    {"Object", UnregisterRecentFree, L"UnregisterRecentFree"},
    {"GlobalBlock", UnregisterGlobalFree, L"UnregisterGlobalFree"},
};

class TrackerMisuseTest : public TrackerTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(TrackerMisuseTest, UnregisteringAnUnknownPointerWarns) {
  ConsoleCapture capture;
  GetParam().unregister(&_a, "panel.cpp", 99);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].category, WEXO_CONSOLE_WARNING);
  EXPECT_EQ(capture.Lines()[0].text, std::wstring(GetParam().operation) + L"(): Pointer " + PointerText(&_a) +
                                         L" was never registered (panel.cpp(99)).\n");
}

TEST_P(TrackerMisuseTest, SecondUnregisterWarnsOnce) {
  RegisterRecentAlloc(&_a, "a.cpp", 1);
  RegisterGlobalAlloc(&_b, "b.cpp", 2);
  UnregisterRecentFree(&_a, "a.cpp", 3);
  UnregisterGlobalFree(&_b, "b.cpp", 4);
  ConsoleCapture capture;
  GetParam().unregister(GetParam().unregister == UnregisterRecentFree ? &_a : &_b, nullptr, 5);
  ASSERT_EQ(capture.Count(WEXO_CONSOLE_WARNING), 1u);
  EXPECT_TRUE(capture.Contains(L"was never registered ((unknown)(5))"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrackerMisuseTest, ::testing::ValuesIn(kMisuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An object must not be released as a global block: the registration stays and is reported.
TEST_F(TrackerTest, KindsAreToldApart) {
  RegisterRecentAlloc(&_a, "a.cpp", 1);
  ConsoleCapture capture;
  UnregisterGlobalFree(&_a, "a.cpp", 2);
  EXPECT_TRUE(capture.Contains(L"UnregisterGlobalFree(): Pointer", WEXO_CONSOLE_WARNING));
  EXPECT_EQ(CMemoryTracker_IsLive(&_a), TRUE);
  UnregisterRecentFree(&_a, "a.cpp", 3);
  EXPECT_EQ(CMemoryTracker_IsLive(&_a), FALSE);
}

TEST_F(TrackerTest, RegisteringTwiceWarnsAndKeepsTheNewerSite) {
  RegisterRecentAlloc(&_a, "old.cpp", 1);
  ConsoleCapture capture;
  RegisterRecentAlloc(&_a, "new.cpp", 2);
  EXPECT_EQ(capture.Texts(WEXO_CONSOLE_WARNING),
            std::vector<std::wstring>{L"RegisterRecentAlloc(): Pointer " + PointerText(&_a) +
                                      L" is already registered (new.cpp(2)).\n"});
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), 1u);
  capture.Clear();
  CheckForMemoryLeaks();
  EXPECT_TRUE(capture.Contains(L"registered at new.cpp(2)."));
  UnregisterRecentFree(&_a, __FILE__, __LINE__);
}

TEST_F(TrackerTest, NullPointers) {
  ConsoleCapture capture;
  UnregisterRecentFree(nullptr, "a.cpp", 1);  // like delete nullptr: nothing to say
  UnregisterGlobalFree(nullptr, "a.cpp", 2);
  EXPECT_TRUE(capture.Lines().empty());
  RegisterRecentAlloc(nullptr, "a.cpp", 3);
  EXPECT_EQ(capture.Texts(WEXO_CONSOLE_WARNING),
            std::vector<std::wstring>{L"RegisterRecentAlloc(): Null pointer registered at a.cpp(3).\n"});
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), 0u);
}

struct Event {
  const void* p;
  BOOL registered;
  std::string file;
  int line;
};

TEST_F(TrackerTest, ObserverSeesEveryRegisterAndUnregisterInOrder) {
  std::vector<Event> events;
  CMemoryTracker_SetObserver(
      [](const void* p, BOOL registered, const char* file, int line, void* context) {
        static_cast<std::vector<Event>*>(context)->push_back({p, registered, file, line});
      },
      &events);
  RegisterRecentAlloc(&_a, "a.cpp", 1);
  RegisterGlobalAlloc(&_b, "b.cpp", 2);
  UnregisterGlobalFree(&_b, "b.cpp", 3);
  UnregisterRecentFree(&_a, "a.cpp", 4);
  UnregisterRecentFree(&_c, "c.cpp", 5);  // unknown: warned about, not observed
  CMemoryTracker_SetObserver(nullptr, nullptr);
  RegisterRecentAlloc(&_a, "a.cpp", 6);
  UnregisterRecentFree(&_a, "a.cpp", 7);

  ASSERT_EQ(events.size(), 4u);
  const Event expected[] = {{&_a, TRUE, "a.cpp", 1}, {&_b, TRUE, "b.cpp", 2}, {&_b, FALSE, "b.cpp", 3},
                            {&_a, FALSE, "a.cpp", 4}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].p, expected[i].p) << i;
    EXPECT_EQ(events[i].registered, expected[i].registered) << i;
    EXPECT_EQ(events[i].file, expected[i].file) << i;
    EXPECT_EQ(events[i].line, expected[i].line) << i;
  }
}

TEST_F(TrackerTest, ConcurrentRegistrationsAreAllCounted) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  std::vector<std::vector<int>> blocks(kThreads, std::vector<int>(kPerThread));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&blocks, t] {
      for (int& item : blocks[t]) RegisterRecentAlloc(&item, __FILE__, __LINE__);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), static_cast<size_t>(kThreads * kPerThread));
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&blocks, t] {
      for (int& item : blocks[t]) UnregisterRecentFree(&item, __FILE__, __LINE__);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

// Far more registrations than the table starts with, at spacings that put
// many addresses on the same stretch of slots; removals in an order that
// shifts entries back across others. Addresses are never dereferenced.
struct SpacingCase {
  const char* name;
  uintptr_t stride;
};

const SpacingCase kSpacingCases[] = {
    {"HeapLike", 48},
    {"OneSlotApart", 16},
    {"SameSlotEachWindow", uintptr_t{16} << 14},
    {"Unaligned", 24},
};

class TrackerSpacingTest : public TrackerTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(TrackerSpacingTest, ManyRegistrationsGrowAndShrinkWithoutLosingAny) {
  constexpr size_t kCount = 60000;
  const uintptr_t base = uintptr_t{1} << 40;
  auto address = [&](size_t i) { return reinterpret_cast<const void*>(base + i * GetParam().stride); };
  for (size_t i = 0; i < kCount; ++i) RegisterRecentAlloc(address(i), "many.cpp", static_cast<int>(i));
  ASSERT_EQ(CMemoryTracker_GetLiveCount(), kCount);
  // Every third one, from the back.
  for (size_t i = kCount; i-- > 0;) {
    if (i % 3 == 0) UnregisterRecentFree(address(i), "many.cpp", 0);
  }
  size_t live = 0;
  for (size_t i = 0; i < kCount; ++i) {
    const BOOL expected = i % 3 == 0 ? FALSE : TRUE;
    ASSERT_EQ(CMemoryTracker_IsLive(address(i)), expected) << i;
    live += expected == TRUE ? 1 : 0;
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), live);
  // The survivors are reported in the order they were made, each with its own line.
  ConsoleCapture capture;
  CheckForMemoryLeaks();
  const std::vector<std::wstring> lines = capture.Texts(WEXO_CONSOLE_ERROR);
  ASSERT_EQ(lines.size(), live + 1);
  EXPECT_EQ(lines[0], L"CheckForMemoryLeaks(): Leaked object " + PointerText(address(1)) + L" registered at many.cpp(1).\n");
  EXPECT_EQ(lines[live - 1], L"CheckForMemoryLeaks(): Leaked object " + PointerText(address(kCount - 1)) +
                                 L" registered at many.cpp(" + std::to_wstring(kCount - 1) + L").\n");
  for (size_t i = 0; i < kCount; ++i) {
    if (i % 3 != 0) UnregisterRecentFree(address(i), "many.cpp", 0);
  }
  EXPECT_EQ(CMemoryTracker_IsLive(address(1)), FALSE);
}

INSTANTIATE_TEST_SUITE_P(Spacings, TrackerSpacingTest, ::testing::ValuesIn(kSpacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
