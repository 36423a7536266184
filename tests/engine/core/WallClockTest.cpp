#include <gtest/gtest.h>

#include <memory>

#include "engine/core/WallClock.h"

using namespace engine;

namespace {

TEST(WallClockTest, TicksCountFromYearOneAndTheClockCanBeReplaced) {
    EXPECT_EQ(WallClock::FromUnixSeconds(0), 621'355'968'000'000'000LL);
    EXPECT_EQ(WallClock::FromUnixSeconds(1, 3600), 621'355'968'000'000'000LL + 3601LL * 10'000'000);

    auto manual = std::make_shared<ManualWallClock>(WallClock::FromUnixSeconds(1000));
    WallClock::Install(manual);
    EXPECT_EQ(WallClock::Now(), WallClock::FromUnixSeconds(1000));
    manual->AdvanceSeconds(-3600);  // the clock set back an hour
    EXPECT_EQ(WallClock::Now(), WallClock::FromUnixSeconds(1000 - 3600));
    WallClock::Install(nullptr);
    // The system clock is local time: within a day of UTC, and after 2020.
    std::int64_t now = WallClock::Now();
    EXPECT_GT(now, WallClock::FromUnixSeconds(1'577'836'800));
}

}  // namespace
