/*
 * Builds a list of drawable options for each crowd and for the bulldozer, then searches for the
 * combination whose smallest forecast clearance is largest. Preparation must run to its end first,
 * through Prepare or repeated PrepareStep calls; Next then hands out plans, and Learn turns a
 * failed play into bans that the following Next obeys. Options are referred to by their index in
 * the bans, the cached scores and the tried plans. Crowd options are therefore only appended after
 * preparation, not removed or reordered.
 */
#include "game/autoplay/LevelSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace trailtown::autoplay {

using engine::Vector2;

namespace {

constexpr float DANGER_RADIUS = 1.2f;  // round where a crowd fell to something unforeseen
// Score of a banned choice. Next refuses a plan whose margin is this low, while one with a
// forecast meeting, scored MET, may still be handed out when nothing better is left.
constexpr float IMPOSSIBLE = -10;
constexpr float MET = -1;
constexpr long SEARCH_BUDGET = 200000;
constexpr float DOZER_PACE = 0.5f;
constexpr int DOZER_POCKETS = 3;

// Tests the sampled poses of the walk, not the drawn points. A crowd without a walk passes
// nothing.
bool PassesDanger(const Motion& walk, const std::vector<Danger>& dangers) {
    if (!walk.moving) return false;
    for (const Danger& d : dangers)
        for (const Pose& p : *walk.moving)
            if (Vector2::Distance({p.x, p.z}, d.centre) < d.radius) return true;
    return false;
}

// A meeting gets one fixed score however deep the overlap, and clearances above MARGIN_CAP count
// alike, so the search can stop once it reaches the cap.
float Score(const Meeting& m) {
    return m.meets ? MET : std::min(m.margin, MARGIN_CAP);
}

// The sign tells on which side of the line from o to a the point b lies; zero means it is on the
// line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Proper crossings only: trails that share a start or touch end to end do not cross.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    // Each segment's ends must lie strictly on opposite sides of the other. A zero fails both
    // tests, which is what leaves out shared ends and also overlaps along one line.
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool TrailsCross(const std::vector<engine::Vector3>& p, const std::vector<engine::Vector3>& q) {
    for (std::size_t i = 1; i < p.size(); ++i)
        for (std::size_t j = 1; j < q.size(); ++j)
            if (SegmentsCross({p[i - 1].x, p[i - 1].z}, {p[i].x, p[i].z}, {q[j - 1].x, q[j - 1].z},
                              {q[j].x, q[j].z}))
                return true;
    return false;
}

}  // namespace

// strokes_ is given the member probe_, not the parameter, so probe_ must stay declared before
// strokes_: members are initialised in declaration order.
LevelSolver::LevelSolver(const Board& board, const PointerGrid& grid, const PointerProbe& probe)
    : board_(board), grid_(grid), probe_(probe), planner_(board, grid), strokes_(board, grid, probe_) {}

// Runs the whole build in one go, for Learn; PrepareStep drives the same steps one call at a time.
std::string LevelSolver::BuildCrowdOptions(int crowd) {
    CrowdBuild build = StartCrowdOptions(crowd);
    std::string why;
    while (StepCrowdOptions(build, why)) {
    }
    return why;
}

LevelSolver::CrowdBuild LevelSolver::StartCrowdOptions(int crowd) {
    CrowdBuild build;
    build.crowd = crowd;
    build.search.emplace(planner_, crowd, 0, ROUTE_VARIANTS, dangers_[static_cast<std::size_t>(crowd)]);
    const auto& out = options_[static_cast<std::size_t>(crowd)];
    // Numbering goes on after the last stored option, so routes added after a failure do not share
    // a number with earlier ones: if the last is route 2, the new ones start at 3. Effort relies
    // on this to tell routes apart.
    build.routeBase = out.empty() ? 0 : out.back().route + 1;
    return build;
}

// Works in two phases: while search is set, each call advances the route search; after that, each
// call tries one route at one pace. Two routes at five paces take ten calls of the second phase,
// the tenth returning false.
bool LevelSolver::StepCrowdOptions(CrowdBuild& build, std::string& why) {
    if (build.search) {
        if (build.search->Step()) return true;
        build.routes = build.search->Take();
        build.search.reset();
        if (!build.routes.empty()) return true;
        // No route was found, so the planner is asked again just for the wording of the problem.
        why = planner_.Plan({build.crowd, 0, {}, {}}).problem;
        return false;
    }
    AddNextOption(build);
    if (build.next < build.routes.size()) return true;
    why = Unbuilt(build);
    return false;
}

