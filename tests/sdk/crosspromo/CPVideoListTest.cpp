// The promotion list's data: the bundle id read from a store link, and the JSON resource with its
// errors (each naming where in the file it is).
#include "sdk/crosspromo/CPVideoList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/video/VideoClip.h"
#include "tests/sdk/support/SettingsScope.h"
#include "tests/sdk/support/TempDir.h"

namespace {

using Brisko::CPVideoList;
using Brisko::VideoAndUrl;

// A link paired with the id expected from it. nullopt means the link has no id marker at all,
// while an empty string means the marker is there with nothing after it, so the two results must
// stay distinct.
struct IdCase {
    const char* androidUrl;
    std::optional<std::string> bundleID;
};

class BundleId : public ::testing::TestWithParam<IdCase> {};

// Only androidUrl is filled in, so the last check also pins that url() gives the Android link in
// the build these tests run in.
TEST_P(BundleId, IsWhatFollowsTheFirstIdQuery) {
    VideoAndUrl entry;
    entry.androidUrl = GetParam().androidUrl;
    EXPECT_EQ(entry.bundleID(), GetParam().bundleID);
    EXPECT_EQ(entry.url(), entry.androidUrl);
}

INSTANTIATE_TEST_SUITE_P(
    Links, BundleId,
    ::testing::Values(IdCase{"https://play.google.com/store/apps/details?id=com.brisko.blockbay",
                             "com.brisko.blockbay"},
                      IdCase{"market://details?id=com.a.b&hl=en", "com.a.b&hl=en"},
                      IdCase{"https://x.example/?id=first?id=second", "first?id=second"},
                      IdCase{"https://x.example/app?lang=en&id=com.a.b", std::nullopt},
                      IdCase{"https://x.example/app", std::nullopt}, IdCase{"", std::nullopt},
                      IdCase{"https://x.example/?id=", ""}));

class VideoListFile : public ::testing::Test {
protected:
    // The content root is a static setting shared by the whole test program, so the old value is
    // saved before the temporary folder replaces it. The clip file holds plain text: the tests
    // look at its path and whether it exists, not at its video data.
    void SetUp() override {
        root_ = engine::Content::Root();
        engine::Content::SetRoot(dir_.Path().string());
        dir_.Write("video/promo.mp4", "not checked here");
    }
    // Puts the saved root back, or later tests would resolve their content paths in this test's
    // folder.
    void TearDown() override { engine::Content::SetRoot(root_); }

    sdk_test::SettingsScope scope_{Brisko::LogLevel::Info};
    sdk_test::TempDir dir_;
    engine::Log::Capture log_;
    std::string root_;
};

// The first entry sets each member the checks read. The second has only a name, so it shows the
// defaults: weight 1 and no clip. Both 2.5 and 1 are exact in a float, which is why plain equality
// works.
TEST_F(VideoListFile, ReadsEveryMemberAndFindsTheClipUnderTheContentFolder) {
    std::string error;
    auto list = CPVideoList::Parse(R"({"list": [
        {"name": "Block Bay", "videoClip": "video/promo.mp4", "weight": 2.5, "iosUrl": "https://i.example/1",
         "androidUrl": "market://details?id=com.brisko.blockbay"},
        {"name": "Bare"}]})",
                                   "VideoList", &error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->count(), 2u);
    const VideoAndUrl& first = (*list)[0];
    EXPECT_EQ(first.name, "Block Bay");
    ASSERT_TRUE(first.videoClip);
    EXPECT_EQ(first.videoClip->Path(), (dir_.Path() / "video/promo.mp4").string());
    EXPECT_EQ(first.weight, 2.5f);
    EXPECT_EQ(first.iosUrl, "https://i.example/1");
    EXPECT_EQ(first.androidUrl, "market://details?id=com.brisko.blockbay");
    EXPECT_EQ((*list)[1].weight, 1.0f) << "the default weight";
    EXPECT_FALSE((*list)[1].videoClip);
}

// A clip path of the right form whose file does not exist is no parse error: the list still comes
// back, the entry has no clip, and the problem goes to the log under the member's place in the
// JSON, index included.
TEST_F(VideoListFile, AClipWhoseFileIsMissingIsLeftEmptyWithAnErrorLine) {
    std::string error;
    auto list = CPVideoList::Parse(R"({"list": [{"name": "Gone", "videoClip": "video/gone.mp4"}]})",
                                   "VideoList", &error);
    ASSERT_TRUE(list) << error;
    EXPECT_FALSE((*list)[0].videoClip);
    EXPECT_TRUE(log_.Contains("[HALCYRA][ERROR] VideoList/list/0/videoClip: no such file 'video/gone.mp4'"));
}

