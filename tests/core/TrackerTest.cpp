// The allocation tracker: the leak report, misuse warnings and the observer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "ConsoleCapture.h"
#include "wexo/core.h"

namespace {

// Writes the address the way the tracker's messages do: 0x, then lower-case hex without leading
// zeros. A 64-bit address takes at most 18 characters, so 32 leaves room for the terminator. The
// cast needs an unsigned long as wide as a pointer.
std::wstring PointerText(const void* p) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"0x%lx", reinterpret_cast<unsigned long>(p));
  return buffer;
}

// Every test starts and must end with nothing registered.
class TrackerTest : public ::testing::Test {
protected:
  // The live count outlasts a single test, so registrations left by an earlier test would skew
  // this one. A fatal failure here makes GoogleTest skip the test body.
  void SetUp() override { ASSERT_EQ(CMemoryTracker_GetLiveCount(), 0u); }
  // This is why the tests below unregister what they registered even after their last check: a
  // leftover fails the test that made it.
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

// _b is registered before _a, although _a has the lower address, so a report sorted by address
// would fail. _c is released again and must leave no trace.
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
  // Two leak lines and the closing total, which is an error too.
  EXPECT_EQ(capture.Count(WEXO_CONSOLE_ERROR), 3u);
  // The report does not drop the registrations, so both still have to be released, each through
  // the call of its own kind.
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

// TrackerTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TrackerMisuseTest : public TrackerTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(TrackerMisuseTest, UnregisteringAnUnknownPointerWarns) {
  ConsoleCapture capture;
  GetParam().unregister(&_a, "panel.cpp", 99);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].category, WEXO_CONSOLE_WARNING);
  EXPECT_EQ(capture.Lines()[0].text, std::wstring(GetParam().operation) + L"(): Pointer " + PointerText(&_a) +
                                         L" was never registered (panel.cpp(99)).\n");
}

// Both kinds are registered and released before the capture, so whichever function is the
// parameter has a pointer of its own kind that was live once. A released pointer is then treated
// like an unknown one.
TEST_P(TrackerMisuseTest, SecondUnregisterWarnsOnce) {
  RegisterRecentAlloc(&_a, "a.cpp", 1);
  RegisterGlobalAlloc(&_b, "b.cpp", 2);
  UnregisterRecentFree(&_a, "a.cpp", 3);
  UnregisterGlobalFree(&_b, "b.cpp", 4);
  ConsoleCapture capture;
  // Picks the pointer that was registered for the function under test: &_a for objects, &_b for
  // global blocks. The null file name must come out as (unknown), which gives "(unknown)(5)".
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
  // The refused release leaves the entry in place, so the matching call below still finds it.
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
  // The second registration replaces the first rather than adding to it, so a single release at
  // the end brings the count back to zero.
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
  // Unlike releasing null, registering it is worth a warning, but nothing is recorded, so there is
  // nothing to release afterwards.
  RegisterRecentAlloc(nullptr, "a.cpp", 3);
  EXPECT_EQ(capture.Texts(WEXO_CONSOLE_WARNING),
            std::vector<std::wstring>{L"RegisterRecentAlloc(): Null pointer registered at a.cpp(3).\n"});
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), 0u);
}

// One observer call as recorded. file is a copy, so the comparison does not depend on the pointer
// passed to the observer staying valid.
struct Event {
  const void* p;
  BOOL registered;
  std::string file;
  int line;
};

