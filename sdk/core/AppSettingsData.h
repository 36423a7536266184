// The settings server's answer: {"data": {ten text members}}.
#pragma once

#include <optional>
#include <string>

namespace Brisko {

struct AppSettingsData {
    struct Data {
        std::string maxISAdUI;
        std::string maxRVAdUI;
        std::string maxBNAdUI;
        std::string apsAppId;
        std::string apsISId;
        std::string apsRVId;
        std::string apsBNId;
        std::string playOnKey;
        std::string storeId;
        std::string advertyKey;

        bool operator==(const Data&) const = default;
    };

    // Absent when the answer has no (or a null) "data" member.
    std::optional<Data> data;
};

}  // namespace Brisko
