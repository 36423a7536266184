// The cross-promotion control on real trailers: the filtering and its warnings, the sort, the
// weighted pick, playing and stopping with the control and the application's focus, and the store
// link of the entry on screen.
#include "sdk/crosspromo/CPButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "platform/links/LinkOpener.h"
#include "platform/links/standin/RecordingLinkOpener.h"
#include "sdk/crosspromo/CPVideoList.h"
#include "tests/engine/video/ClipFiles.h"
#include "tests/sdk/support/SettingsScope.h"

namespace {

using Brisko::CPButton;
using Brisko::CPVideoList;
using Brisko::VideoAndUrl;

// SetUp installs this as the running application's bundle identifier. An entry whose link has the
// same id counts as an advertisement for the game itself.
const std::string THIS_GAME = "com.trailtown.game";
std::string StoreLink(const std::string& id) {
    return "https://play.google.com/store/apps/details?id=" + id;
}

// Gives each test three short clips on disk, an opener that records links instead of following
// them, and an empty scene. The list resource and the opener are shared by the whole process, so
// TearDown clears both.
class CrossPromo : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetBundleIdentifier(THIS_GAME);
        platform::links::InstallOpener(links_);
        // A loaded list stays in memory already filtered. Left over from an earlier test, it would
        // be used again without its warnings, or hide the fact that the resource is absent.
        CPVideoList::ClearResources();
        // A fixed seed gives the same draws in each run, so the tests on shares and on seeing both
        // entries cannot fail by chance.
        engine::Random::InitState(20240607);
        world_.BeginEmptyScene("Promo");
        for (int i = 0; i < 3; ++i) {
            std::string path = dir_.File("trailer" + std::to_string(i) + ".mp4");
            // Eight pictures at eight per second make a clip of one second, so the picture due
            // after t seconds is the whole part of 8 * t.
            video_test::WriteClip(path,
                                  {.width = 16, .height = 16, .framesPerSecond = 8, .frames = 8, .first = i});
            clips_.push_back(engine::VideoClip::FromFile(path));
        }
    }
    void TearDown() override {
        platform::links::InstallOpener(nullptr);
        CPVideoList::ClearResources();
    }

    // An entry with clip `clip` (-1: none).
    VideoAndUrl Entry(const std::string& name, int clip, float weight, const std::string& androidUrl) {
        VideoAndUrl e;
        e.name = name;
        e.videoClip = clip >= 0 ? clips_[static_cast<std::size_t>(clip)] : nullptr;
        e.weight = weight;
        e.androidUrl = androidUrl;
        return e;
    }
    // The control as a scene would hold it: a RawImage, its VideoPlayer and Button, and the CPButton.
    // Without a list it loads the resource.
    CPButton* Make(std::optional<std::vector<VideoAndUrl>> list) {
        engine::GameObject* go = engine::GameObject::Create("CrossPromo");
        // Kept inactive while it is put together, so that the control first wakes with its image,
        // player, button and list all in place. Activating it at the end does the filtering,
        // sorting and first draw, which is why tests can check the results right after Make()
        // without running a frame.
        go->SetActive(false);
        go->AddComponent<engine::ui::RawImage>();
        go->AddComponent<engine::VideoPlayer>();
        go->AddComponent<engine::ui::Button>();
        auto* control = go->AddComponent<CPButton>();
        // No list and an empty list are different: only without one does _videoList stay unset, so
        // that the control loads the resource.
        if (list) {
            control->_videoList = std::make_shared<CPVideoList>();
            control->_videoList->list = *list;
        }
        go->SetActive(true);
        return control;
    }
    void Run(double seconds) {
        // Adds one half before cutting to an int, so a product just under a whole number does not
        // lose a frame: 0.3 seconds gives 18.5 and so 18 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            world_.Step(1.0f / 60);
    }
    std::vector<std::string> HalcyraLines() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the line. Lines without this
        // prefix, such as the one for a refused link, have to be looked up in log_ directly.
        for (const std::string& m : log_.Messages())
            if (m.rfind("[HALCYRA]", 0) == 0) out.push_back(m);
        return out;
    }
    // The entry whose trailer the control's player has.
    const VideoAndUrl* OnScreen(CPButton* control) {
        auto* player = control->GetComponent<engine::VideoPlayer>();
        // Finds the entry by the address of its clip, so a test that uses this must give each
        // entry a different clip. The result points into the control's list and is null when no
        // entry matches.
        for (const VideoAndUrl& e : control->_videoList->list)
            if (e.videoClip == player->clip) return &e;
        return nullptr;
    }

    sdk_test::SettingsScope scope_{Brisko::LogLevel::Info};
    video_test::FfmpegInstalled ffmpeg_;
    // Declared before world_ and clips_, so it is destroyed after them, when nothing there uses
    // the clip files any longer.
    video_test::TempFolder dir_;
    engine::Log::Capture log_;
    engine::World world_;
    std::vector<std::shared_ptr<engine::VideoClip>> clips_;
    std::shared_ptr<platform::links::RecordingLinkOpener> links_ =
        std::make_shared<platform::links::RecordingLinkOpener>();
};