TEST_F(TrackerTest, ObserverSeesEveryRegisterAndUnregisterInOrder) {
  std::vector<Event> events;
  // A lambda without captures converts to a plain function pointer, so the vector travels through
  // the context argument.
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
  // The observer works on the local vector and must be removed before the vector goes out of
  // scope. The two calls after this would add a fifth and a sixth event if the removal failed.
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
  // The blocks are laid out before the threads start and each thread walks its own inner vector,
  // so the tracker is what the threads compete for.
  std::vector<std::vector<int>> blocks(kThreads, std::vector<int>(kPerThread));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&blocks, t] {
      for (int& item : blocks[t]) RegisterRecentAlloc(&item, __FILE__, __LINE__);
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Counted after the joins: 4 * 2000 = 8000. A registration lost to a race would show up as a
  // lower number.
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), static_cast<size_t>(kThreads * kPerThread));
  // Joined threads stay in the vector, and joining them a second time below would throw
  // std::system_error.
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
  // The base is 2^40, which needs a 64-bit uintptr_t.
  const uintptr_t base = uintptr_t{1} << 40;
  auto address = [&](size_t i) { return reinterpret_cast<const void*>(base + i * GetParam().stride); };
  // The index doubles as the line number, so a report line tells which registration it belongs to.
  for (size_t i = 0; i < kCount; ++i) RegisterRecentAlloc(address(i), "many.cpp", static_cast<int>(i));
  ASSERT_EQ(CMemoryTracker_GetLiveCount(), kCount);
  // Every third one, from the back.
  for (size_t i = kCount; i-- > 0;) {
    if (i % 3 == 0) UnregisterRecentFree(address(i), "many.cpp", 0);
  }
  // Counts the expected survivors along the way: 20000 of the 60000 indexes are multiples of 3,
  // which leaves 40000.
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
  // One line per survivor plus the total, 40001 in all. Fatal on a mismatch, since the lines are
  // indexed next.
  ASSERT_EQ(lines.size(), live + 1);
  EXPECT_EQ(lines[0], L"CheckForMemoryLeaks(): Leaked object " + PointerText(address(1)) + L" registered at many.cpp(1).\n");
  // 59999 leaves a remainder of 2 when divided by 3, so the last index survived; its line stands
  // just before the total.
  EXPECT_EQ(lines[live - 1], L"CheckForMemoryLeaks(): Leaked object " + PointerText(address(kCount - 1)) +
                                 L" registered at many.cpp(" + std::to_wstring(kCount - 1) + L").\n");
  for (size_t i = 0; i < kCount; ++i) {
    if (i % 3 != 0) UnregisterRecentFree(address(i), "many.cpp", 0);
  }
  EXPECT_EQ(CMemoryTracker_IsLive(address(1)), FALSE);
}

