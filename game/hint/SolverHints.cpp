/*
 * Runs the bot's solver on the current board in small steps and turns its plan into hint trails.
 * Each Step call does one piece and returns: read the board, sample some grid rows, build the
 * solver, prepare it, then take the plan. The members read_, row_ and solver_ hold how far it has
 * come, so the order of the tests in Step is the order of the work. A failure ends the run through
 * Finish with no trails and a reason.
 */
#include "game/hint/SolverHints.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/autoplay/BoardReader.h"
#include "game/autoplay/LevelSolver.h"
#include "game/hint/HintOrder.h"

namespace trailtown {

namespace {

using autoplay::Board;
using autoplay::LevelSolver;
using engine::Vector3;

// As many grid rows a piece as the bot samples a frame.
constexpr int GRID_ROWS_A_PIECE = 24;

float LengthOf(const std::vector<Vector3>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}

// Measures on the ground plane only, so height differences between crowd, paint and parking add
// nothing.
float Flat(Vector3 a, Vector3 b) {
    return engine::Vector2::Distance({a.x, a.z}, {b.x, b.z});
}

class SolverHintPlanner : public HintPlanner {
public:
    bool Step() override {
        if (done_) return false;
        engine::QueryBatch batch;  // this piece's casts see the scene as it is now, synced once
        if (!read_) {
            read_ = true;
            board_ = std::make_unique<Board>(autoplay::ReadBoard());
            probe_ = autoplay::PointerProbe::FromScene();
            if (!board_->problems.empty()) return Finish(board_->problems.front());
            if (!probe_) return Finish("the input controller has no camera");
            grid_ = autoplay::PointerGrid::Unsampled(*board_);
            return true;
        }
        if (row_ < grid_.Depth()) {
            // The returned row is where the next call goes on; the stage ends when it reaches the
            // grid's depth.
            row_ = grid_.SampleRows(*board_, *probe_, row_, row_ + GRID_ROWS_A_PIECE);
            return true;
        }
        if (!solver_) {
            grid_.ComputeDistances(*board_);
            solver_ = std::make_unique<LevelSolver>(*board_, grid_, *probe_);
            return true;
        }
        if (solver_->PrepareStep()) return true;
        if (!solver_->Problems().empty()) return Finish(solver_->Problems().front());
        std::optional<autoplay::Plan> plan = solver_->Next();
        if (!plan) return Finish("the solver found no plan");
        for (std::size_t i = 0; i < plan->crowdOption.size(); ++i)
            trails_.push_back(TrailOf(static_cast<int>(i), plan->crowdOption[i]));
        return Finish({});
    }
    const std::vector<HintTrail>& Trails() const override { return trails_; }
    const std::string& Problem() const override { return problem_; }

private:
    // Returns false so that Step can pass it on: a failure looks like the last step, and only
    // Problem and the empty Trails tell it apart.
    bool Finish(std::string problem) {
        problem_ = std::move(problem);
        done_ = true;
        return false;
    }

    HintTrail TrailOf(int crowd, int option) const {
        const autoplay::CrowdOption& o = solver_->Options(crowd)[static_cast<std::size_t>(option)];
        const autoplay::CrowdInfo& info = board_->crowds[static_cast<std::size_t>(crowd)];
        HintTrail t;
        // The board's own index, not the place in its crowd list, is what the button looks up in
        // spawn order.
        t.crowd = info.index;
        t.points = o.stroke.points;
        t.length = LengthOf(t.points);
        // The straight legs: from the crowd to the nearest way through a paint point of its colour,
        // on to its parking.
        float direct = -1;
        for (const autoplay::PaintInfo& paint : board_->paints) {
            if (paint.color != info.color) continue;
            float legs = Flat(info.start, paint.centre) + Flat(paint.centre, info.parking);
            if (direct < 0 || legs < direct) direct = legs;
        }
        if (direct < 0) direct = Flat(info.start, info.parking);
        // With legs of 4 and 6 the limit is 12.5: a trail of 13 is a detour, one of 12 is not.
        t.detour = t.length > direct * DETOUR_RATIO;
        t.wait = LevelSolver::PACES[o.paceStep] < LevelSolver::PACES[0];
        return t;
    }

    bool read_ = false, done_ = false;
    std::unique_ptr<Board> board_;
    std::optional<autoplay::PointerProbe> probe_;
    autoplay::PointerGrid grid_;
    int row_ = 0;
    // Declared after board, probe and grid, so it is destroyed before the objects it was built
    // from.
    std::unique_ptr<LevelSolver> solver_;
    std::vector<HintTrail> trails_;
    std::string problem_;
};

}  // namespace

std::unique_ptr<HintPlanner> MakeSolverHintPlanner() {
    return std::make_unique<SolverHintPlanner>();
}

void InstallSolverHints() {
    HintLinks::makePlanner = [] { return MakeSolverHintPlanner(); };
}

}  // namespace trailtown
