// The hint button on the real "GamePlay" scene with the solver behind it: which crowd each press
// shows, free and paid hints by level and count, the ghost going when its crowd is drawn, and the
// report of every hint granted with its level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/hint/GhostTrail.h"
#include "game/hint/HintButton.h"
#include "game/hint/SolverHints.h"
#include "game/trail/Trail.h"
#include "tests/game/support/EconomyTestSupport.h"
#include "tests/game/support/FakeAdGlue.h"
#include "tests/game/support/GameTestSupport.h"

namespace {

using trailtown::GhostTrail;
using trailtown::HintButton;
using trailtown::HintLinks;
using trailtown::HintTrail;

// Presses the hint button on real boards and watches three things: the ghosts in the scene, the
// videos asked for and the levels reported. A plan is worked out over frames, so after a press the
// tests idle until a ghost appears, for at most this many frames. Where nothing may appear, they
// wait the same span before they check. A paid hint needs the reward granted by hand between the
// press and the wait.
constexpr int PLAN_FRAMES = 600;

class HintBoard : public gametest::GameTest {
protected:
    // The report link captures this fixture, so it is valid only until TearDown clears it; left in
    // place, a later hint would write into a dead object.
    void SetUp() override {
        GameTest::SetUp();
        trailtown::InstallSolverHints();
        HintLinks::reportHint = [this](int level) { reported.push_back(level); };
    }
    void TearDown() override {
        GameTest::TearDown();
        HintLinks::makePlanner = nullptr;
        HintLinks::reportHint = nullptr;
    }

    // Looked up anew on each call because a level start reloads the scene and with it the button.
    HintButton* Button() const {
        auto all = world->FindObjectsOfType<HintButton>();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all.front();
    }
    void PressHint() { TapPixel(gametest::CentreOf(Button()->gameObject)); }
    std::vector<GhostTrail*> Ghosts() const { return world->FindObjectsOfType<GhostTrail>(); }
    // The condition is tested before the first frame, so one that already holds costs no idling,
    // and once more after the last, so one met on the final frame still counts.
    bool IdleUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Idle();
        return done();
    }
    bool GhostsCome(std::size_t n) {
        return IdleUntil([&] { return Ghosts().size() >= n; }, PLAN_FRAMES);
    }
    // Position of the crowd in Crowds(), the same numbering that HintTrail::crowd uses; -1 when it
    // is not among them.
    int CrowdIndex(trailtown::Crowd* crowd) const {
        std::vector<trailtown::Crowd*> all = Crowds();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == crowd) return static_cast<int>(i);
        return -1;
    }
    // Null has two meanings: the button has no plan yet, or its plan holds no trail for this
    // crowd. The result points into the button's own list, so do not keep it across a level start.
    const HintTrail* PlannedFor(int crowd) const {
        const std::vector<HintTrail>* trails = Button()->PlannedTrails();
        if (trails)
            for (const HintTrail& t : *trails)
                if (t.crowd == crowd) return &t;
        return nullptr;
    }

    std::vector<int> reported;
};

TEST_F(HintBoard, OnLevelTwoTheHarderCrowdComesFirstAndTheOtherOnTheSecondPress) {
    gametest::FakeAdGlue ads;
    StartLevel(1);
    ASSERT_EQ(Crowds().size(), 2u);
    PressHint();
    EXPECT_TRUE(Ghosts().empty()) << "planned over frames, not in the press";
    ASSERT_TRUE(GhostsCome(1));
    EXPECT_EQ(ads.rewardedVideos, 0) << "the first hint of level 2 is free";
    int first = CrowdIndex(Ghosts().front()->Owner());
    ASSERT_GE(first, 0);

    PressHint();
    EXPECT_EQ(ads.rewardedVideos, 1);
    ads.GrantReward();
    ASSERT_TRUE(GhostsCome(2));
    int second = -1;
    // The scene lists ghosts in no promised order, so the new one is found as the one whose owner
    // is not the first crowd.
    for (GhostTrail* g : Ghosts())
        if (CrowdIndex(g->Owner()) != first) second = CrowdIndex(g->Owner());
    ASSERT_GE(second, 0) << "the second press shows the other crowd";

    const HintTrail* a = PlannedFor(first);
    const HintTrail* b = PlannedFor(second);
    ASSERT_TRUE(a && b);
    // The cars of level 2 cross: one crowd has to go the long way or later, and that one comes first.
    EXPECT_TRUE(a->detour || a->wait) << "length " << a->length << " against " << b->length;
    // Length decides only between trails of the same kind; a detour or a wait may well be shorter
    // than the plain trail it comes before.
    if ((a->detour || a->wait) == (b->detour || b->wait)) {
        EXPECT_GE(a->length, b->length);
    }

    PressHint();
    Idle(5);
    EXPECT_EQ(ads.rewardedVideos, 1) << "nothing left to hint: no video asked for";
    EXPECT_TRUE(Button()->Exhausted());
    // Levels are reported from 1, so index 1 gives 2; the third press granted nothing and adds no
    // entry.
    EXPECT_EQ(reported, (std::vector<int>{2, 2}));
}

