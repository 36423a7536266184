// How the latest fetch of the remote app settings ended, for the integration self-check. Main thread
// (the fetch ends there).
#pragma once

#include <optional>
#include <string>

#include "sdk/core/Platform.h"

namespace Brisko {

enum class AppSettingsResult {
    Fetched,     // a 2xx answer with a data record, copied in
    BadAddress,  // the settings server's address is not a valid absolute URI
    Transport,   // no connection, DNS, TLS, a body over the size cap
    Timeout,     // the HTTP client's time-out
    Cancelled,
    HttpStatus,   // answered with a status that is not 2xx
    InvalidJson,  // the body is not the JSON record
    NoData,       // valid JSON without the data record
    Failed,       // anything else while the answer was handled
};

struct AppSettingsOutcome {
    AppSettingsResult result = AppSettingsResult::Failed;
    Platform platform = Platform::Android;
    long statusCode = 0;  // HttpStatus and Fetched
    std::string message;  // the failure's text as logged; never holds the address
    bool backupUsed() const { return result != AppSettingsResult::Fetched; }
};

class AppSettingsOutcomes {
public:
    static void Report(AppSettingsOutcome outcome);
    // The latest since the last Clear; none while no fetch has ended.
    static std::optional<AppSettingsOutcome> Latest();
    static void Clear();
};

}  // namespace Brisko
