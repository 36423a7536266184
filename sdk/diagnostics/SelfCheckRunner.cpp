/*
 * Waits for the start-up to settle, then gathers the state of the SDK's globals into one
 * SelfCheckInputs and hands it to RunSelfCheck. AfterSceneLoad creates the runner's object and a
 * Progress; Update polls until a settings outcome exists or the deadline passes, and Finish takes
 * the snapshot, stores the rows and logs them. The Progress is shared by the runner, the item
 * posted to the dispatcher and the debugger's line provider, so it stays alive for whichever of
 * them lasts longest.
 */
#include "sdk/diagnostics/SelfCheckRunner.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/mediation/AdDisplaySource.h"
#include "sdk/ads/AdUnits.h"
#include "sdk/core/AppSettingsOutcome.h"
#include "sdk/core/BuildSettings.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/HalcyraSettings.h"
#include "sdk/core/Keys.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/SingularAdDataSender.h"
#include "sdk/core/VendorSdks.h"
#include "sdk/diagnostics/SelfCheckTable.h"
#include "sdk/privacy/HalcyraPrivacy.h"

namespace Brisko {

// Held by shared_ptr because the callbacks may still use it after the runner's object is gone.
// startFrame and startTime are the zero points for the frames and seconds in the inputs.
struct SelfCheckRunner::Progress {
    long long startFrame = 0;
    double startTime = 0;
    bool posted = false;
    // Empty until the dispatcher has run the posted item.
    std::optional<long long> ranFrame;
    // Set once the rows are final: it stops Update and switches the debugger from the waiting line
    // to the table.
    bool done = false;
    std::vector<SelfCheckRow> rows;
};

namespace {

using platform::mediation::DiagnosticsLine;
using platform::mediation::DiagnosticsState;

// Empty between AfterSceneLoad and Finish, which is how LoggedRows knows that the table is still
// to come.
std::shared_ptr<SelfCheckRunner::Progress>& Logged() {
    static std::shared_ptr<SelfCheckRunner::Progress> progress;
    return progress;
}

ConsentInput ReadConsent(platform::android::AndroidBridge& bridge, std::string_view key) {
    platform::android::PreferenceLookup lookup = bridge.FindDefaultSharedPreference(key);
    return {std::move(lookup.value), std::move(lookup.error)};
}

SelfCheckInputs Snapshot(const SelfCheckRunner::Progress& progress) {
    SelfCheckInputs in;
    in.maxKey = Keys::HALCYRA_MAX_KEY;
    in.singularApiKey = Keys::HALCYRA_SINGULAR_API_KEY;
    in.singularSecretKey = Keys::HALCYRA_SINGULAR_SECRET_KEY;

    in.hasAdSettings = CurrentAdSettings() != nullptr;
    in.interstitialAdUnitId = InterstitialAdUnitId();
    in.rewardedAdUnitId = RewardedAdUnitId();
    in.bannerAdUnitId = BannerAdUnitId();

    in.settingsOutcome = AppSettingsOutcomes::Latest();
    in.waitedSeconds = engine::Time::RealtimeSinceStartupAsDouble() - progress.startTime;

    // Without a bridge both consent inputs keep their defaults, which look the same as values that
    // are not stored; only hasAndroidBridge tells the two cases apart.
    auto bridge = Vendors::Android();
    in.hasAndroidBridge = bridge != nullptr;
    if (bridge) {
        in.gdprApplies = ReadConsent(*bridge, Privacy::GDPR_APPLIES_KEY);
        in.tcString = ReadConsent(*bridge, Privacy::TC_STRING_KEY);
    }

    auto mediation = Vendors::Mediation();
    in.hasMediation = mediation != nullptr;
    in.hasAttribution = Vendors::Attribution() != nullptr;
    // Without mediation the counts stay 0, so they mean something only together with hasMediation.
    if (mediation)
        in.revenueHandlers = {mediation->interstitial.revenuePaid.Count(&SingularAdDataSender::SendAdData),
                              mediation->rewarded.revenuePaid.Count(&SingularAdDataSender::SendAdData),
                              mediation->banner.revenuePaid.Count(&SingularAdDataSender::SendAdData)};

    const long long now = engine::Time::FrameCount();
    in.dispatcher.posted = progress.posted;
    // Posted in frame 100 and run in frame 101 gives 1, within DISPATCHER_FRAME_LIMIT. If the item
    // has not run, ranAfter stays empty and framesWaited tells how long it has been due.
    if (progress.ranFrame) in.dispatcher.ranAfter = *progress.ranFrame - progress.startFrame;
    in.dispatcher.framesWaited = now - progress.startFrame;
    return in;
}

void Log(const SelfCheckTableLine& line) {
    switch (line.state) {
        case SelfCheckState::Ok:
            HalcyraLogger::Info(line.text);
            return;
        case SelfCheckState::Warn:
            HalcyraLogger::Warn(line.text);
            return;
        case SelfCheckState::Fail:
            break;
    }
    // Reached by Fail and by a value outside the enum, so an unknown state is logged as an error
    // rather than lost.
    HalcyraLogger::Error(line.text);
}

// What the debugger shows: the logged table, or how long it has waited for it.
std::vector<DiagnosticsLine> ScreenLines(const std::shared_ptr<SelfCheckRunner::Progress>& progress) {
    if (progress->done) return FormatSelfCheckScreen(progress->rows);
    // The cast drops the fraction: 7.9 s is shown as 7.
    const auto waited =
        static_cast<long long>(engine::Time::RealtimeSinceStartupAsDouble() - progress->startTime);
    return {{DiagnosticsState::Heading, "Self-check: waiting for the settings fetch"},
            {DiagnosticsState::Pending,
             "the table comes when it ends (" + std::to_string(waited) + " s of at most " +
                 std::to_string(static_cast<long long>(SelfCheckRunner::DEADLINE_SECONDS)) + " s)"}};
}

}  // namespace

// The build setting decides alone when it is on; otherwise the settings asset does, and a missing
// asset counts as off.
bool SelfCheckRunner::TestModeOn() {
    constexpr bool BUILD_TEST_MODE = BRISKO_BUILD_HALCYRA_TEST_MODE != 0;
    if (BUILD_TEST_MODE) return true;
    auto settings = HalcyraSettings::Instance();
    return settings && settings->isTestMode;
}

void SelfCheckRunner::AfterSceneLoad() {
    // Comes before the test-mode check, so rows of an earlier launch go even when this one runs no
    // check.
    Logged().reset();
    if (!TestModeOn()) return;
    engine::GameObject* go = engine::GameObject::Create(std::string(OBJECT_NAME));
    if (!go) return;
    engine::DontDestroyOnLoad(go);
    auto* runner = go->AddComponent<SelfCheckRunner>();
    auto progress = std::make_shared<Progress>();
    runner->progress_ = progress;
    // An outcome from an earlier launch in this process says nothing about this one.
    AppSettingsOutcomes::Clear();
    progress->startFrame = engine::Time::FrameCount();
    progress->startTime = engine::Time::RealtimeSinceStartupAsDouble();
    progress->posted = MainThreadDispatcher::Post([progress] {
        // Keeps the frame of the first run only.
        if (!progress->ranFrame) progress->ranFrame = engine::Time::FrameCount();
    });
    // Null without mediation and also when the mediation is no AdDisplaySource; the table then
    // goes to the log only.
    auto display = std::dynamic_pointer_cast<platform::mediation::AdDisplaySource>(Vendors::Mediation());
    if (display) display->SetDiagnosticsLinesProvider([progress] { return ScreenLines(progress); });
}

std::vector<SelfCheckRow> SelfCheckRunner::LoggedRows() {
    return Logged() ? Logged()->rows : std::vector<SelfCheckRow>{};
}

void SelfCheckRunner::Update() {
    if (!progress_ || progress_->done) return;
    const double waited = engine::Time::RealtimeSinceStartupAsDouble() - progress_->startTime;
    // Only the presence of an outcome counts here; what it says is judged later, in RunSelfCheck.
    if (AppSettingsOutcomes::Latest() || waited >= DEADLINE_SECONDS) Finish();
}

void SelfCheckRunner::Finish() {
    // The rows must be in place before done is set, since ScreenLines reads them as soon as it is.
    // Update stops at done, so this runs once per Progress.
    progress_->rows = RunSelfCheck(Snapshot(*progress_));
    progress_->done = true;
    Logged() = progress_;
    for (const SelfCheckTableLine& line : FormatSelfCheckTable(progress_->rows))
        Log(line);
}

}  // namespace Brisko
