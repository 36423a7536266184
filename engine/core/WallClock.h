// Local wall-clock time as 100-ns ticks since 0001-01-01 00:00 (the stored time-stamp format).
// Injectable so tests can move the clock by hand.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class WallClock {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    virtual ~WallClock() = default;
    virtual std::int64_t NowTicks() const = 0;

    // The installed clock (the system's local time unless a test replaced it).
    static std::int64_t Now();
    // Installs a clock; null restores the system clock.
    static void Install(std::shared_ptr<WallClock> clock);
    static std::int64_t FromUnixSeconds(double seconds, double utcOffsetSeconds = 0);
};

class SystemWallClock final : public WallClock {
public:
    std::int64_t NowTicks() const override;
};

// Moves only when told to.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(std::int64_t ticks = WallClock::FromUnixSeconds(1'767'225'600))
        : ticks_(ticks) {}
    std::int64_t NowTicks() const override { return ticks_; }
    void Set(std::int64_t ticks) { ticks_ = ticks; }
    void AdvanceSeconds(double seconds) { ticks_ += static_cast<std::int64_t>(seconds * TICKS_PER_SECOND); }

private:
    std::int64_t ticks_;
};

}  // namespace engine
