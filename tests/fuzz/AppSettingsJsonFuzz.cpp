// The settings server's answer, as NetworkHelper decodes it. Whatever the server sends, the decoder
// either reports an error or gives values that survive being written and read again.
#include <nlohmann/json.hpp>

#include <string>

#include "sdk/core/NetworkHelper.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

nlohmann::json ToJson(const Brisko::AppSettingsData::Data& d) {
    return {{"maxISAdUI", d.maxISAdUI},  {"maxRVAdUI", d.maxRVAdUI}, {"maxBNAdUI", d.maxBNAdUI},
            {"apsAppId", d.apsAppId},    {"apsISId", d.apsISId},     {"apsRVId", d.apsRVId},
            {"apsBNId", d.apsBNId},      {"playOnKey", d.playOnKey}, {"storeId", d.storeId},
            {"advertyKey", d.advertyKey}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Brisko::AppSettingsData result;
    std::string error;
    if (!Brisko::NetworkHelper::DeserializeJsonContent(fuzz::Text(data, size), result, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    if (!result.data) return 0;
    const std::string again = nlohmann::json{{"data", ToJson(*result.data)}}.dump();
    Brisko::AppSettingsData reread;
    std::string rereadError;
    FUZZ_CHECK(Brisko::NetworkHelper::DeserializeJsonContent(again, reread, rereadError));
    FUZZ_CHECK(reread.data && *reread.data == *result.data);
    return 0;
}
