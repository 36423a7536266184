// The bot's first plan of a level made a piece at a time (as it is spread over frames) against the same
// plan made in one go on the same board: the grid, every crowd's routes and options, the problems and
// the chosen plan must all be the same, on boards with and without a bulldozer, coins and bridges.
#include "engine/core/GameObject.h"
#include "game/autoplay/BoardReader.h"
#include "game/autoplay/LevelSolver.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using namespace trailtown::autoplay;

namespace {

class PlanInPieces : public GameTest, public ::testing::WithParamInterface<int> {};

void ExpectSameGrid(const PointerGrid& whole, const PointerGrid& pieces) {
    ASSERT_EQ(whole.Width(), pieces.Width());
    ASSERT_EQ(whole.Depth(), pieces.Depth());
    int differing = 0;
    for (int z = 0; z < whole.Depth(); ++z)
        for (int x = 0; x < whole.Width(); ++x) {
            const Cell& a = whole.At({x, z});
            const Cell& b = pieces.At({x, z});
            bool same = a.under == b.under && a.item == b.item && a.bridge == b.bridge &&
                        whole.Clearance({x, z}) == pieces.Clearance({x, z}) &&
                        whole.Clearance({x, z}, true) == pieces.Clearance({x, z}, true) &&
                        whole.BlockDistance({x, z}) == pieces.BlockDistance({x, z});
            differing += same ? 0 : 1;
        }
    EXPECT_EQ(differing, 0) << "cells that differ";
}

TEST_P(PlanInPieces, GivesThePlanMadeInOneGo) {
    StartLevel(GetParam());
    Board board = ReadBoard();
    ASSERT_TRUE(board.problems.empty()) << board.problems.front();
    std::optional<PointerProbe> probe = PointerProbe::FromScene();
    ASSERT_TRUE(probe);

    PointerGrid whole = PointerGrid::Sample(board, *probe);
    PointerGrid pieces = PointerGrid::Unsampled(board);
    for (int row = 0; row < pieces.Depth();)
        row = pieces.SampleRows(board, *probe, row, row + 7);
    pieces.ComputeDistances(board);
    ExpectSameGrid(whole, pieces);

    LevelSolver inOneGo(board, whole, *probe);
    std::vector<std::string> problems = inOneGo.Prepare();
    LevelSolver stepwise(board, pieces, *probe);
    int steps = 1;
    while (stepwise.PrepareStep())
        ++steps;
    EXPECT_EQ(stepwise.Problems(), problems);
    EXPECT_FALSE(stepwise.PrepareStep()) << "done stays done";
    // The cars, every route of every crowd and every stroke are pieces of their own.
    EXPECT_GT(steps, static_cast<int>(board.crowds.size()) * 4);

    for (int c = 0; c < static_cast<int>(board.crowds.size()); ++c) {
        SCOPED_TRACE("crowd " + std::to_string(c));
        const auto& a = inOneGo.Options(c);
        const auto& b = stepwise.Options(c);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t o = 0; o < a.size(); ++o) {
            EXPECT_EQ(a[o].route, b[o].route);
            EXPECT_EQ(a[o].paceStep, b[o].paceStep);
            EXPECT_EQ(a[o].stroke.points.size(), b[o].stroke.points.size());
            EXPECT_EQ(a[o].stroke.drags.size(), b[o].stroke.drags.size());
            EXPECT_EQ(a[o].arrival, b[o].arrival);
        }
    }
    std::optional<Plan> planA = inOneGo.Next(), planB = stepwise.Next();
    ASSERT_TRUE(planA && planB);
    EXPECT_EQ(planA->crowdOption, planB->crowdOption);
    EXPECT_EQ(planA->dozerOption, planB->dozerOption);
    EXPECT_EQ(planA->margin, planB->margin);
}

// Two crowds; the bulldozer; coins; bridges and gates.
INSTANTIATE_TEST_SUITE_P(Levels, PlanInPieces, ::testing::Values(1, 13, 17, 39),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Index" + std::to_string(p.param);
                         });

}  // namespace
