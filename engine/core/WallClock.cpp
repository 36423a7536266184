/*
 * Gives local time as ticks from a replaceable clock shared by the whole process, with a mutex
 * guarding the replacement.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<WallClock>& Installed() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}

}  // namespace

std::int64_t SystemWallClock::NowTicks() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is seconds east of UTC, so an offset of one hour adds 36,000,000,000 ticks.
    return unixTicks + static_cast<std::int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND + UNIX_EPOCH_TICKS;
}

std::int64_t WallClock::Now() {
    std::shared_ptr<WallClock> c;
    {
        std::lock_guard lock(ClockMutex());
        // The copy keeps the clock alive if Install replaces it meanwhile, and lets NowTicks run
        // outside the lock.
        c = Installed();
    }
    return c->NowTicks();
}

void WallClock::Install(std::shared_ptr<WallClock> clock) {
    std::lock_guard lock(ClockMutex());
    Installed() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

std::int64_t WallClock::FromUnixSeconds(double seconds, double utcOffsetSeconds) {
    // The epoch is added as an integer because a double that large cannot hold single ticks.
    return static_cast<std::int64_t>((seconds + utcOffsetSeconds) * TICKS_PER_SECOND) + UNIX_EPOCH_TICKS;
}

}  // namespace engine
