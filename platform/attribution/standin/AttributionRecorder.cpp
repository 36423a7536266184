/*
 * Turns each reporting call into one entry of log_, made of a kind, a name that only the two Event
 * overloads fill, and a list of fields. Initialize also keeps the credentials and raises the flag
 * that IsInitialized and CredentialsMatch read. The reporting calls do not test that flag, so what
 * is reported before Initialize is logged too.
 */
#include "platform/attribution/standin/AttributionRecorder.h"

namespace platform::attribution {
namespace {

// std::visit picks the alternative held, so each type AttributeValue can hold must convert to
// FieldValue or this stops compiling.
FieldValue ToField(const AttributeValue& value) {
    return std::visit([](const auto& v) { return FieldValue(v); }, value);
}

}  // namespace

AttributionRecorder::AttributionRecorder(AttributionSettings settings) {
    if (!settings.dataDirectory.empty()) log_.OpenFile(settings.dataDirectory / LOG_FILE_NAME);
}

AttributionHost* AttributionRecorder::Host() const {
    return host_.Get();
}

void AttributionRecorder::SetHost(AttributionHost* host) {
    host_ = host;
}

// A second call replaces the credentials and logs another entry; empty values still count as
// initialized.
void AttributionRecorder::Initialize(std::string_view apiKey, std::string_view secret) {
    apiKey_ = apiKey;
    secret_ = secret;
    initialized_ = true;
    log_.Append({"init", "", {{"hasApiKey", !apiKey.empty()}, {"hasSecret", !secret.empty()}}});
}

bool AttributionRecorder::IsInitialized() const {
    return initialized_;
}

// False before Initialize, even for two empty arguments, which would equal the still empty stored
// strings.
bool AttributionRecorder::CredentialsMatch(std::string_view apiKey, std::string_view secret) const {
    return initialized_ && apiKey_ == apiKey && secret_ == secret;
}

void AttributionRecorder::RegisterAppForAdNetworkAttribution() {
    log_.Append({"adNetworkRegistration", "", {}});
}

void AttributionRecorder::AdRevenue(const AdRevenueRecord& r) {
    log_.Append({"adRevenue",
                 "",
                 {{"adPlatform", r.adPlatform},
                  {"currency", r.currency},
                  {"revenue", r.revenue},
                  {"adUnitId", r.adUnitId},
                  {"networkName", r.networkName},
                  {"placementName", r.placementName}}});
}

void AttributionRecorder::Event(std::string_view name) {
    log_.Append({"event", std::string(name), {}});
}

void AttributionRecorder::Event(std::string_view name, const Attributes& attributes) {
    Fields fields;
    for (const auto& [key, value] : attributes)
        fields.emplace_back(key, ToField(value));
    log_.Append({"event", std::string(name), std::move(fields)});
}

void AttributionRecorder::SetCustomUserId(std::string_view userId) {
    log_.Append({"customUserId", "", {{"userId", std::string(userId)}}});
}

}  // namespace platform::attribution
