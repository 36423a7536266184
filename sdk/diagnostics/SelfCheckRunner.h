// Runs the self-check once per launch when test mode is on (the settings asset's isTestMode, or the
// build setting TRAILTOWN_HALCYRA_TEST_MODE): it starts after the first scene has loaded, posts an
// item to the main-thread dispatcher, and logs the table when the settings fetch has ended, or after
// DEADLINE_SECONDS of real time without one. So it is logged once, complete, and even when the start-up
// never gets that far. The mediation debugger shows a waiting line until then, and the table after.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "sdk/diagnostics/SelfCheck.h"

namespace Brisko {

class SelfCheckRunner final : public engine::Component {
public:
    static constexpr std::string_view OBJECT_NAME = "BriskoSelfCheck";
    // Longer than the HTTP client's 100 s time-out plus the start-up's delays.
    static constexpr double DEADLINE_SECONDS = 120;

    static bool TestModeOn();
    // The after-first-scene hook that RegisterSdk adds: nothing unless test mode is on.
    static void AfterSceneLoad();
    // The rows of the table logged in this launch; empty until it is.
    static std::vector<SelfCheckRow> LoggedRows();

    void Update() override;

    struct Progress;

private:
    void Finish();

    std::shared_ptr<Progress> progress_;
};

}  // namespace Brisko
