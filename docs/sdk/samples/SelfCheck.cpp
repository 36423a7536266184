// A test build's integration gate: test mode on, the SDK logs its self-check table once the settings
// fetch has ended, and the game reads the same rows to print what to fix. This sample installs no HTTP
// client, so the settings server row fails, and packages no banner ad unit, so that row warns. Exits 0
// when the table was logged with exactly those two problems.
#include <cstdio>
#include <string>
#include <vector>

#include "SampleGame.h"
#include "sdk/diagnostics/SelfCheck.h"
#include "sdk/diagnostics/SelfCheckRunner.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sample_selfcheck DATA_DIR SHARED_PREFS.xml\n");
        return 2;
    }
    samples::SampleGame game;
    if (!game.Start({.dataDir = argv[1], .sharedPreferencesFile = argv[2], .testMode = true})) {
        std::printf("selfcheck: FAILED: the SDK did not start\n");
        return 1;
    }
    // sample: gate
    // Logged once per launch: when the settings fetch has ended, or after 120 s without one.
    if (!game.StepUntil([] { return !Brisko::SelfCheckRunner::LoggedRows().empty(); })) {
        std::printf("selfcheck: FAILED: no table (is test mode on?)\n");
        return 1;
    }
    int failing = 0;
    int warning = 0;
    for (const Brisko::SelfCheckRow& row : Brisko::SelfCheckRunner::LoggedRows()) {
        if (row.state == Brisko::SelfCheckState::Ok) continue;
        (row.state == Brisko::SelfCheckState::Fail ? failing : warning) += 1;
        const std::string state(Brisko::SelfCheckStateName(row.state));
        std::printf("selfcheck: %s %s: %s\n", state.c_str(), row.check.c_str(), row.fix.c_str());
    }
    // end sample: gate
    std::printf("selfcheck: %d FAIL, %d WARN\n", failing, warning);
    return failing == 1 && warning == 1 ? 0 : 1;
}
