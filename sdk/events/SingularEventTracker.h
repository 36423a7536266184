// Stage progress and custom events as named events of the attribution SDK. Becomes initialized once
// the SDK's start-up has ended; calls before that are dropped with a log line, except the "Stage10",
// "Stage20" and "Stage30" milestones, which always go out.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/events/IEventTracker.h"

namespace Brisko {

class SingularEventTracker final : public IEventTracker {
public:
    SingularEventTracker() = default;
    // Leaves no handler behind on OnHalcyraInitialized.
    ~SingularEventTracker() override;
    SingularEventTracker(const SingularEventTracker&) = delete;
    SingularEventTracker& operator=(const SingularEventTracker&) = delete;

    bool IsInitialized() const override { return _isInitialized; }
    void Initialize() override;
    void TryStage(int stageNum, std::string_view stageName = "Stage") override;
    void ClearStage(int stageNum, std::string_view stageName = "Stage") override;
    [[deprecated("Use LogEvent() instead")]] void LogCustomEvent(
        std::string_view eventName, std::optional<CustomEventParameters> parameters = std::nullopt) override;
    void LogEvent(std::string_view eventName,
                  std::optional<EventParameters> parameters = std::nullopt) override;

private:
    bool _isInitialized = false;
    std::vector<std::uint64_t> _startupHandlers;
};

}  // namespace Brisko