TEST_F(CrossPromo, AListThatOnlyPromotesThisGameEndsInTheErrorAndTheControlIsGone) {
    CPButton* control = Make({{Entry("Trail Town", 0, 1, StoreLink(THIS_GAME))}});
    // The control still exists right after Make() and goes during the next frame, so a Ref is
    // taken now to observe that.
    engine::Ref<engine::GameObject> object = control->gameObject;
    EXPECT_EQ(HalcyraLines(), (std::vector<std::string>{
                                  "[HALCYRA][WARN] Removing Trail Town because it is targeting this game",
                                  "[HALCYRA][ERROR] No CP video and url found!"}));
    world_.Step(1.0f / 60);
    EXPECT_FALSE(object);
    EXPECT_TRUE(links_->Links().empty());
}

TEST_F(CrossPromo, AnEntryWithALinkButNoVideoIsRemovedWithTheOtherWarning) {
    CPButton* control = Make({{Entry("Silent", -1, 1, StoreLink("com.brisko.silent")),
                               Entry("Block Bay", 0, 1, StoreLink("com.brisko.blockbay"))}});
    EXPECT_EQ(HalcyraLines(),
              (std::vector<std::string>{
                  "[HALCYRA][WARN] Removing Silent because it does not contain store url or video"}));
    // Stops the test here if the count is wrong, since the next line reads entry 0.
    ASSERT_EQ(control->_videoList->count(), 1u);
    EXPECT_EQ((*control->_videoList)[0].name, "Block Bay");
}

TEST_F(CrossPromo, TheListIsFilteredFromTheLastEntryToTheFirst) {
    CPButton* control = Make(
        {{Entry("NoLink", 0, 1, ""), Entry("Keep", 1, 1, StoreLink("com.brisko.keep")),
          Entry("Self", 2, 1, StoreLink(THIS_GAME)), Entry("NoVideo", -1, 1, StoreLink("com.brisko.nv"))}});
    // The warnings come in reverse list order: NoVideo, Self, then NoLink. Going backwards, a
    // removal does not move the entries still to be visited.
    EXPECT_EQ(HalcyraLines(),
              (std::vector<std::string>{
                  "[HALCYRA][WARN] Removing NoVideo because it does not contain store url or video",
                  "[HALCYRA][WARN] Removing Self because it is targeting this game",
                  "[HALCYRA][WARN] Removing NoLink because it does not contain store url or video"}));
    ASSERT_EQ(control->_videoList->count(), 1u);
    EXPECT_EQ((*control->_videoList)[0].name, "Keep");
}

// With no id in the link there is nothing to compare with this game's identifier, so the entry is
// kept.
TEST_F(CrossPromo, AnEntryWhoseLinkHasNoIdQueryStaysAndPlays) {
    CPButton* control = Make({{Entry("Web", 0, 1, "https://brisko.example/games/web")}});
    EXPECT_TRUE(HalcyraLines().empty());
    ASSERT_EQ(control->_videoList->count(), 1u);
    EXPECT_TRUE(control->GetComponent<engine::VideoPlayer>()->IsPlaying());
}

// The weight 1e30 lies far outside the range of int, so the order holds only if weights are
// compared as floating-point numbers. From 1, 5, 1e30, 2.5 the list becomes 1e30, 5, 2.5, 1.
TEST_F(CrossPromo, EntriesAreSortedHeaviestFirst) {
    CPButton* control =
        Make({{Entry("One", 0, 1, "https://a.example/1"), Entry("Five", 1, 5, "https://a.example/5"),
               Entry("Huge", 2, 1e30f, "https://a.example/h"),
               Entry("TwoAndAHalf", 0, 2.5f, "https://a.example/2")}});
    std::vector<std::string> names;
    for (const VideoAndUrl& e : control->_videoList->list)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Huge", "Five", "TwoAndAHalf", "One"}));
}

