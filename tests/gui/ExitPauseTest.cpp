// The pause after the leak report: 6600 ms unless the environment asks for less.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/VistrelApplication.h"

namespace {

// Sets VISTREL_EXIT_PAUSE_MS to one value per case and checks the pause ExitPauseMilliseconds
// returns, where anything but a plain number below 6600 gives the full 6600.
struct PauseCase {
  const char* name;
  const char* value;  // null: unset
  unsigned expected;
};

class ExitPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(ExitPause, IsShortenedOnlyByAPlainSmallerNumber) {
  if (GetParam().value == nullptr) {
    // Unset and empty are separate cases, which is why null cannot be passed on as "".
    unsetenv("VISTREL_EXIT_PAUSE_MS");
  } else {
    setenv("VISTREL_EXIT_PAUSE_MS", GetParam().value, 1);
  }
  EXPECT_EQ(ExitPauseMilliseconds(), GetParam().expected);
  // Later tests in this process must not inherit the value.
  unsetenv("VISTREL_EXIT_PAUSE_MS");
}

// 6599 and 6600 sit on either side of the limit; "12ms" must not be read as 12, nor " 5" as 5.
INSTANTIATE_TEST_SUITE_P(Values, ExitPause,
                         ::testing::Values(PauseCase{"Unset", nullptr, 6600}, PauseCase{"Empty", "", 6600},
                                           PauseCase{"Zero", "0", 0}, PauseCase{"Shorter", "250", 250},
                                           PauseCase{"JustShorter", "6599", 6599}, PauseCase{"Full", "6600", 6600},
                                           PauseCase{"Overflowing", "99999999999999999999", 6600},
                                           PauseCase{"Negative", "-5", 6600}, PauseCase{"WithUnit", "12ms", 6600},
                                           PauseCase{"LeadingBlank", " 5", 6600}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

}  // namespace