void LevelSolver::AddNextOption(CrowdBuild& build) {
    const int crowd = build.crowd;
    const CrowdInfo& info = board_.crowds[static_cast<std::size_t>(crowd)];
    const std::size_t r = build.next;
    const int p = build.pace;
    // The position moves on before anything can fail, so an early return below cannot make the
    // next call repeat the same stroke. All paces of one route are tried before the next route.
    if (++build.pace == static_cast<int>(std::size(PACES))) {
        build.pace = 0;
        ++build.next;
    }
    CrowdOption o;
    o.route = build.routeBase + static_cast<int>(r);
    o.paceStep = p;
    // Keeps the pace at least 0.02 above the least spacing, which matters for small spacings: at
    // 0.15 the factor 1.1 gives 0.165, so 0.17 is used.
    float pace = std::max(info.spacing * PACES[p], info.spacing + 0.02f);
    o.stroke = strokes_.ForCrowd(crowd, build.routes[r], pace, 0);
    if (!o.stroke.Ok()) {
        // Only the first reason is kept; Unbuilt reports it if no option at all comes out of this
        // build.
        if (build.firstProblem.empty()) build.firstProblem = o.stroke.problem;
        return;
    }
    o.walk = CrowdMotion(info, o.stroke.points);
    if (PassesDanger(o.walk, dangers_[static_cast<std::size_t>(crowd)])) {
        if (build.firstProblem.empty()) build.firstProblem = "every route passes where it fell before";
        return;
    }
    o.arrival = WalkSeconds(info, o.stroke.points.size());
    // The car leaves when its crowd arrives, so each pace gives another start time for the same
    // sampled drive.
    if (const auto& car = carBase_[static_cast<std::size_t>(crowd)]) o.car = Restarted(*car, o.arrival);
    options_[static_cast<std::size_t>(crowd)].push_back(std::move(o));
    build.any = true;
}

// Needs the crowds' options to be built already, since the pockets are chosen by distance from
// their first trails.
void LevelSolver::BuildDozerOptions() {
    dozerOptions_.clear();
    if (!board_.dozer) return;
    auto add = [&](std::optional<Vector2> target, const Route& route) {
        DozerOption o;
        o.target = target;
        o.stroke = strokes_.ForDozer(route, DOZER_PACE, 0);
        if (!o.stroke.Ok()) return;
        o.drive = DozerMotion(board_, o.stroke.points);
        dozerOptions_.push_back(std::move(o));
    };
    // Staying put comes first. Search replaces its best plan only with a strictly larger margin,
    // so on equal margins the bulldozer is left where it is.
    add(std::nullopt, Route{});
    for (const GroundBox& zone : board_.armZones)
        if (auto route = planner_.PlanDozer(zone.centre, 0)) add(zone.centre, *route);
    // Pockets of road away from every crowd's first route, its start and its parking.
    std::vector<std::vector<Vector2>> lines;
    for (const auto& options : options_)
        if (!options.empty()) {
            std::vector<Vector2> line;
            for (const auto& p : options.front().stroke.points)
                line.push_back({p.x, p.z});
            lines.push_back(line);
        }
    std::vector<std::pair<float, Vector2>> spots;
    // Looks at about one cell per unit of length: with cells of 0.25 every fourth one is checked.
    int stride = std::max(1, static_cast<int>(std::round(1.0f / grid_.CellSize())));
    for (int z = 0; z < grid_.Depth(); z += stride)
        for (int x = 0; x < grid_.Width(); x += stride) {
            if (grid_.At({x, z}).under != Under::Ground || grid_.Clearance({x, z}) < 0.6f) continue;
            Vector2 c = grid_.Centre({x, z});
            // Without any crowd trail this stays at the maximum, and every clear ground cell
            // qualifies.
            float away = std::numeric_limits<float>::max();
            for (const auto& line : lines)
                away = std::min(away, DistanceToPolyline(c, line));
            if (away >= 1.5f) spots.push_back({away, c});
        }
    // Farthest from the trails first, so the few pockets taken below are the most remote ones that
    // can be reached.
    std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Vector2> chosen;
    for (const auto& spot : spots) {
        if (static_cast<int>(chosen.size()) >= DOZER_POCKETS) break;
        const Vector2 c = spot.second;
        // Spots within 2.5 of a chosen one are passed over, otherwise all pockets could land in
        // the same corner.
        bool spread = std::all_of(chosen.begin(), chosen.end(),
                                  [&](Vector2 o) { return Vector2::Distance(o, c) > 2.5f; });
        if (!spread) continue;
        if (auto route = planner_.PlanDozer(c, 0)) {
            add(c, *route);
            chosen.push_back(c);
        }
    }
}

