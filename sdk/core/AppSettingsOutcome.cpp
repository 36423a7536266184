/*
 * Keeps a single fetch outcome in memory, which each report overwrites and Latest hands out as a
 * copy, so callers never hold a reference into it.
 */
#include "sdk/core/AppSettingsOutcome.h"

#include <utility>

namespace Brisko {
namespace {

std::optional<AppSettingsOutcome>& Stored() {
    static std::optional<AppSettingsOutcome> latest;
    return latest;
}

}  // namespace

void AppSettingsOutcomes::Report(AppSettingsOutcome outcome) {
    Stored() = std::move(outcome);
}

std::optional<AppSettingsOutcome> AppSettingsOutcomes::Latest() {
    return Stored();
}

void AppSettingsOutcomes::Clear() {
    Stored().reset();
}

}  // namespace Brisko
