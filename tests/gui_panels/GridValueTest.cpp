// The property grid's value word, read and written by the grid and by the panel
// through one codec: each layout round trips bit for bit, reading ignores the
// bits a layout does not use, and a vector block is taken over exactly once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wexo/grid_value.h"

namespace gv = wexo::grid_value;

namespace {

// Bits a 64-bit word may carry above the low 32 that a 32-bit layout must not read.
constexpr uintptr_t highGarbage = uintptr_t{0xDEADBEEF} << 32;

struct FloatCase {
  const char* label;
  uint32_t bits;
};

const FloatCase floatCases[] = {
    {"PlusZero", 0x00000000u},          {"MinusZero", 0x80000000u},        {"One", 0x3F800000u},
    {"SmallestDenormal", 0x00000001u},  {"LargestDenormal", 0x007FFFFFu},  {"Largest", 0x7F7FFFFFu},
    {"MinusInfinity", 0xFF800000u},     {"QuietNaNPayload", 0x7FC12345u},  {"SignallingNaN", 0x7F812345u},
    {"NegativeNaNPayload", 0xFFC00001u}, {"AllOnes", 0xFFFFFFFFu},
};

TEST(GridValueWord, FloatKeepsItsBitPatternInTheLow32Bits) {
  for (const FloatCase& c : floatCases) {
    SCOPED_TRACE(c.label);
    const LPARAM word = gv::FromFloat(gv::FloatOfBits(c.bits));
    EXPECT_EQ(static_cast<uintptr_t>(word), uintptr_t{c.bits}) << "high bits stay 0";
    EXPECT_EQ(gv::ToFloatBits(word), c.bits);
    EXPECT_EQ(gv::BitsOfFloat(gv::ToFloat(word)), c.bits);
    EXPECT_EQ(gv::ToFloatBits(static_cast<LPARAM>(highGarbage | c.bits)), c.bits);
  }
}

TEST(GridValueWord, ColourIsBlueGreenRedWithRedLowest) {
  struct ColourCase {
    unsigned r, g, b;
    uintptr_t word;
  };
  const ColourCase cases[] = {
      {0, 0, 0, 0x000000u}, {255, 255, 255, 0xFFFFFFu}, {1, 2, 3, 0x030201u}, {255, 0, 0, 0x0000FFu},
      {0, 0, 255, 0xFF0000u},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    const COLORREF colour = RGB(c.r, c.g, c.b);
    EXPECT_EQ(static_cast<uintptr_t>(gv::FromColor(colour)), c.word);
    EXPECT_EQ(gv::ToColor(gv::FromColor(colour)), colour);
    // The byte above blue and the high half are not part of the colour.
    EXPECT_EQ(gv::ToColor(static_cast<LPARAM>(highGarbage | 0xAB000000u | c.word)), colour);
  }
}

TEST(GridValueWord, TruthIsZeroOrOneAndAnyOtherWordReadsTrue) {
  EXPECT_EQ(gv::FromBool(false), 0);
  EXPECT_EQ(gv::FromBool(true), 1);
  const std::vector<std::pair<LPARAM, bool>> reads = {
      {0, false}, {1, true}, {2, true}, {0x100, true}, {-1, true}, {static_cast<LPARAM>(highGarbage), true}};
  for (const auto& [word, expected] : reads) EXPECT_EQ(gv::ToBool(word), expected) << "word " << word;
}

TEST(GridValueWord, TextIsThePointerItself) {
  const wchar_t* text = L"sample.bmp";
  EXPECT_EQ(gv::ToText(gv::FromText(text)), text);
  EXPECT_EQ(gv::FromText(nullptr), 0);
  EXPECT_EQ(gv::ToText(0), nullptr);
}

struct TrackerEvent {
  const void* p;
  bool registered;
  std::string file;
  int line;
};

class VectorBlock : public ::testing::Test {
protected:
  void SetUp() override {
    CMemoryTracker_SetObserver(
        [](const void* p, BOOL registered, const char* file, int line, void* context) {
          static_cast<std::vector<TrackerEvent>*>(context)->push_back(
              {p, registered != FALSE, file != nullptr ? file : "", line});
        },
        &events);
  }
  void TearDown() override { CMemoryTracker_SetObserver(nullptr, nullptr); }
  std::vector<TrackerEvent> events;
};

TEST_F(VectorBlock, IsTakenOverOnceWithTheCallersFileAndLine) {
  const float xyz[3] = {1.5f, -0.0f, gv::FloatOfBits(0x7FC00042u)};
  LPARAM word = gv::NewVectorBlock(xyz, "maker.cpp", 11);
  ASSERT_NE(word, 0);
  const void* block = reinterpret_cast<const void*>(word);
  EXPECT_TRUE(CMemoryTracker_IsLive(block));

  float received[3] = {0, 0, 0};
  EXPECT_TRUE(gv::TakeVectorBlock(word, received, "taker.cpp", 22));
  EXPECT_EQ(word, 0) << "the word no longer points at the freed block";
  EXPECT_FALSE(CMemoryTracker_IsLive(block));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gv::BitsOfFloat(received[i]), gv::BitsOfFloat(xyz[i])) << "component " << i;

  // A second taker (another descriptor of the same row, or the grid) finds nothing.
  EXPECT_FALSE(gv::TakeVectorBlock(word, received, "again.cpp", 33));

  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].registered);
  EXPECT_EQ(events[0].p, block);
  EXPECT_EQ(events[0].file, "maker.cpp");
  EXPECT_EQ(events[0].line, 11);
  EXPECT_FALSE(events[1].registered);
  EXPECT_EQ(events[1].p, block);
  EXPECT_EQ(events[1].file, "taker.cpp");
  EXPECT_EQ(events[1].line, 22);
}

TEST_F(VectorBlock, CanBeReleasedWithoutReadingIt) {
  const float xyz[3] = {1, 2, 3};
  LPARAM word = gv::NewVectorBlock(xyz, "maker.cpp", 1);
  ASSERT_NE(word, 0);
  const void* block = reinterpret_cast<const void*>(word);
  EXPECT_TRUE(gv::TakeVectorBlock(word, nullptr, "grid.cpp", 2));
  EXPECT_EQ(word, 0);
  EXPECT_FALSE(CMemoryTracker_IsLive(block));
}

}  // namespace