// Weights 3 and 1: the first is shown about three times as often. 4000 draws with a fixed seed; the
// share's standard deviation is under 0.007, so 0.03 either way is more than four of them.
TEST_F(CrossPromo, EachEnablingDrawsAnEntryInProportionToItsWeight) {
    CPButton* control = Make(
        {{Entry("Light", 1, 1, "https://a.example/light"), Entry("Heavy", 0, 3, "https://a.example/heavy")}});
    // Heavy was given second and has moved to the front, so the sort has happened before the draws
    // are counted.
    ASSERT_EQ((*control->_videoList)[0].name, "Heavy");
    const int draws = 4000;
    int heavy = 0;
    for (int i = 0; i < draws; ++i) {
        // Switching the object off and on makes one draw. The expected share of Heavy is 3 / (3 +
        // 1) = 0.75.
        control->gameObject->SetActive(false);
        control->gameObject->SetActive(true);
        const VideoAndUrl* shown = OnScreen(control);
        ASSERT_TRUE(shown);
        // The index and the clip in the player must name the same entry; the addresses can be
        // compared because both point into the same list.
        EXPECT_EQ(shown, &(*control->_videoList)[static_cast<std::size_t>(control->_mediaIndex)]);
        heavy += shown->name == "Heavy";
    }
    EXPECT_NEAR(static_cast<double>(heavy) / draws, 0.75, 0.03);
}

// With a total weight of zero there is nothing to draw from, so the index stays at 0 through each
// enabling, and that entry plays all the same.
TEST_F(CrossPromo, WeightsOfZeroKeepThePreviousEntry) {
    CPButton* control =
        Make({{Entry("A", 0, 0, "https://a.example/a"), Entry("B", 1, 0, "https://a.example/b")}});
    for (int i = 0; i < 5; ++i) {
        control->gameObject->SetActive(false);
        control->gameObject->SetActive(true);
        EXPECT_EQ(control->_mediaIndex, 0);
    }
    EXPECT_TRUE(control->GetComponent<engine::VideoPlayer>()->IsPlaying());
}

TEST_F(CrossPromo, TheTrailerPlaysOnTheControlAndFollowsTheApplicationsFocus) {
    CPButton* control = Make({{Entry("Block Bay", 0, 1, StoreLink("com.brisko.blockbay"))}});
    auto* image = control->GetComponent<engine::ui::RawImage>();
    auto* player = control->GetComponent<engine::VideoPlayer>();
    ASSERT_TRUE(image->texture);
    // The first picture is on the control as soon as Make() returns, before any frame has run.
    int first = video_test::CentreColour(image->texture->GetImage());
    EXPECT_EQ(first, 0);
    // 0.3 seconds at eight pictures per second is 2.4, so picture 2 is showing.
    Run(0.3);
    EXPECT_EQ(video_test::CentreColour(image->texture->GetImage()), 2) << "the pictures move on";

    world_.SendApplicationFocus(false);
    EXPECT_FALSE(player->IsPlaying());
    // Compares the texture's version and not its colour, since a redraw of the same picture would
    // leave the colour unchanged.
    auto version = image->texture->Version();
    Run(0.5);
    EXPECT_EQ(image->texture->Version(), version) << "nothing is drawn without focus";

    world_.SendApplicationFocus(true);
    EXPECT_TRUE(player->IsPlaying());
    // Focus brings the trailer back at picture 0, not at picture 2 where it stopped. The list has
    // a single entry, so the new draw cannot switch clips and blur the comparison.
    EXPECT_EQ(video_test::CentreColour(image->texture->GetImage()), 0) << "a fresh start";
    Run(0.3);
    EXPECT_EQ(video_test::CentreColour(image->texture->GetImage()), 2);

    control->gameObject->SetActive(false);
    EXPECT_FALSE(player->IsPlaying()) << "hidden: stopped";
}

