// Chooses what to draw on a level: for each crowd a few routes (corridors, paint points) at a few
// paces (the pointer's speed sets how far apart the trail's points are, and a crowd walks a fixed
// number of points a second, so the pace sets its walking speed), for the bulldozer a place to go;
// then the combination whose forecast keeps everything furthest apart. A failed play is learnt from:
// the pair that met is not combined again, a place where a crowd fell is kept away from.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/autoplay/BoardModel.h"
#include "game/autoplay/Forecast.h"
#include "game/autoplay/PointerGrid.h"
#include "game/autoplay/PointerProbe.h"
#include "game/autoplay/RoutePlanner.h"
#include "game/autoplay/Stroke.h"

namespace trailtown::autoplay {

struct CrowdOption {
    int route = 0;
    int paceStep = 0;
    Stroke stroke;
    Motion walk;
    Motion car;  // when the crowd has a car
    float arrival = 0;
};

struct DozerOption {
    std::optional<engine::Vector2> target;  // none: it stays where it is
    Stroke stroke;
    Motion drive;
};

struct Plan {
    std::vector<int> crowdOption;  // per crowd
    int dozerOption = -1;
    float margin = 0;  // forecast clearance of the closest meeting (negative: something meets)
    bool operator<(const Plan& o) const {
        return std::tie(crowdOption, dozerOption) < std::tie(o.crowdOption, o.dozerOption);
    }
};

// How much a plan asks of the player, for scoring a level's difficulty.
struct PlanEffort {
    int crossings = 0;         // pairs of crowds whose trails cross
    int detours = 0;           // crowds off their shortest corridor
    int waits = 0;             // crowds held back below the common pace
    bool mustGiveWay = false;  // on their shortest corridors at the common pace two would meet
};

// What went wrong in a play, as far as the scene shows it.
struct Failure {
    std::vector<int> crowds;  // crowds that fell
    std::vector<int> cars;    // cars that crashed
    std::vector<engine::Vector2> places;
};

class LevelSolver {
public:
    static constexpr int ROUTE_VARIANTS = 3;
    // Pointer steps as multiples of the trail's least point spacing, the middle one first.
    static constexpr float PACES[] = {1.7f, 1.35f, 2.2f, 1.1f, 2.8f};

    // Keeps references to all three: they must outlive the solver.
    LevelSolver(const Board& board, const PointerGrid& grid, const PointerProbe& probe);

    // Routes and strokes for every crowd; the problems that leave no way to win (unreachable paint
    // points or parkings, cars that never finish), each naming the crowd or car.
    std::vector<std::string> Prepare();
    // The same in pieces, to spread it over frames: each call does one (the cars' drives, one crowd's
    // routes, one stroke of a route at one pace, the bulldozer's options) and returns true while more
    // is left. The pieces run in Prepare's order, so the result is the same.
    bool PrepareStep();
    // What Prepare found, also when prepared in pieces.
    const std::vector<std::string>& Problems() const { return problems_; }
    // The best plan not yet tried and failed; none when every combination is used up.
    std::optional<Plan> Next();
    // After a failed attempt: the plan is used up, and so is every pair of options that failed in it.
    void Learn(const Plan& plan, const Failure& failure);

    // Bulldozer first, then the crowds in spawn order: the last release sets everything off.
    std::vector<Stroke> StrokesOf(const Plan& plan) const;
    // When the last mover of the plan is forecast to be done.
    float ForecastSeconds(const Plan& plan) const;
    // One line per stroke: route, pace, points, forecast arrival; then the plan's margin.
    std::string Describe(const Plan& plan) const;
    // The route and pace options prepared for one crowd.
    const std::vector<CrowdOption>& Options(int crowd) const {
        return options_[static_cast<std::size_t>(crowd)];
    }
    // What the plan asks of the player (forecasts of its own, not counted in Evaluations).
    PlanEffort Effort(const Plan& plan) const;
    // Pairs of options forecast so far.
    std::size_t Evaluations() const { return pairCache_.size(); }

private:
    // One crowd's options being built: its routes, then each route's strokes.
    struct CrowdBuild {
        int crowd = 0;
        std::optional<RoutePlanner::VariantSearch> search;  // until the routes are planned
        std::vector<Route> routes;
        std::size_t next = 0;  // the route and pace whose stroke comes next
        int pace = 0;
        int routeBase = 0;
        std::string firstProblem;
        bool any = false;
    };
    enum class Stage { Cars, Crowds, Dozer, Done };

    // Appends options from fresh routes; returns why there are none.
    std::string BuildCrowdOptions(int crowd);
    CrowdBuild StartCrowdOptions(int crowd);
    // One route planned or one option tried; false once done, with why the crowd has no option (or
    // nothing) in why.
    bool StepCrowdOptions(CrowdBuild& build, std::string& why);
    // Appends the option of the next route and pace, if its stroke can be drawn.
    void AddNextOption(CrowdBuild& build);
    static std::string Unbuilt(const CrowdBuild& build) {
        return build.any ? std::string() : build.firstProblem;
    }
    void PrepareCars();
    void BuildDozerOptions();
    float Unary(int crowd, int option) const;
    float Pair(int i, int a, int j, int b);
    float DozerPair(int d, int crowd, int option);
    void Search(std::size_t depth, std::vector<int>& choice, int dozer, float margin, Plan& best,
                long& budget);

    const Board& board_;
    const PointerGrid& grid_;
    PointerProbe probe_;
    RoutePlanner planner_;
    StrokeBuilder strokes_;
    std::vector<std::vector<CrowdOption>> options_;
    std::vector<DozerOption> dozerOptions_;
    std::vector<std::vector<Danger>> dangers_;
    std::vector<std::optional<Motion>> carBase_;  // per crowd: its car's drive, started at 0
    std::map<std::tuple<int, int, int, int>, float> pairCache_;
    std::set<std::tuple<int, int, int, int>> bannedPairs_;
    std::set<std::pair<int, int>> bannedOptions_;
    std::set<Plan> tried_;
    std::vector<std::string> problems_;
    Stage stage_ = Stage::Cars;
    std::size_t preparing_ = 0;  // the crowd being prepared
    std::optional<CrowdBuild> build_;
};

}  // namespace trailtown::autoplay
