// The bot's predictions held against the real game on the GamePlay boards: the trail a stroke leaves
// is the one the game records, a crowd walks where and when its forecast says, and two crowds the
// forecast has meeting really meet (while the plan it picks wins).
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/autoplay/BoardReader.h"
#include "game/autoplay/LevelSolver.h"
#include "game/autoplay/PointerScript.h"
#include "game/trail/Trail.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using namespace trailtown::autoplay;
using engine::Vector3;
using trailtown::GameController;
using trailtown::State;

namespace {

class StrokeForecastTest : public GameTest {
protected:
    // Reads the level now on the board and prepares the solver for it.
    void Prepare() {
        board = ReadBoard();
        ASSERT_TRUE(board.problems.empty()) << board.problems.front();
        probe = PointerProbe::FromScene();
        ASSERT_TRUE(probe);
        grid = PointerGrid::Sample(board, *probe);
        solver = std::make_unique<LevelSolver>(board, grid, *probe);
        std::vector<std::string> problems = solver->Prepare();
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    // Draws the plan's strokes with the real pointer; returns the frame of the last release.
    void Draw(const Plan& plan) {
        PointerScript finger;
        for (const Stroke& s : solver->StrokesOf(plan))
            finger.Draw(s, [](int) { return true; });
        while (!finger.Empty()) {
            engine::Input::SetFrame(finger.Next(FRAME));
            world->Step(FRAME);
        }
    }
    const CrowdOption& Option(const Plan& plan, int crowd) const {
        return solver->Options(
            crowd)[static_cast<std::size_t>(plan.crowdOption[static_cast<std::size_t>(crowd)])];
    }

    Board board;
    std::optional<PointerProbe> probe;
    PointerGrid grid;
    std::unique_ptr<LevelSolver> solver;
};

class EveryBoard : public StrokeForecastTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryBoard, TrailsAndWalksComeOutAsForecast) {
    StartLevel(GetParam());
    Prepare();
    std::optional<Plan> plan = solver->Next();
    ASSERT_TRUE(plan);
    // Every crowd's recorded trail, point for point, before anyone walks it.
    PointerScript finger;
    std::vector<Stroke> strokes = solver->StrokesOf(*plan);
    auto crowds = Crowds();
    int frame = 0, setOff = -1;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        finger.Draw(strokes[i], [](int) { return true; });
        while (!finger.Empty()) {
            engine::Input::SetFrame(finger.Next(FRAME));
            world->Step(FRAME);
            ++frame;
            if (setOff < 0 && trailtown::MouseController::instance->flag) setOff = frame;
        }
        const auto& real = crowds[i]->GetTrail()->points;
        const auto& forecast = strokes[i].points;
        ASSERT_EQ(real.size(), forecast.size()) << board.CrowdName(static_cast<int>(i));
        for (std::size_t k = 0; k < real.size(); ++k)
            EXPECT_LT(Vector3::Distance(real[k], forecast[k]), 1e-4f)
                << board.CrowdName(static_cast<int>(i)) << " point " << k;
    }
    // The walk: the crowd is where the forecast puts it, frame after frame, and arrives on time.
    ASSERT_GT(setOff, 0) << "the last release sets everyone off";
    std::vector<float> arrived(crowds.size(), -1);
    float worst = 0;
    for (; frame < setOff + 1500; ++frame) {
        // The walk's first step is taken in the frame of the release.
        float t = static_cast<float>(frame - setOff + 1) * FRAME;
        for (std::size_t i = 0; i < crowds.size(); ++i) {
            if (arrived[i] >= 0) continue;
            if (crowds[i]->currentState == State::OnEnd) {
                arrived[i] = t - FRAME;
                continue;
            }
            if (auto box = Option(*plan, static_cast<int>(i)).walk.BoxAt(t, 0)) {
                Vector3 p = crowds[i]->transform->GetPosition();
                worst = std::max(worst, engine::Vector2::Distance({p.x, p.z}, box->centre));
            }
        }
        if (GameController::instance->WinPanel->ActiveSelf()) break;
        Idle();
    }
    EXPECT_LT(worst, 0.02f);
    for (std::size_t i = 0; i < crowds.size(); ++i)
        EXPECT_NEAR(arrived[i], Option(*plan, static_cast<int>(i)).arrival, 1.01f * FRAME)
            << board.CrowdName(static_cast<int>(i));
    EXPECT_TRUE(GameController::instance->WinPanel->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryBoard, ::testing::Range(0, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

// Level 3: the two crowds' trails cross, so only some paces keep them apart.
TEST_F(StrokeForecastTest, CrowdsForecastToMeetDoMeetWhereForecast) {
    StartLevel(2);
    Prepare();
    std::optional<Plan> meeting;
    Meeting where;
    for (int a = 0; a < static_cast<int>(solver->Options(0).size()) && !meeting; ++a)
        for (int b = 0; b < static_cast<int>(solver->Options(1).size()) && !meeting; ++b) {
            Meeting m = Compare(solver->Options(0)[static_cast<std::size_t>(a)].walk,
                                solver->Options(1)[static_cast<std::size_t>(b)].walk, 0);
            if (m.meets) {
                meeting = Plan{{a, b}, -1, -1};
                where = m;
            }
        }
    ASSERT_TRUE(meeting) << "level 3 has crossing trails";
    Draw(*meeting);
    int frame = 0;
    for (; frame < 1000 && !GameController::instance->IsGameOver; ++frame)
        Idle();
    ASSERT_TRUE(GameController::instance->IsGameOver);
    EXPECT_NEAR(frame * FRAME, where.time, 0.2f);
    for (trailtown::Crowd* c : Crowds()) {
        EXPECT_FALSE(c->collider->IsEnabled()) << "both fell";
        Vector3 p = c->transform->GetPosition();
        EXPECT_LT(engine::Vector2::Distance({p.x, p.z}, where.where), 1.5f);
    }
}

TEST_F(StrokeForecastTest, ThePlanItPicksKeepsThemApartAndWins) {
    StartLevel(2);
    Prepare();
    std::optional<Plan> plan = solver->Next();
    ASSERT_TRUE(plan);
    EXPECT_GT(plan->margin, 0) << "a plan in which nothing meets";
    Draw(*plan);
    for (int frame = 0; frame < 1000 && !GameController::instance->WinPanel->ActiveSelf(); ++frame)
        Idle();
    EXPECT_TRUE(GameController::instance->WinPanel->ActiveSelf());
    EXPECT_FALSE(GameController::instance->IsGameOver);
}

// Level 5, three crowds: the two that met are never given the same two ways again, whatever the third does.
TEST_F(StrokeForecastTest, APairThatMetIsNotCombinedAgain) {
    StartLevel(4);
    Prepare();
    std::optional<Plan> first = solver->Next();
    ASSERT_TRUE(first);
    solver->Learn(*first, Failure{{0, 1}, {}, {}});
    int plans = 0;
    for (; plans < 40; ++plans) {
        std::optional<Plan> next = solver->Next();
        if (!next) break;
        EXPECT_FALSE(next->crowdOption[0] == first->crowdOption[0] &&
                     next->crowdOption[1] == first->crowdOption[1])
            << "plan " << plans;
    }
    EXPECT_EQ(plans, 40) << "plenty of other combinations are left";
}

TEST_F(StrokeForecastTest, APlaceWhereACrowdFellIsAvoidedAfterwards) {
    StartLevel(2);
    Prepare();
    std::optional<Plan> first = solver->Next();
    ASSERT_TRUE(first);
    const auto& walk = *Option(*first, 1).walk.moving;
    Pose middle = walk[walk.size() / 2];
    solver->Learn(*first, Failure{{1}, {}, {{middle.x, middle.z}}});
    int plans = 0;
    while (std::optional<Plan> next = solver->Next()) {
        for (const Pose& p : *Option(*next, 1).walk.moving)
            ASSERT_GT(engine::Vector2::Distance({p.x, p.z}, {middle.x, middle.z}), 1.0f) << "plan " << plans;
        if (++plans >= 30) break;
    }
    EXPECT_GT(plans, 0) << "the other side of the board is still open";
}

}  // namespace

namespace {

// What a plan asks of the player, on level 2 (two crowds whose shortest ways meet), level 3 (two whose
// shortest ways pass apart, with other corridors) and level 1 (one crowd): each crowd off its first
// corridor is a detour, each held below its first pace a wait.
struct EffortCase {
    const char* name;
    int levelIndex;
    bool otherCorridor;  // crowd 0 off its first route
    bool slower;         // crowd 0 at a narrower pointer step than its first option
    int detours, waits;
    bool mustGiveWay;
};

class PlanEffortTest : public StrokeForecastTest, public ::testing::WithParamInterface<EffortCase> {};

TEST_P(PlanEffortTest, CountsDetoursWaitsAndWhetherTheShortestWaysMeet) {
    const EffortCase& c = GetParam();
    StartLevel(c.levelIndex);
    Prepare();
    Plan plan;
    plan.crowdOption.assign(board.crowds.size(), 0);
    const auto& options = solver->Options(0);
    const CrowdOption& first = options.front();
    int pick = 0;
    bool found = !c.otherCorridor && !c.slower;
    for (int o = 0; o < static_cast<int>(options.size()) && !found; ++o) {
        const CrowdOption& x = options[static_cast<std::size_t>(o)];
        const bool other = x.route != first.route;
        const bool slower = LevelSolver::PACES[x.paceStep] < LevelSolver::PACES[first.paceStep];
        if (other == c.otherCorridor && slower == c.slower) {
            pick = o;
            found = true;
        }
    }
    ASSERT_TRUE(found) << "no option of that kind";
    plan.crowdOption[0] = pick;
    const PlanEffort e = solver->Effort(plan);
    EXPECT_EQ(e.detours, c.detours);
    EXPECT_EQ(e.waits, c.waits);
    EXPECT_EQ(e.mustGiveWay, c.mustGiveWay);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanEffortTest,
                         ::testing::Values(EffortCase{"OneCrowd", 0, false, false, 0, 0, false},
                                           EffortCase{"Shortest", 1, false, false, 0, 0, true},
                                           EffortCase{"Held", 1, false, true, 0, 1, true},
                                           EffortCase{"RoundAbout", 2, true, false, 1, 0, false},
                                           EffortCase{"RoundAboutAndHeld", 2, true, true, 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two crowds that change sides on level 3 cross; one crowd crosses no one.
TEST_F(StrokeForecastTest, CrossingTrailsAreCounted) {
    StartLevel(2);
    Prepare();
    std::optional<Plan> plan = solver->Next();
    ASSERT_TRUE(plan);
    EXPECT_EQ(solver->Effort(*plan).crossings, 1);
    StartLevel(0);
    Prepare();
    plan = solver->Next();
    ASSERT_TRUE(plan);
    EXPECT_EQ(solver->Effort(*plan).crossings, 0);
}

}  // namespace