// A second call does no work, because the stage stays at Done; it returns the same problems.
std::vector<std::string> LevelSolver::Prepare() {
    while (PrepareStep()) {
    }
    return problems_;
}

// Sizes the per-crowd tables that every later stage indexes, so it has to run first.
void LevelSolver::PrepareCars() {
    problems_.clear();
    const std::size_t n = board_.crowds.size();
    options_.assign(n, {});
    dangers_.assign(n, {});
    carBase_.assign(n, std::nullopt);
    for (const CarInfo& car : board_.cars) {
        // Sampled once with start time 0; each option later shifts it to its crowd's arrival.
        Motion drive = CarMotion(board_, car, 0);
        if (!drive.finishes)
            problems_.push_back("car " + std::to_string(car.index + 1) + " (" + ColorTypeName(car.color) +
                                ") never reaches a Finish on its route");
        // A car without a crowd is still checked for reaching a finish, but is not kept for the
        // forecasts.
        if (car.crowd >= 0) carBase_[static_cast<std::size_t>(car.crowd)] = drive;
    }
}

// stage_, preparing_ and build_ hold the position between calls. The bulldozer stage does its work
// and returns false in the same call, so the last piece is finished when the caller stops.
bool LevelSolver::PrepareStep() {
    switch (stage_) {
        case Stage::Cars:
            PrepareCars();
            preparing_ = 0;
            build_.reset();
            stage_ = Stage::Crowds;
            return true;
        case Stage::Crowds: {
            if (preparing_ >= board_.crowds.size()) {
                stage_ = Stage::Dozer;
                return true;
            }
            const int crowd = static_cast<int>(preparing_);
            if (!build_) build_.emplace(StartCrowdOptions(crowd));
            std::string why;
            if (StepCrowdOptions(*build_, why)) return true;
            // The reason is empty once a crowd has at least one option, so strokes that failed
            // along the way are not reported.
            if (!why.empty()) problems_.push_back(board_.CrowdName(crowd) + ": " + why);
            build_.reset();
            ++preparing_;
            return true;
        }
        case Stage::Dozer:
            BuildDozerOptions();
            if (board_.dozer && dozerOptions_.empty())
                problems_.push_back("the bulldozer cannot be drawn anywhere");
            stage_ = Stage::Done;
            return false;
        case Stage::Done:
            return false;
    }
    return false;
}

// What the option scores by itself: the walk's clearance to the nearest block, or IMPOSSIBLE when
// Learn has banned it.
float LevelSolver::Unary(int crowd, int option) const {
    if (bannedOptions_.count({crowd, option})) return IMPOSSIBLE;
    const CrowdOption& o = options_[static_cast<std::size_t>(crowd)][static_cast<std::size_t>(option)];
    float m = MARGIN_CAP;
    for (const BlockInfo& b : board_.blocks)
        m = std::min(m, Score(CompareStatic(o.walk, b.box)));
    return m;
}

// Expects i < j, the order in which Search calls it and banPair stores its keys; swapped arguments
// would miss both the ban and the cached score.
float LevelSolver::Pair(int i, int a, int j, int b) {
    auto key = std::make_tuple(i, a, j, b);
    // Checked before the cache, since a pair is often scored first and banned after a failed play.
    if (bannedPairs_.count(key)) return IMPOSSIBLE;
    if (auto it = pairCache_.find(key); it != pairCache_.end()) return it->second;
    const CrowdOption& oa = options_[static_cast<std::size_t>(i)][static_cast<std::size_t>(a)];
    const CrowdOption& ob = options_[static_cast<std::size_t>(j)][static_cast<std::size_t>(b)];
    float m = Score(Compare(oa.walk, ob.walk));
    // Walks are compared with walks and cars with cars. A crowd without a car has no moving poses,
    // and the second comparison is skipped.
    if (oa.car.moving && ob.car.moving) m = std::min(m, Score(Compare(oa.car, ob.car)));
    pairCache_[key] = m;
    return m;
}

float LevelSolver::DozerPair(int d, int crowd, int option) {
    // The bulldozer shares the crowds' tables under negative numbers, option 0 as -1 and option 2
    // as -3, so its keys cannot clash with a crowd index. Learn builds the same key.
    auto key = std::make_tuple(-1 - d, 0, crowd, option);
    if (bannedPairs_.count(key)) return IMPOSSIBLE;
    if (auto it = pairCache_.find(key); it != pairCache_.end()) return it->second;
    const CrowdOption& o = options_[static_cast<std::size_t>(crowd)][static_cast<std::size_t>(option)];
    float m = Score(Compare(dozerOptions_[static_cast<std::size_t>(d)].drive, o.walk));
    pairCache_[key] = m;
    return m;
}