// One refused document and its whole error text. The name becomes the end of the test's name, so
// it must be unique in the table and hold only letters, digits and underscores.
struct BadList {
    const char* name;
    const char* json;
    const char* error;
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second ::testing::Test base.
class BadVideoList : public VideoListFile, public ::testing::WithParamInterface<BadList> {};

TEST_P(BadVideoList, IsRefusedWholeWithWhereAndWhy) {
    std::string error;
    EXPECT_FALSE(CPVideoList::Parse(GetParam().json, "VideoList", &error));
    EXPECT_EQ(error, GetParam().error);
}

// WeightAsText puts an empty, valid entry first, so its error must name index 1. EndlessWeight is
// a valid JSON number, but 1e39 is above the largest float, about 3.4e38. In ClipOutsideContent
// the first ".." only undoes "video"; the second one leaves the content folder.
INSTANTIATE_TEST_SUITE_P(
    Files, BadVideoList,
    ::testing::Values(
        BadList{"NotJson", "{\"list\": [", "VideoList: not valid JSON"},
        BadList{"NotAnObject", "[]", "VideoList: expected an object with a \"list\""},
        BadList{"UnknownTopMember", R"({"items": []})", "VideoList/items: unknown member"},
        BadList{"ListNotAnArray", R"({"list": {}})", "VideoList/list: expected an array"},
        BadList{"EntryNotAnObject", R"({"list": [1]})", "VideoList/list/0: expected an object"},
        BadList{"NameNotText", R"({"list": [{"name": 5}]})", "VideoList/list/0/name: expected text"},
        BadList{"WeightAsText", R"({"list": [{}, {"weight": "3"}]})",
                "VideoList/list/1/weight: expected a number of 0 or more"},
        BadList{"NegativeWeight", R"({"list": [{"weight": -1}]})",
                "VideoList/list/0/weight: expected a number of 0 or more"},
        BadList{"EndlessWeight", R"({"list": [{"weight": 1e39}]})",
                "VideoList/list/0/weight: expected a number of 0 or more"},
        BadList{"UnknownMember", R"({"list": [{"url": "https://x"}]})",
                "VideoList/list/0/url: unknown member"},
        BadList{
            "AbsoluteClip", R"({"list": [{"videoClip": "/etc/passwd"}]})",
            "VideoList/list/0/videoClip: expected a file under the content folder (letters, digits, _ - . /; "
            "no \"..\")"},
        BadList{
            "ClipOutsideContent", R"({"list": [{"videoClip": "video/../../secret.mp4"}]})",
            "VideoList/list/0/videoClip: expected a file under the content folder (letters, digits, _ - . /; "
            "no \"..\")"}),
    [](const auto& info) { return std::string(info.param.name); });

// The failed load must not be remembered: after the file is rewritten, the same name has to give
// the new list. Only a good load is kept, and a further call returns the same pointer.
TEST_F(VideoListFile, ABrokenResourceIsAnErrorAndIsLookedAtAgainNextTime) {
    dir_.Write("resources/Promos.json", "{\"list\": 3}");
    EXPECT_FALSE(CPVideoList::LoadResource("Promos"));
    EXPECT_EQ(log_.Count("[HALCYRA][ERROR] " + (dir_.Path() / "resources/Promos.json").string() +
                         "/list: expected an array"),
              1);
    dir_.Write("resources/Promos.json", "{\"list\": [{\"name\": \"Fixed\"}]}");
    auto list = CPVideoList::LoadResource("Promos");
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[0].name, "Fixed");
    EXPECT_EQ(CPVideoList::LoadResource("Promos"), list) << "loaded once, then shared";
    // This name would lead back to the Promos.json that was just loaded, so the refusal comes from
    // the form of the name and not from a missing file.
    EXPECT_FALSE(CPVideoList::LoadResource("../resources/Promos"));
    // Loaded lists outlive the test in a shared store, so it is emptied here; otherwise a later
    // test asking for "Promos" would get this one.
    CPVideoList::ClearResources();
}

}  // namespace