INSTANTIATE_TEST_SUITE_P(Spacings, TrackerSpacingTest, ::testing::ValuesIn(kSpacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Registrations laid out as a heap or a program may make them, released in
// several orders: every registration not yet released stays findable, and
// the report lists the survivors in the order they were made. Addresses are
// never dereferenced.
struct LayoutCase {
  const char* name;
  size_t count;
  // A repeated address would be taken for a second registration, with a warning and a live count
  // below count.
  std::function<uintptr_t(size_t)> address;  // distinct for distinct indexes
};

constexpr uintptr_t kBase = uintptr_t{1} << 40;

// With Falling, index 0 lies at kBase + 384000 and index 7999 at kBase + 48. With TwoHeapsInTurn,
// indexes 0 and 1 share the offset 0 but start from kBase and kBase * 3, so neighbours in time are
// far apart in address.
const LayoutCase kLayoutCases[] = {
    {"EveryByteOfSeveralRegions", 10000, [](size_t i) { return kBase + i; }},
    {"OnePerRegionAtTheSameOffset", 8000, [](size_t i) { return kBase + (i << 12); }},
    {"OnePerRegionAtTheLastOffset", 3000, [](size_t i) { return kBase + (i << 12) + 0xFFF; }},
    {"Falling", 8000, [](size_t i) { return kBase + (8000 - i) * 48; }},
    {"TwoHeapsInTurn", 8000, [](size_t i) { return (i % 2 == 0 ? kBase : kBase * 3) + (i / 2) * 64; }},
    {"MixedSizesRising", 12000,
     [](size_t i) {
       // Rising, 48 to 256 bytes apart, as drawn from a fixed sequence.
       static const std::vector<uintptr_t> offsets = [] {
         // Must hold as many offsets as the case's count, because the index is used unchecked. The
         // table is built once, so repeated calls for one index give the same address.
         std::vector<uintptr_t> all(12000);
         std::mt19937 random(7);
         uintptr_t at = 0;
         // Each step adds 48 + 16 * (0 to 13), that is 48 to 256 bytes, and stores the running
         // sum. No step is zero, so the offsets are distinct. The fixed seed gives the same series
         // on each run.
         for (uintptr_t& offset : all) offset = at += 48 + 16 * (random() % 14);
         return all;
       }();
       return kBase + offsets[i];
     }},
    {"FarApart", 2000, [](size_t i) { return kBase + i * (uintptr_t{1} << 30) + (i % 7) * 16; }},
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

enum class ReleaseOrder { AsMade, Reversed, Shuffled, OddThenEven };

struct ReleaseCase {
  const char* name;
  ReleaseOrder order;
};

const ReleaseCase kReleaseCases[] = {
    {"AsMade", ReleaseOrder::AsMade},
    {"Reversed", ReleaseOrder::Reversed},
    {"Shuffled", ReleaseOrder::Shuffled},
    {"OddThenEven", ReleaseOrder::OddThenEven},
};

// Returns a permutation of 0 to count - 1. The layout tests release its first half and treat the
// second half as survivors. For a count of 5, OddThenEven gives 1, 3, 0, 2, 4.
std::vector<size_t> ReleaseSequence(ReleaseOrder order, size_t count) {
  std::vector<size_t> sequence(count);
  for (size_t i = 0; i < count; ++i) sequence[i] = i;
  switch (order) {
    case ReleaseOrder::AsMade: break;
    case ReleaseOrder::Reversed: std::reverse(sequence.begin(), sequence.end()); break;
    case ReleaseOrder::Shuffled: std::shuffle(sequence.begin(), sequence.end(), std::mt19937(11)); break;
    case ReleaseOrder::OddThenEven:
      // The stable form keeps the indexes rising within each group. The first count / 2 entries
      // are then exactly the odd indexes, so releasing half leaves every other registration live.
      std::stable_partition(sequence.begin(), sequence.end(), [](size_t i) { return i % 2 == 1; });
      break;
  }
  return sequence;
}

const void* AsPointer(uintptr_t address) { return reinterpret_cast<const void*>(address); }

// Each test runs for 7 layouts times 4 release orders, 28 combinations.
class TrackerLayoutTest : public TrackerTest,
                          public ::testing::WithParamInterface<std::tuple<LayoutCase, ReleaseCase>> {
protected:
  const LayoutCase& Layout() const { return std::get<0>(GetParam()); }
  const void* At(size_t i) const { return AsPointer(Layout().address(i)); }
};

TEST_P(TrackerLayoutTest, HalfReleasedLeavesTheOtherHalfFindableAndReportedInOrder) {
  const size_t count = Layout().count;
  for (size_t i = 0; i < count; ++i) RegisterRecentAlloc(At(i), "layout.cpp", static_cast<int>(i));
  ASSERT_EQ(CMemoryTracker_GetLiveCount(), count);

  const std::vector<size_t> sequence = ReleaseSequence(std::get<1>(GetParam()).order, count);
  // Indexed by registration, not by release, so the expected report can be built in the order of
  // registration whatever the release order was.
  std::vector<bool> released(count, false);
  for (size_t k = 0; k < count / 2; ++k) {
    UnregisterRecentFree(At(sequence[k]), "layout.cpp", 0);
    released[sequence[k]] = true;
  }
  for (size_t i = 0; i < count; ++i) ASSERT_EQ(CMemoryTracker_IsLive(At(i)), released[i] ? FALSE : TRUE) << i;
  ASSERT_EQ(CMemoryTracker_GetLiveCount(), count - count / 2);

  ConsoleCapture capture;
  CheckForMemoryLeaks();
  std::vector<std::wstring> expected;
  for (size_t i = 0; i < count; ++i) {
    if (!released[i]) {
      expected.push_back(L"CheckForMemoryLeaks(): Leaked object " + PointerText(At(i)) + L" registered at layout.cpp(" +
                         std::to_wstring(i) + L").\n");
    }
  }
  expected.push_back(L"CheckForMemoryLeaks(): " + std::to_wstring(count - count / 2) + L" memory leak(s) detected.\n");
  // Compares the complete output, so an extra warning or a line out of order fails as well.
  EXPECT_EQ(capture.Texts(), expected);

  capture.Clear();
  for (size_t k = count / 2; k < count; ++k) UnregisterRecentFree(At(sequence[k]), "layout.cpp", 0);
  // A survivor the tracker no longer found would have warned here.
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_P(TrackerLayoutTest, ReleasedAddressesCanBeRegisteredAgain) {
  const size_t count = Layout().count;
  const std::vector<size_t> sequence = ReleaseSequence(std::get<1>(GetParam()).order, count);
  for (size_t i = 0; i < count; ++i) RegisterRecentAlloc(At(i), "first.cpp", 1);
  for (size_t k = 0; k < count / 2; ++k) UnregisterRecentFree(At(sequence[k]), "first.cpp", 2);
  ConsoleCapture capture;
  // The released half comes back under the other kind. An entry left over from the first round
  // would cause a warning that the pointer is already registered.
  for (size_t k = 0; k < count / 2; ++k) RegisterGlobalAlloc(At(sequence[k]), "again.cpp", 3);
  EXPECT_TRUE(capture.Lines().empty());  // none is taken for a second registration
  ASSERT_EQ(CMemoryTracker_GetLiveCount(), count);
  for (size_t k = 0; k < count; ++k) {
    const void* p = At(sequence[k]);
    // The first half of the sequence now holds global blocks, the second still holds the original
    // objects. Releasing through the wrong function would warn, so the empty capture at the end
    // confirms both kinds.
    if (k < count / 2) {
      UnregisterGlobalFree(p, "again.cpp", 4);
    } else {
      UnregisterRecentFree(p, "first.cpp", 4);
    }
  }
  EXPECT_TRUE(capture.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, TrackerLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kLayoutCases), ::testing::ValuesIn(kReleaseCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Registering any live address again is noticed, however many registrations
// its neighbourhood holds and in whichever order they were made and come again.
struct AgainCase {
  const char* name;
  size_t count;
  uintptr_t stride;
  bool falling;
};

const AgainCase kAgainCases[] = {
    {"ThreeClose", 3, 16, false},
    {"HundredsRising", 300, 48, false},
    {"HundredsFalling", 300, 48, true},
    {"EveryByteOfARegion", 4096, 1, false},
    {"EveryByteOfARegionFalling", 4096, 1, true},
    {"AcrossRegions", 5000, 200, false},
};

class TrackerAgainTest : public TrackerTest, public ::testing::WithParamInterface<AgainCase> {};

TEST_P(TrackerAgainTest, EveryLiveAddressRegisteredAgainWarnsAndCountsOnce) {
  const AgainCase& c = GetParam();
  // k counts in order of registration. With falling set, k = 0 gives the highest address: for a
  // count of 4096 and a stride of 1 that is kBase * 5 + 4095, and k = 4095 gives kBase * 5.
  auto at = [&](size_t k) { return AsPointer(kBase * 5 + (c.falling ? c.count - 1 - k : k) * c.stride); };
  for (size_t k = 0; k < c.count; ++k) RegisterRecentAlloc(at(k), "once.cpp", 1);
  ConsoleCapture capture;
  // This pass repeats the original order, the next one runs it backwards. Both must warn for each
  // address, so 300 registrations give 600 warnings.
  for (size_t k = 0; k < c.count; ++k) RegisterRecentAlloc(at(k), "twice.cpp", 2);
  for (size_t k = c.count; k-- > 0;) RegisterRecentAlloc(at(k), "thrice.cpp", 3);
  EXPECT_EQ(capture.Count(WEXO_CONSOLE_WARNING), 2 * c.count);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), c.count);
  capture.Clear();
  for (size_t k = 0; k < c.count; ++k) UnregisterRecentFree(at(k), "thrice.cpp", 4);
  EXPECT_TRUE(capture.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, TrackerAgainTest, ::testing::ValuesIn(kAgainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A window of registrations sliding through one small stretch of addresses,
// as objects made and dropped in turn reuse the same few heap blocks.
TEST_F(TrackerTest, SlidingWindowOfRegistrationsKeepsEachFindable) {
  constexpr size_t kWindow = 50;
  constexpr size_t kSteps = 20000;
  // Steps i and i + 200 share an address. It is released 50 steps after it was registered and
  // comes back 150 steps later, so no registration repeats a live one.
  auto at = [](size_t i) { return AsPointer(kBase + (i % 200) * 16); };
  for (size_t i = 0; i < kSteps; ++i) {
    RegisterRecentAlloc(at(i), "window.cpp", static_cast<int>(i));
    // Released after the new registration, so the count peaks at 51 and settles at 50.
    if (i >= kWindow) UnregisterRecentFree(at(i - kWindow), "window.cpp", 0);
  }
  ASSERT_EQ(CMemoryTracker_GetLiveCount(), kWindow);
  // The last 200 steps visit each of the 200 addresses once, so no address is checked under two
  // steps: 19800 to 19949 are gone, 19950 to 19999 are live.
  for (size_t i = kSteps - 200; i < kSteps; ++i) {
    ASSERT_EQ(CMemoryTracker_IsLive(at(i)), i >= kSteps - kWindow ? TRUE : FALSE) << i;
  }
  ConsoleCapture capture;
  CheckForMemoryLeaks();
  const std::vector<std::wstring> lines = capture.Texts(WEXO_CONSOLE_ERROR);
  ASSERT_EQ(lines.size(), kWindow + 1);
  for (size_t k = 0; k < kWindow; ++k) {
    const size_t i = kSteps - kWindow + k;
    EXPECT_EQ(lines[k], L"CheckForMemoryLeaks(): Leaked object " + PointerText(at(i)) + L" registered at window.cpp(" +
                            std::to_wstring(i) + L").\n");
  }
  for (size_t i = kSteps - kWindow; i < kSteps; ++i) UnregisterRecentFree(at(i), "window.cpp", 0);
}

// Every address of one region taken, the first ones released and taken again.
TEST_F(TrackerTest, AFullRegionTakesBackItsReleasedAddresses) {
  constexpr size_t kRegion = 4096;
  constexpr size_t kReleased = 300;
  for (size_t i = 0; i < kRegion; ++i) RegisterRecentAlloc(AsPointer(kBase + i), "full.cpp", 1);
  for (size_t i = 0; i < kReleased; ++i) UnregisterRecentFree(AsPointer(kBase + i), "full.cpp", 2);
  // These are now the newest registrations, so they belong at the end of the report even though
  // their addresses are the lowest.
  for (size_t i = 0; i < kReleased; ++i) RegisterRecentAlloc(AsPointer(kBase + i), "refill.cpp", static_cast<int>(i));
  ASSERT_EQ(CMemoryTracker_GetLiveCount(), kRegion);
  for (size_t i = 0; i < kRegion; ++i) ASSERT_EQ(CMemoryTracker_IsLive(AsPointer(kBase + i)), TRUE) << i;
  ConsoleCapture capture;
  CheckForMemoryLeaks();
  const std::vector<std::wstring> lines = capture.Texts(WEXO_CONSOLE_ERROR);
  ASSERT_EQ(lines.size(), kRegion + 1);
  // Offsets 0 to 299 were released, so offset 300 is the oldest entry left.
  EXPECT_EQ(lines[0], L"CheckForMemoryLeaks(): Leaked object " + PointerText(AsPointer(kBase + kReleased)) +
                          L" registered at full.cpp(1).\n");
  EXPECT_EQ(lines[kRegion - 1], L"CheckForMemoryLeaks(): Leaked object " +
                                    PointerText(AsPointer(kBase + kReleased - 1)) + L" registered at refill.cpp(" +
                                    std::to_wstring(kReleased - 1) + L").\n");
  // The file given on release need not match the one given on registration.
  for (size_t i = 0; i < kRegion; ++i) UnregisterRecentFree(AsPointer(kBase + i), "any.cpp", 3);
}

TEST_F(TrackerTest, AddressesAtTheEndsOfTheAddressSpace) {
  const void* const lowest = AsPointer(1);
  const void* const highest = AsPointer(~uintptr_t{0});
  // The highest address goes first, so a report sorted by address would come out the wrong way
  // round.
  RegisterRecentAlloc(highest, "ends.cpp", 1);
  RegisterGlobalAlloc(lowest, "ends.cpp", 2);
  EXPECT_EQ(CMemoryTracker_IsLive(lowest), TRUE);
  EXPECT_EQ(CMemoryTracker_IsLive(highest), TRUE);
  EXPECT_EQ(CMemoryTracker_IsLive(nullptr), FALSE);  // never registered, whatever lies near it
  ConsoleCapture capture;
  CheckForMemoryLeaks();
  const std::vector<std::wstring> lines = capture.Texts(WEXO_CONSOLE_ERROR);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            L"CheckForMemoryLeaks(): Leaked object " + PointerText(highest) + L" registered at ends.cpp(1).\n");
  EXPECT_EQ(lines[1], L"CheckForMemoryLeaks(): Leaked global block " + PointerText(lowest) +
                          L" registered at ends.cpp(2).\n");
  UnregisterRecentFree(highest, "ends.cpp", 3);
  UnregisterGlobalFree(lowest, "ends.cpp", 4);
}

// A second registration is the newer one: the report places it where it was made.
TEST_F(TrackerTest, RegisteringAgainMovesTheRegistrationToTheEndOfTheReport) {
  RegisterRecentAlloc(&_a, "a.cpp", 1);
  RegisterRecentAlloc(&_b, "b.cpp", 2);
  RegisterRecentAlloc(&_c, "c.cpp", 3);
  ConsoleCapture capture;
  RegisterGlobalAlloc(&_a, "again.cpp", 4);  // of the other kind, too
  CheckForMemoryLeaks();
  // The total is 3, not 4, and _a has moved from first place to last.
  const std::vector<std::wstring> expected = {
      L"RegisterGlobalAlloc(): Pointer " + PointerText(&_a) + L" is already registered (again.cpp(4)).\n",
      L"CheckForMemoryLeaks(): Leaked object " + PointerText(&_b) + L" registered at b.cpp(2).\n",
      L"CheckForMemoryLeaks(): Leaked object " + PointerText(&_c) + L" registered at c.cpp(3).\n",
      L"CheckForMemoryLeaks(): Leaked global block " + PointerText(&_a) + L" registered at again.cpp(4).\n",
      L"CheckForMemoryLeaks(): 3 memory leak(s) detected.\n"};
  EXPECT_EQ(capture.Texts(), expected);
  capture.Clear();
  UnregisterRecentFree(&_a, "a.cpp", 5);  // it is a global block now
  EXPECT_TRUE(capture.Contains(L"UnregisterRecentFree(): Pointer " + PointerText(&_a) + L" was never registered"));
  UnregisterGlobalFree(&_a, "a.cpp", 6);
  UnregisterRecentFree(&_b, "b.cpp", 7);
  UnregisterRecentFree(&_c, "c.cpp", 8);
}

TEST_F(TrackerTest, UnknownFileIsReportedAsSuch) {
  RegisterRecentAlloc(&_a, nullptr, 12);
  ConsoleCapture capture;
  CheckForMemoryLeaks();
  EXPECT_TRUE(capture.Contains(L"Leaked object " + PointerText(&_a) + L" registered at (unknown)(12).\n"));
  UnregisterRecentFree(&_a, nullptr, 13);
}

// A file name in a buffer that is later filled with another name: each
// registration keeps the name the buffer held when it was made, also when
// the same buffer and line come again.
char gWritableName[32];

struct NameBufferCase {
  const char* name;
  // An empty function makes the test use an array on its own stack, which a function could not
  // hand out because it would be gone on return.
  std::function<char*()> buffer;
};

const NameBufferCase kNameBufferCases[] = {
    {"Stack", nullptr},
    {"Heap",
     [] {
       // The static pointer keeps the block until the program exits, so it outlasts the
       // registrations made with it.
       static std::unique_ptr<char[]> block(new char[32]);
       return block.get();
     }},
    {"WritableData", [] { return gWritableName; }},
};

void PrintTo(const NameBufferCase& c, std::ostream* out) { *out << c.name; }

class TrackerNameBufferTest : public TrackerTest, public ::testing::WithParamInterface<NameBufferCase> {};

TEST_P(TrackerNameBufferTest, RefilledBufferNamesEachRegistrationRight) {
  char stackName[32];
  char* name = GetParam().buffer ? GetParam().buffer() : stackName;
  int objects[4] = {};
  // Covers the same name twice in a row and a name that comes back after another one.
  const char* const texts[] = {"first.cpp", "second.cpp", "second.cpp", "first.cpp"};
  for (int i = 0; i < 4; ++i) {
    std::strcpy(name, texts[i]);
    // Buffer and line are the same each time, so just the text tells the sites apart; comparing
    // pointer and line would merge them.
    RegisterRecentAlloc(&objects[i], name, 7);
  }
  // Overwritten before the report, so an entry that kept the pointer instead of the name would
  // show third.cpp.
  std::strcpy(name, "third.cpp");
  ConsoleCapture capture;
  CheckForMemoryLeaks();
  std::vector<std::wstring> expected;
  for (int i = 0; i < 4; ++i) {
    expected.push_back(L"CheckForMemoryLeaks(): Leaked object " + PointerText(&objects[i]) + L" registered at " +
                       std::wstring(texts[i], texts[i] + std::strlen(texts[i])) + L"(7).\n");
  }
  expected.push_back(L"CheckForMemoryLeaks(): 4 memory leak(s) detected.\n");
  EXPECT_EQ(capture.Texts(), expected);
  for (int& object : objects) UnregisterRecentFree(&object, name, 8);
}

INSTANTIATE_TEST_SUITE_P(Buffers, TrackerNameBufferTest, ::testing::ValuesIn(kNameBufferCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