// Picks one option per crowd, depth first, carrying the smallest clearance so far. That value can
// only fall as crowds are added, so a branch that no longer beats the best plan is dropped: with a
// best of 1.2, a partial plan at 0.9 goes no further.
void LevelSolver::Search(std::size_t depth, std::vector<int>& choice, int dozer, float margin, Plan& best,
                         long& budget) {
    // Each call uses one unit. When they run out the search ends with the best plan found so far.
    if (--budget <= 0) return;
    if (depth == choice.size()) {
        Plan p{choice, dozer, margin};
        // A tried plan is passed over without touching best, so the search goes on to the next
        // combination.
        if (!tried_.count(p) && margin > best.margin) best = p;
        return;
    }
    const int c = static_cast<int>(depth);
    const auto& options = options_[depth];
    for (int a = 0; a < static_cast<int>(options.size()); ++a) {
        float m = std::min(margin, Unary(c, a));
        for (int k = 0; k < c && m > best.margin; ++k)
            m = std::min(m, Pair(k, choice[static_cast<std::size_t>(k)], c, a));
        if (dozer >= 0 && m > best.margin) m = std::min(m, DozerPair(dozer, c, a));
        if (m <= best.margin) continue;
        choice[depth] = a;
        Search(depth + 1, choice, dozer, m, best, budget);
        // Nothing can score above the cap, so the first untried plan that reaches it ends the
        // search.
        if (best.margin >= MARGIN_CAP || budget <= 0) return;
    }
}

std::optional<Plan> LevelSolver::Next() {
    for (const auto& o : options_)
        if (o.empty()) return std::nullopt;
    Plan best;
    // Below every score, so even a plan with a banned choice can become best; the check after the
    // search turns that one away.
    best.margin = -std::numeric_limits<float>::infinity();
    // One budget for all bulldozer options together, so the earlier ones may use it up.
    long budget = SEARCH_BUDGET;
    std::vector<int> choice(options_.size(), 0);
    if (dozerOptions_.empty()) {
        Search(0, choice, -1, MARGIN_CAP, best, budget);
    } else {
        for (int d = 0; d < static_cast<int>(dozerOptions_.size()) && best.margin < MARGIN_CAP; ++d)
            Search(0, choice, d, MARGIN_CAP, best, budget);
    }
    if (best.crowdOption.empty() || best.margin <= IMPOSSIBLE) return std::nullopt;
    // Marked as tried when handed out, so calling Next again gives another plan even without
    // Learn.
    tried_.insert(best);
    return best;
}

PlanEffort LevelSolver::Effort(const Plan& plan) const {
    PlanEffort e;
    const std::size_t n = std::min(plan.crowdOption.size(), options_.size());
    auto option = [&](std::size_t c) -> const CrowdOption& {
        return options_[c][static_cast<std::size_t>(plan.crowdOption[c])];
    };
    for (std::size_t c = 0; c < n; ++c) {
        // A plan that does not fit the current options gets a zero effort rather than an index out
        // of range.
        if (options_[c].empty() || plan.crowdOption[c] < 0 ||
            plan.crowdOption[c] >= static_cast<int>(options_[c].size()))
            return {};
        const CrowdOption& o = option(c);
        e.detours += o.route != options_[c].front().route ? 1 : 0;
        // Wider pointer steps walk faster: a narrower one than the first option holds the crowd back.
        e.waits += PACES[o.paceStep] < PACES[options_[c].front().paceStep] ? 1 : 0;
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            e.crossings += TrailsCross(option(i).stroke.points, option(j).stroke.points) ? 1 : 0;
            // Takes the first option of both crowds, not the plan's choice, so mustGiveWay
            // describes the level and comes out the same for each plan that fits.
            const CrowdOption &a = options_[i].front(), &b = options_[j].front();
            bool meet = Compare(a.walk, b.walk).meets;
            if (a.car.moving && b.car.moving) meet = meet || Compare(a.car, b.car).meets;
            e.mustGiveWay = e.mustGiveWay || meet;
        }
    return e;
}