TEST_F(CrossPromo, RegainingFocusDrawsAnEntryAgain) {
    CPButton* control =
        Make({{Entry("A", 0, 1, "https://a.example/a"), Entry("B", 1, 1, "https://a.example/b")}});
    Run(0.1);  // the engine sends focus changes to started components
    std::set<std::string> shown;
    // With equal weights, 40 draws that all show the same entry have a chance of 2 / 2^40, about
    // two in a million million.
    for (int i = 0; i < 40; ++i) {
        world_.SendApplicationFocus(false);
        world_.SendApplicationFocus(true);
        shown.insert(OnScreen(control)->name);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"A", "B"}));
}

TEST_F(CrossPromo, ATapOpensTheAndroidLinkOfTheEntryOnScreen) {
    CPButton* control = Make({{Entry("Block Bay", 0, 1, StoreLink("com.brisko.blockbay")),
                               Entry("Fruit Lanes", 1, 1, "market://details?id=com.brisko.fruitlanes")}});
    auto* button = control->GetComponent<engine::ui::Button>();
    // Collects the different links opened, which must come to both: one is an https address, the
    // other a market: link, and either kind is let through.
    std::set<std::string> opened;
    for (int i = 0; i < 20; ++i) {
        control->gameObject->SetActive(false);
        control->gameObject->SetActive(true);
        button->onClick.Invoke();
        ASSERT_FALSE(links_->Links().empty());
        EXPECT_EQ(links_->Links().back(), OnScreen(control)->androidUrl);
        opened.insert(links_->Links().back());
    }
    EXPECT_EQ(opened.size(), 2u);
    // Still one handler after 20 rounds of hiding and showing. If each enabling added another, a
    // single tap would open the link several times.
    EXPECT_EQ(button->onClick.Count(), 1) << "bound once, at creation";
}

// CrossPromo already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UnsafeStoreLink : public CrossPromo, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnsafeStoreLink, IsRefusedWithALineAndNothingIsOpened) {
    CPButton* control = Make({{Entry("Evil", 0, 1, GetParam())}});
    // The id in these links is not this game's, so the filter keeps the entry. The scheme is
    // judged only when the link is about to be opened.
    ASSERT_EQ(control->_videoList->count(), 1u) << "it has a link and a video, so it stays";
    control->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_TRUE(links_->Links().empty());
    std::string scheme = std::string(GetParam()).substr(0, std::string(GetParam()).find(':'));
    EXPECT_TRUE(log_.Contains("Link not opened: only https: and market: links are opened, not a " + scheme +
                              ": link"));
}

INSTANTIATE_TEST_SUITE_P(Links, UnsafeStoreLink,
                         ::testing::Values("javascript:alert(document.cookie)//?id=com.brisko.evil",
                                           "file:///etc/passwd?id=com.brisko.evil"));

TEST_F(CrossPromo, ThePackagedListIsLoadedOnceFilteredAndShared) {
    // Passing no list makes the control load the packaged one, whose entry for this game is
    // removed with one warning.
    CPButton* first = Make(std::nullopt);
    ASSERT_TRUE(first->_videoList);
    EXPECT_EQ(log_.Count("[HALCYRA][WARN] Removing Trail Town because it is targeting this game"), 1);
    std::vector<std::string> names;
    for (const VideoAndUrl& e : first->_videoList->list)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Block Bay", "Sky Stacker", "Fruit Lanes"}));
    EXPECT_TRUE(first->GetComponent<engine::VideoPlayer>()->IsPlaying());

    CPButton* second = Make(std::nullopt);
    // The second control holds the very same list object, already filtered, so the warning count
    // stays at 1.
    EXPECT_EQ(second->_videoList, first->_videoList);
    EXPECT_EQ(log_.Count("[HALCYRA][WARN] Removing Trail Town because it is targeting this game"), 1);
    EXPECT_EQ(log_.Messages(engine::LogType::Error).size(), 0u);
}

TEST_F(CrossPromo, WithoutAListResourceTheControlRemovesItself) {
    std::string root = engine::Content::Root();
    // Nothing has been written under this name, so the list cannot be found. The content root
    // applies to the whole process; it is put back straight after Make(), which has already tried
    // to load by then, so later tests find the packaged content again.
    engine::Content::SetRoot(dir_.File("empty-content"));
    CPButton* control = Make(std::nullopt);
    engine::Content::SetRoot(root);
    engine::Ref<engine::GameObject> object = control->gameObject;
    EXPECT_TRUE(log_.Contains("[HALCYRA][ERROR] No CP video and url found!"));
    world_.Step(1.0f / 60);
    EXPECT_FALSE(object);
}

}  // namespace
