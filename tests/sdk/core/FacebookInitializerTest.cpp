// The social SDK's start: every way it can end, and that none stops the caller.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/social/standin/SocialRecorder.h"
#include "sdk/core/FacebookInitializer.h"
#include "sdk/core/VendorSdks.h"
#include "tests/sdk/support/SettingsScope.h"

namespace {

using platform::social::InitOutcome;

// Sets the recorder's state before Initialize sees it: whether it already counts as initialized,
// and how an init call will end.
std::shared_ptr<platform::social::SocialRecorder> MakeSocial(InitOutcome outcome,
                                                             bool alreadyInitialized = false) {
    platform::social::SocialSettings settings;
    settings.initOutcome = outcome;
    settings.initiallyInitialized = alreadyInitialized;
    return std::make_shared<platform::social::SocialRecorder>(settings);
}

// One row of the outcome table. Warnings are compared by their full text and order, errors only by
// number.
struct SocialCase {
    const char* name;
    bool alreadyInitialized;
    InitOutcome outcome;
    std::vector<std::string> calls;
    std::vector<std::string> warnings;
    std::size_t errors;
};

// The scope sets the level to Warning, so the expected warnings get through while the level holds
// back info lines. Vendors are held globally, so TearDown replaces them with an empty set and the
// next test does not meet this recorder.
class SocialStart : public ::testing::TestWithParam<SocialCase> {
protected:
    void TearDown() override { Brisko::Vendors::Install({}); }
    sdk_test::SettingsScope scope_{Brisko::LogLevel::Warning};
    engine::Log::Capture capture_;
};

TEST_P(SocialStart, EndsAsExpected) {
    const SocialCase& c = GetParam();
    auto social = MakeSocial(c.outcome, c.alreadyInitialized);
    // The social SDK is the third vendor; the other two stay null, as this start is run without
    // them.
    Brisko::Vendors::Install({nullptr, nullptr, social});

    EXPECT_NO_THROW(Brisko::FacebookInitializer::Initialize());

    // Only the kind of each record is kept, so the comparison covers which calls were made and in
    // what order, not their fields.
    std::vector<std::string> calls;
    for (const auto& r : social->Log().Records())
        calls.push_back(r.kind);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(capture_.Messages(engine::LogType::Warning), c.warnings);
    EXPECT_EQ(capture_.Messages(engine::LogType::Error).size(), c.errors);
}

// activateApp follows only a start that ends initialized. A failed init gives one warning, a
// throwing one gives a warning with different text plus one error, and one that is still running
// gives neither.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SocialStart,
    ::testing::Values(
        SocialCase{"AlreadyInitializedOnlyActivates", true, InitOutcome::Succeeds, {"activateApp"}, {}, 0},
        SocialCase{"InitThenActivate", false, InitOutcome::Succeeds, {"init", "activateApp"}, {}, 0},
        SocialCase{"InitEndsUninitialized",
                   false,
                   InitOutcome::Fails,
                   {"init"},
                   {"[HALCYRA][WARN] Failed to Initialize the Facebook SDK"},
                   0},
        SocialCase{"InitThrows",
                   false,
                   InitOutcome::Throws,
                   {"init"},
                   {"[HALCYRA][WARN] Failed to initialize Facebook SDK"},
                   1},
        SocialCase{"InitStillRunning", false, InitOutcome::Waits, {"init"}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With Waits, Initialize returns while the init is pending. CompleteInit(true) then ends it, and
// the second record shows that the activation comes from the completion, not from Initialize
// itself.
TEST(SocialStartLater, CompletionThatComesLaterActivatesTheApp) {
    auto social = MakeSocial(InitOutcome::Waits);
    Brisko::Vendors::Install({nullptr, nullptr, social});
    Brisko::FacebookInitializer::Initialize();
    ASSERT_TRUE(social->CompleteInit(true));
    ASSERT_EQ(social->Log().Records().size(), 2u);
    EXPECT_EQ(social->Log().Records()[1].kind, "activateApp");
    Brisko::Vendors::Install({});
}

}  // namespace
