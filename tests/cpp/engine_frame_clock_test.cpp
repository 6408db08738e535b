// The frame clock: an update at most once per 0.5 ms, with no time lost.
#include <gtest/gtest.h>

#include "core/frame_clock.h"

namespace orvalume::core {
namespace {

TEST(FrameClock, UpdatesOnlyAfterHalfAMillisecondAndKeepsTheSkippedTime) {
    FrameClock clock(10.0);
    EXPECT_FALSE(clock.advance(10.0003));  // 0.3 ms: paint without an update
    EXPECT_FALSE(clock.advance(10.00045));  // still within 0.5 ms of the last update
    const auto dt = clock.advance(10.016);
    ASSERT_TRUE(dt);
    EXPECT_DOUBLE_EQ(*dt, 10.016 - 10.0);  // the whole time since the last update
    EXPECT_FALSE(clock.advance(10.0162));  // a second window painting right after
    const auto next = clock.advance(10.032);
    ASSERT_TRUE(next);
    EXPECT_NEAR(*next, 0.016, 1e-12);
}

}  // namespace
}  // namespace orvalume::core
