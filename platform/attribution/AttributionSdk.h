// The attribution SDK as the publisher SDK calls it: a host component on the scene, initialization
// with an API key and a secret, ad-revenue records, named events with and without attributes, a
// custom user id and ad-network registration. A real vendor SDK could sit behind it;
// AttributionRecorder is this project's. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::attribution {

class AttributionHost;

struct AdRevenueRecord {
    std::string adPlatform;
    std::string currency;
    double revenue = 0;
    std::string adUnitId;
    std::string networkName;
    std::string placementName;
};

using AttributeValue = std::variant<bool, std::int64_t, double, std::string>;
using Attributes = std::vector<std::pair<std::string, AttributeValue>>;  // in the caller's order

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    // The shared host instance; null when there is none or its object has been destroyed.
    virtual AttributionHost* Host() const = 0;
    virtual void SetHost(AttributionHost* host) = 0;

    virtual void Initialize(std::string_view apiKey, std::string_view secret) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void RegisterAppForAdNetworkAttribution() = 0;
    virtual void AdRevenue(const AdRevenueRecord& record) = 0;
    virtual void Event(std::string_view name) = 0;
    virtual void Event(std::string_view name, const Attributes& attributes) = 0;
    virtual void SetCustomUserId(std::string_view userId) = 0;
};

}  // namespace platform::attribution
