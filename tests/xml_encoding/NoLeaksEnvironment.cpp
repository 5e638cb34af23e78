// Every reader a test creates through the factory goes back through the
// tracker: the suite ends with as many live registrations as it began with.
#include <gtest/gtest.h>

#include "wexo/core.h"

namespace {

class NoLeaksEnvironment final : public ::testing::Environment {
public:
  void SetUp() override { liveAtStart_ = CMemoryTracker_GetLiveCount(); }
  void TearDown() override { EXPECT_EQ(CMemoryTracker_GetLiveCount(), liveAtStart_) << "readers left registered"; }

private:
  size_t liveAtStart_ = 0;
};

const auto* const kNoLeaks = ::testing::AddGlobalTestEnvironment(new NoLeaksEnvironment);

}  // namespace
