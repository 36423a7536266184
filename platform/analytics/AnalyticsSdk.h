// The analytics SDK as the game's glue calls it: initialization (repeated requests are harmless), the
// tracking-authorization request with its four answers, and progression events with a status and a
// name. A real vendor SDK could sit behind it; AnalyticsRecorder is this project's. Main thread.
#pragma once

#include <functional>
#include <string_view>

namespace platform::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

const char* ProgressionStatusName(ProgressionStatus status);
const char* TrackingAuthorizationName(TrackingAuthorization answer);

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // The answer comes once, later or at once; it may come before this returns.
    virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) = 0;
    // Before initialization the event is dropped, as the vendor SDK does.
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
};

}  // namespace platform::analytics