// Bans are tied to the options used in this plan; the same crowds may still be combined through
// other options.
void LevelSolver::Learn(const Plan& plan, const Failure& failure) {
    tried_.insert(plan);
    auto optionOf = [&](int crowd) { return plan.crowdOption[static_cast<std::size_t>(crowd)]; };
    auto banPair = [&](int i, int j) {
        // Two crashed cars can belong to the same crowd, which leaves no pair to ban. The swap
        // keeps the smaller index first, as Pair expects.
        if (i == j) return;
        if (i > j) std::swap(i, j);
        bannedPairs_.insert({i, optionOf(i), j, optionOf(j)});
    };
    for (std::size_t x = 0; x < failure.crowds.size(); ++x)
        for (std::size_t y = x + 1; y < failure.crowds.size(); ++y)
            banPair(failure.crowds[x], failure.crowds[y]);
    // Cars are banned through their crowds, because the crowd's option decides when its car sets
    // off.
    std::vector<int> carCrowds;
    for (int car : failure.cars)
        if (car >= 0 && car < static_cast<int>(board_.cars.size()))
            carCrowds.push_back(board_.cars[static_cast<std::size_t>(car)].crowd);
    for (std::size_t x = 0; x < carCrowds.size(); ++x)
        for (std::size_t y = x + 1; y < carCrowds.size(); ++y)
            if (carCrowds[x] >= 0 && carCrowds[y] >= 0) banPair(carCrowds[x], carCrowds[y]);
    // A crowd that fell on its own met something the forecast does not see: keep away from there.
    if (failure.crowds.size() == 1) {
        int c = failure.crowds.front();
        // The bulldozer may have been the cause, so its pairing with this option is banned as
        // well.
        if (plan.dozerOption >= 0) bannedPairs_.insert({-1 - plan.dozerOption, 0, c, optionOf(c)});
        bannedOptions_.insert({c, optionOf(c)});
        auto& options = options_[static_cast<std::size_t>(c)];
        for (Vector2 p : failure.places)
            dangers_[static_cast<std::size_t>(c)].push_back({p, DANGER_RADIUS});
        // Every way of this crowd through that place goes too, whatever its timing.
        for (std::size_t o = 0; o < options.size(); ++o)
            if (PassesDanger(options[o].walk, dangers_[static_cast<std::size_t>(c)]))
                bannedOptions_.insert({c, static_cast<int>(o)});
        // Comes after the dangers are stored, so the new routes are planned and checked against
        // them. They are appended, and the older indices keep their meaning.
        if (!failure.places.empty()) BuildCrowdOptions(c);
    }
}

// The plan's indices are used unchecked, so it must come from this solver.
std::vector<Stroke> LevelSolver::StrokesOf(const Plan& plan) const {
    std::vector<Stroke> out;
    if (plan.dozerOption >= 0)
        out.push_back(dozerOptions_[static_cast<std::size_t>(plan.dozerOption)].stroke);
    for (std::size_t i = 0; i < plan.crowdOption.size(); ++i)
        out.push_back(options_[i][static_cast<std::size_t>(plan.crowdOption[i])].stroke);
    return out;
}

// The latest of all crowd arrivals, car drives and the bulldozer's drive. A bulldozer that stays
// put adds 0.
float LevelSolver::ForecastSeconds(const Plan& plan) const {
    float end = 0;
    for (std::size_t i = 0; i < plan.crowdOption.size(); ++i) {
        const CrowdOption& o = options_[i][static_cast<std::size_t>(plan.crowdOption[i])];
        end = std::max(end, o.arrival);
        if (o.car.moving) end = std::max(end, o.car.MoveEnd());
    }
    if (plan.dozerOption >= 0)
        end = std::max(end, dozerOptions_[static_cast<std::size_t>(plan.dozerOption)].drive.MoveEnd());
    return end;
}

}  // namespace trailtown::autoplay

namespace trailtown::autoplay {

std::string LevelSolver::Describe(const Plan& plan) const {
    std::string out;
    char buf[160];
    if (plan.dozerOption >= 0) {
        const DozerOption& d = dozerOptions_[static_cast<std::size_t>(plan.dozerOption)];
        // Only the option that leaves the bulldozer in place has no target.
        if (d.target)
            std::snprintf(buf, sizeof buf, "bulldozer: to (%.1f, %.1f), %zu points\n", d.target->x,
                          d.target->y, d.stroke.points.size());
        else
            std::snprintf(buf, sizeof buf, "bulldozer: stays\n");
        out += buf;
    }
    for (std::size_t i = 0; i < plan.crowdOption.size(); ++i) {
        const CrowdOption& o = options_[i][static_cast<std::size_t>(plan.crowdOption[i])];
        std::snprintf(buf, sizeof buf, "%s: route %d, pace %.2f, %zu points, arrives at %.2f s\n",
                      board_.CrowdName(static_cast<int>(i)).c_str(), o.route, o.stroke.pace,
                      o.stroke.points.size(), o.arrival);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "closest forecast meeting: %.2f", plan.margin);
    return out + buf;
}

}  // namespace trailtown::autoplay
