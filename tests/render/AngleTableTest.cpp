// The angle tables must give exactly what the running-sum loops give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/AngleTable.h"

namespace {

using OpenGL::kPi;
using OpenGL::kTwoPi;

// Compares the stored bytes, so +0.0 and -0.0 count as different, which == would accept as equal.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct StepCase {
  const char* name;
  double step;
  size_t turns;  // passes of "θ from 0 while θ < 2π"
};

class AngleTableSteps : public testing::TestWithParam<StepCase> {};

TEST_P(AngleTableSteps, MatchesTheRunningSumLoopBitForBit) {
  const double step = GetParam().step;
  const OpenGL::AngleTable& table = OpenGL::GetAngleTable(step);
  EXPECT_EQ(GetParam().turns, table.turns);

  // theta is summed up step by step and not computed as k * step, because the rounding of the sum
  // decides how many passes fit: kPi / 30 gives 61 of them, not 60.
  size_t k = 0;
  double theta = 0;
  for (; theta < kTwoPi; theta += step, ++k) {
    ASSERT_LT(k, table.turns);
    EXPECT_TRUE(SameBits(std::cos(theta), table.turnCos[k])) << k;
    EXPECT_TRUE(SameBits(std::sin(theta), table.turnSin[k])) << k;
    EXPECT_TRUE(SameBits(std::cos(theta + step / 2), table.halfCos[k])) << k;
    // The end of a step is looked up as the next entry, so turnSin needs one entry more than
    // table.turns.
    EXPECT_TRUE(SameBits(std::sin(theta + step), table.turnSin[k + 1])) << k;
  }
  EXPECT_EQ(k, table.turns);

  // Falling from 2π rounds differently from rising to it, so this direction has its own tables and
  // its own count.
  k = 0;
  for (theta = kTwoPi; theta > 0; theta -= step, ++k) {
    ASSERT_LT(k, table.fallCos.size());
    EXPECT_TRUE(SameBits(std::cos(theta), table.fallCos[k])) << k;
    EXPECT_TRUE(SameBits(std::sin(theta), table.fallSin[k])) << k;
  }
  EXPECT_EQ(k, table.fallCos.size());

  k = 0;
  for (double phi = 0; phi < kPi; phi += step, ++k) {
    ASSERT_LT(k, table.bands);
    EXPECT_TRUE(SameBits(std::sin(phi), table.bandSin[k])) << k;
    EXPECT_TRUE(SameBits(std::cos(phi + step), table.bandCos[k + 1])) << k;
  }
  EXPECT_EQ(k, table.bands);
}

INSTANTIATE_TEST_SUITE_P(StepsInUse, AngleTableSteps,
                         testing::Values(StepCase{"SceneSolids", kPi / 30, 61}, StepCase{"MarkerBody", kPi / 10, 20},
                                         StepCase{"MarkerShade", kPi / 20, 40},
                                         StepCase{"AxisArrows", 2 * kPi / 180, 181}),
                         [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST(AngleTable, SceneStepMakesThirtyBandsAndASixtyFirstTopCapVertex) {
  const OpenGL::AngleTable& table = OpenGL::GetAngleTable(kPi / 30);
  EXPECT_EQ(30u, table.bands);
  EXPECT_EQ(61u, table.fallCos.size());
}

TEST(AngleTable, UnusableStepsGiveEmptyTablesInsteadOfEndlessLoops) {
  // A step of 0 never advances, -0.1 moves away from the loop's end, and 1e-9 would need about 6.3
  // billion entries for one turn.
  for (double step : {0.0, -0.1, std::nan(""), 1e-9}) {
    const OpenGL::AngleTable& table = OpenGL::GetAngleTable(step);
    EXPECT_EQ(0u, table.turns) << step;
    EXPECT_EQ(0u, table.bands) << step;
    EXPECT_TRUE(table.fallCos.empty()) << step;
  }
}

// The expected count comes from the same running sum, as rounding can make it n or n + 1.
TEST(AngleTable, ManyDistinctStepsStillAnswerCorrectTables) {
  for (int n = 3; n < 60; ++n) {
    const double step = kTwoPi / n;
    size_t expected = 0;
    for (double theta = 0; theta < kTwoPi; theta += step) ++expected;
    EXPECT_EQ(expected, OpenGL::GetAngleTable(step).turns) << n;
  }
}

}  // namespace
