// A whole start-up at Debug level with the event logs on disk: no build key in any log line or file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sdk/core/Keys.h"
#include "tests/sdk/support/SdkWorld.h"

namespace {

// The world is built at Debug level, so lines that a higher level would leave out are searched as
// well.
class KeysNeverWritten : public sdk_test::SdkWorld {
protected:
    KeysNeverWritten() : SdkWorld(Brisko::LogLevel::Debug) {}
};

// Looks for each key as a substring, so a key inside a longer line or a JSON field counts too.
bool HoldsAKey(const std::string& text) {
    for (std::string_view key : {Brisko::Keys::HALCYRA_MAX_KEY, Brisko::Keys::HALCYRA_SINGULAR_API_KEY,
                                 Brisko::Keys::HALCYRA_SINGULAR_SECRET_KEY})
        if (text.find(key) != std::string::npos) return true;
    return false;
}

TEST_F(KeysNeverWritten, NotInLogLinesNorEventLogFiles) {
    // Both back ends are replaced before Launch() and pointed at dir_, the folder searched below.
    attribution_ = std::make_shared<sdk_test::TimelineAttribution>(
        platform::attribution::AttributionSettings{dir_.Path()});
    social_ = std::make_shared<sdk_test::TimelineSocial>(
        platform::social::SocialSettings{.dataDirectory = dir_.Path()});
    Launch();
    Step(0.25f, 8);
    FireReadyFromBackgroundThread();
    Step(0.25f);
    ASSERT_TRUE(Brisko::Halcyra::isInitialized());
    Brisko::Halcyra::SetUserId("user-1");
    mediation_->FireRevenuePaid(platform::mediation::AdFormat::Rewarded,
                                mediation_->MakeAdInfo(platform::mediation::AdFormat::Rewarded, "rv"));
    // Shows that the keys really reached attribution in this run. Without it, the searches below
    // could pass merely because no key was ever used.
    ASSERT_TRUE(attribution_->recorder.CredentialsMatch(Brisko::Keys::HALCYRA_SINGULAR_API_KEY,
                                                        Brisko::Keys::HALCYRA_SINGULAR_SECRET_KEY));

    for (const std::string& line : capture_.Messages())
        EXPECT_FALSE(HoldsAKey(line)) << "a log line holds a build key";
    // Counts the files searched. If none were written, the loop would check nothing and the test
    // would still pass, so exactly two are required at the end.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
        if (entry.path().extension() != ".jsonl") continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // An empty file would pass the key search without proving anything.
        EXPECT_FALSE(text.str().empty());
        EXPECT_FALSE(HoldsAKey(text.str())) << entry.path().filename() << " holds a build key";
    }
    EXPECT_EQ(files, 2);
}

}  // namespace