TEST_F(HintBoard, TheGhostGoesWhenThePlayerStartsDrawingItsCrowdAndNeverDrawsItself) {
    gametest::FakeAdGlue ads;
    StartLevel(1);
    PressHint();
    ASSERT_TRUE(GhostsCome(1));
    PressHint();
    ads.GrantReward();
    ASSERT_TRUE(GhostsCome(2));
    // Time enough for a trail to be drawn or a crowd to set off, if a hint could cause either.
    Idle(120);
    for (trailtown::Crowd* crowd : Crowds()) {
        ASSERT_TRUE(crowd && crowd->GetTrail());
        EXPECT_TRUE(crowd->GetTrail()->points.empty()) << "a hint never draws";
    }
    EXPECT_FALSE(trailtown::MouseController::instance->flag) << "nothing set off";
    ASSERT_EQ(Ghosts().size(), 2u) << "the ghosts stay while nobody draws";

    trailtown::Crowd* drawn = Crowds().front();
    Press(drawn->transform->GetPosition() + engine::Vector3{0, 0.3f, 0});
    Idle();
    ASSERT_EQ(Ghosts().size(), 1u);
    EXPECT_NE(Ghosts().front()->Owner(), drawn) << "only the ghost of the crowd being drawn goes";
}

struct PriceCase {
    const char* name;
    int levelIndex;
    // One bit for each level, the lowest for level 1: 0b1111 marks levels 1 to 4 as taken and
    // leaves level 5 free, while 0b10000 marks level 5 alone.
    long long freeTaken;  // stored before the level starts
    bool video;           // the first press asks for a video
};

class HintPriceOnTheBoard : public HintBoard, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(HintPriceOnTheBoard, TheFirstPressIsFreeOnlyOnAFreshLevelFromOneToFive) {
    const PriceCase& c = GetParam();
    gametest::FakeAdGlue ads;
    engine::PlayerPrefs::SetInt(HintButton::FREE_HINTS_KEY, c.freeTaken);
    StartLevel(c.levelIndex);
    EXPECT_EQ(Button()->videoBadge->ActiveSelf(), c.video) << "the badge tells the price before the press";
    PressHint();
    EXPECT_EQ(ads.rewardedVideos, c.video ? 1 : 0);
    if (c.video) {
        // As long as a plan may take, so an empty board here means the hint is held back and not
        // just late.
        Idle(PLAN_FRAMES);
        EXPECT_TRUE(Ghosts().empty()) << "nothing before the video pays";
        EXPECT_TRUE(reported.empty());
        ads.GrantReward();
    }
    ASSERT_TRUE(GhostsCome(1));
    EXPECT_EQ(reported, std::vector<int>{c.levelIndex + 1});
}

// Level six has no bit set and still asks for a video: being fresh helps only up to level five.
INSTANTIATE_TEST_SUITE_P(Cases, HintPriceOnTheBoard,
                         ::testing::Values(PriceCase{"LevelOneFresh", 0, 0, false},
                                           PriceCase{"LevelOneTaken", 0, 0b1, true},
                                           PriceCase{"LevelFiveFresh", 4, 0b1111, false},
                                           PriceCase{"LevelFiveTaken", 4, 0b10000, true},
                                           PriceCase{"LevelSix", 5, 0, true}),
                         [](const ::testing::TestParamInfo<PriceCase>& p) { return p.param.name; });

TEST_F(HintBoard, TheFreeHintOfALevelStaysTakenWhenTheLevelIsPlayedAgain) {
    gametest::FakeAdGlue ads;
    StartLevel(0);
    PressHint();
    ASSERT_TRUE(GhostsCome(1));
    EXPECT_EQ(ads.rewardedVideos, 0);

    StartLevel(0);  // a retry reloads the scene
    ASSERT_TRUE(Ghosts().empty());
    PressHint();
    EXPECT_EQ(ads.rewardedVideos, 1);
    // The second press has asked for a video that was never granted, so the report still holds
    // just the free hint.
    EXPECT_EQ(reported, std::vector<int>{1});
}

// A planner that finds no way to win, as on a board the solver cannot read.
class NoPlan : public trailtown::HintPlanner {
public:
    // False on the first call together with an empty trail list is how a planner says it has
    // finished without a way to win.
    bool Step() override { return false; }
    const std::vector<HintTrail>& Trails() const override { return none_; }
    const std::string& Problem() const override { return problem_; }

private:
    std::vector<HintTrail> none_;
    std::string problem_ = "nothing to read";
};

TEST_F(HintBoard, APlanThatFailsIsLoggedOnceAndShowsNothing) {
    // Replaces the solver that SetUp installed, and does so before the level starts; TearDown
    // clears the link again.
    HintLinks::makePlanner = [] { return std::make_unique<NoPlan>(); };
    StartLevel(0);
    PressHint();
    Idle(60);
    // The line ends in the planner's own Problem() text, and sixty frames without a second one
    // show it is not logged each frame.
    EXPECT_EQ(log.Count("Hint: no winning plan: nothing to read"), 1);
    EXPECT_TRUE(Ghosts().empty());
    EXPECT_TRUE(Button()->Exhausted());
}

TEST_F(HintBoard, WithoutTheAdGlueAPaidHintGivesNothing) {
    // Index 5 is level 6, past the free levels, and no ad glue is created in this test, so nothing
    // can grant the reward.
    StartLevel(5);
    PressHint();
    Idle(PLAN_FRAMES);
    EXPECT_TRUE(Ghosts().empty());
    EXPECT_TRUE(reported.empty());
}

}  // namespace
