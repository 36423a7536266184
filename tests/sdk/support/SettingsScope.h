// Installs a settings object for one test and forgets it afterwards, so tests do not leak state.
#pragma once

#include <memory>

#include "sdk/ads/AdSettings.h"
#include "sdk/core/HalcyraSettings.h"

namespace sdk_test {

class SettingsScope {
public:
    explicit SettingsScope(Brisko::LogLevel level = Brisko::LogLevel::Debug)
        : settings(std::make_shared<Brisko::HalcyraSettings>()) {
        settings->logLevel = level;
        settings->adSettings = std::make_shared<Brisko::AdSettings>();
        Brisko::HalcyraSettings::SetInstance(settings);
    }
    ~SettingsScope() { Brisko::HalcyraSettings::SetInstance(nullptr); }
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

    std::shared_ptr<Brisko::HalcyraSettings> settings;
};

}  // namespace sdk_test
