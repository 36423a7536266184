/*
 * Plans pointer routes over the grid with an A* search whose states pair a cell with the set of
 * bridges shown, so crossing a button opens ground for the rest of the way. A crowd's route is two
 * such searches, start to paint point and on to its parking, the second starting with the bridges
 * the first ended with. Each cell path is then straightened into a few corners. Plan settles for
 * the first clearance that gives a route, variants come from planning again with earlier routes
 * made costly, and the bulldozer gets a single leg.
 */
#include "game/autoplay/RoutePlanner.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace trailtown::autoplay {

using engine::Vector2;

namespace {

// One layer of search states per subset of bridges, so each further bridge doubles what Search
// allocates.
constexpr int MASKS = 1 << RoutePlanner::MAX_BRIDGES;
constexpr float PREFERRED_CLEARANCE = 0.7f;
constexpr float WALK_MARGIN = 0.15f;  // between a walking crowd's box and an obstacle
constexpr float AVOID_RADIUS = 1.6f;  // another variant's corridor
constexpr float NEAR_CROWD = 1.3f;    // another crowd's start or parking

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // Position of the nearest point along the segment, clamped to its ends; a segment of no length
    // uses its start and avoids dividing by zero. For p (13, 4) and a segment from (0, 0) to (10,
    // 0), t is 1.3, clamped to 1, and the distance is 5.
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return Vector2::Distance(p, a + ab * t);
}

bool Similar(const Route& a, const Route& b) {
    // Sampled along a, how far b stays on average.
    float total = 0;
    int n = 0;
    for (std::size_t i = 0; i + 1 < a.corners.size(); ++i) {
        float len = Vector2::Distance(a.corners[i], a.corners[i + 1]);
        // About one sample per half unit, and at least one for a short segment: a length of 1.7
        // gives 3 samples.
        int steps = std::max(1, static_cast<int>(len / 0.5f));
        for (int k = 0; k < steps; ++k) {
            Vector2 p = a.corners[i] + (a.corners[i + 1] - a.corners[i]) * (static_cast<float>(k) / steps);
            total += DistanceToPolyline(p, b.corners);
            ++n;
        }
    }
    // The average is one way, from a to b, so swapping the arguments can change the answer. A
    // route without a segment counts as similar.
    return n == 0 || total / n < 0.6f;
}

}  // namespace

float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& line) {
    // An empty line is infinitely far for practical purposes, so it draws no penalty in Penalties.
    if (line.empty()) return std::numeric_limits<float>::max();
    if (line.size() == 1) return Vector2::Distance(p, line[0]);
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, SegmentDistance(p, line[i], line[i + 1]));
    return best;
}

float PolylineLength(const std::vector<Vector2>& line) {
    float sum = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        sum += Vector2::Distance(line[i], line[i + 1]);
    return sum;
}

// The input of one search, plus the bridges shown when it arrives. `penalty` is borrowed and has
// to outlive the searches that use the leg.
struct RoutePlanner::Leg {
    int crowd = -1;  // -1: the bulldozer
    bool mayPark = false;
    CellIndex from, to;
    std::uint32_t shownAtStart = 0;
    float clearance = 0.35f;
    float walkReach = 0.8f;
    const std::vector<float>* penalty = nullptr;
    std::uint32_t shownAtEnd = 0;  // out
};

// Whether the pointer may be on a cell with the given bridges shown. Search and Simplify both ask
// this, so a straightened line obeys the same rules as the path it replaces.
bool RoutePlanner::Passable(CellIndex c, std::uint32_t shown, const Leg& leg) const {
    if (!grid_.Inside(c)) return false;
    // The ends pass whatever lies under or near them, otherwise a start or goal in a tight spot
    // would rule out the leg.
    if (c == leg.from || c == leg.to) return true;
    const Cell& cell = grid_.At(c);
    // A shown tile lifts the forbidden and clearance tests below, but not the off-screen or
    // obstacle tests. A bridge index beyond the mask does not count as shown.
    bool tileShown = cell.bridge >= 0 && cell.bridge < MAX_BRIDGES && ((shown >> cell.bridge) & 1u);
    if (cell.under == Under::Off) return false;
    if (cell.under == Under::Forbidden && !tileShown) return false;
    if (grid_.Clearance(c, shown != 0) < leg.clearance && !tileShown) return false;
    // Touching its own parking before the paint point would close the trail without paint.
    if (cell.under == Under::Parking && leg.crowd >= 0 && cell.item == leg.crowd && !leg.mayPark)
        return false;
    return grid_.BlockDistance(c) >= leg.walkReach;
}

// Cost per world unit at a cell. It does not fall below 1, which Search needs for its
// straight-line estimate to hold. With clearance 0.5 and no obstacle near, it is 1 + (0.7 - 0.5) *
// 4 = 1.8.
float RoutePlanner::StepCost(CellIndex c, std::uint32_t shown, const Leg& leg) const {
    float cost = 1;
    float clear = grid_.Clearance(c, shown != 0);
    if (clear < PREFERRED_CLEARANCE) cost += (PREFERRED_CLEARANCE - clear) * 4;
    float block = grid_.BlockDistance(c);
    if (block < leg.walkReach + 0.8f) cost += (leg.walkReach + 0.8f - block) * 3;
    if (leg.penalty) cost += (*leg.penalty)[static_cast<std::size_t>(c.z) * grid_.Width() + c.x];
    return cost;
}

// Extra cost per cell, in the grid's flat order. It makes places dearer but does not close them,
// so a route through them is still found when there is no other. Amounts add up: a cell in two
// avoided corridors and near another crowd's parking gets 4 + 4 + 2 = 10.
std::vector<float> RoutePlanner::Penalties(int crowd, const std::vector<Route>& avoid,
                                           const std::vector<Danger>& dangers) const {
    std::vector<float> out(static_cast<std::size_t>(grid_.Width()) * grid_.Depth(), 0);
    for (int z = 0; z < grid_.Depth(); ++z)
        for (int x = 0; x < grid_.Width(); ++x) {
            Vector2 p = grid_.Centre({x, z});
            float& v = out[static_cast<std::size_t>(z) * grid_.Width() + x];
            for (const CrowdInfo& other : board_.crowds) {
                if (other.index == crowd) continue;
                if (Vector2::Distance(p, {other.start.x, other.start.z}) < NEAR_CROWD) v += 1.5f;
                if (Vector2::Distance(p, {other.parking.x, other.parking.z}) < NEAR_CROWD) v += 2;
            }
            for (const Route& r : avoid)
                if (DistanceToPolyline(p, r.corners) < AVOID_RADIUS) v += 4;
            for (const Danger& d : dangers)
                if (Vector2::Distance(p, d.centre) < d.radius) v += 8;
        }
    return out;
}

// Returns the cells from start to goal, both included, and sets shownAtEnd only when it succeeds.
std::optional<std::vector<CellIndex>> RoutePlanner::Search(Leg& leg) const {
    const int w = grid_.Width(), d = grid_.Depth();
    if (!grid_.Inside(leg.from) || !grid_.Inside(leg.to)) return std::nullopt;
    const std::size_t states = static_cast<std::size_t>(w) * d * MASKS;
    std::vector<float> best(states, std::numeric_limits<float>::infinity());
    std::vector<std::int32_t> parent(states, -1);
    auto id = [&](CellIndex c, std::uint32_t m) {
        // The mask takes the low part of the id, so dividing by MASKS gives back the cell and the
        // remainder gives the mask.
        return (static_cast<std::size_t>(c.z) * w + c.x) * MASKS + m;
    };
    auto cellOf = [&](std::size_t s) {
        std::size_t flat = s / MASKS;
        return CellIndex{static_cast<int>(flat % w), static_cast<int>(flat / w)};
    };
    Vector2 goal = grid_.Centre(leg.to);
    // Straight distance in world units, the same units as the step costs; since a unit costs at
    // least 1, it does not overestimate what is left.
    auto h = [&](CellIndex c) { return Vector2::Distance(grid_.Centre(c), goal); };
    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    // Drops bits beyond the mask, which would otherwise spill into the id of another cell.
    std::uint32_t startMask = leg.shownAtStart & (MASKS - 1);
    std::size_t start = id(leg.from, startMask);
    best[start] = 0;
    open.push({h(leg.from), start});
    const float cell = grid_.CellSize();
    while (!open.empty()) {
        auto [f, s] = open.top();
        open.pop();
        CellIndex c = cellOf(s);
        std::uint32_t mask = static_cast<std::uint32_t>(s % MASKS);
        float g = best[s];
        // A state is pushed again when a cheaper way to it turns up, and the older entry stays
        // queued; this skips it. The small tolerance keeps rounding from discarding a current
        // entry.
        if (f > g + h(c) + 1e-4f) continue;
        // The goal counts with whatever bridges are shown on arrival.
        if (c == leg.to) {
            std::vector<CellIndex> path;
            // Signed, so that the start's parent of -1 ends the loop.
            for (std::int64_t at = static_cast<std::int64_t>(s); at >= 0;
                 at = parent[static_cast<std::size_t>(at)])
                path.push_back(cellOf(static_cast<std::size_t>(at)));
            std::reverse(path.begin(), path.end());
            leg.shownAtEnd = mask;
            return path;
        }
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dz) continue;
                CellIndex n{c.x + dx, c.z + dz};
                if (!Passable(n, mask, leg)) continue;
                // No corner cutting past a blocked cell.
                if (dx && dz &&
                    (!Passable({c.x + dx, c.z}, mask, leg) || !Passable({c.x, c.z + dz}, mask, leg)))
                    continue;
                std::uint32_t next = mask;
                const Cell& nc = grid_.At(n);
                // The button's cell was itself judged with the old mask; its bridge helps only
                // from the next step on. Bits are only added, so a bridge stays shown for the rest
                // of the leg.
                if (nc.under == Under::Button && nc.item >= 0 && nc.item < RoutePlanner::MAX_BRIDGES)
                    next |= 1u << nc.item;
                float step = (dx && dz ? 1.41421356f : 1.0f) * cell;
                // Charges half the step at each cell's rate: a straight step of 0.2 between costs
                // 1 and 3 comes to 0.4.
                float cost = g + step * 0.5f * (StepCost(c, mask, leg) + StepCost(n, next, leg));
                std::size_t ns = id(n, next);
                if (cost < best[ns]) {
                    best[ns] = cost;
                    // Ids are stored in 32 bits, so the number of states has to stay within that
                    // range.
                    parent[ns] = static_cast<std::int32_t>(s);
                    open.push({cost + h(n), ns});
                }
            }
    }
    return std::nullopt;
}

// Keeps a corner, then moves on along the path while the straight line from it stays passable, and
// puts the next corner at the last cell that worked. The corners are cell centres; callers put the
// exact end points in their place.
std::vector<Vector2> RoutePlanner::Simplify(const std::vector<CellIndex>& cells, const Leg& leg) const {
    std::vector<Vector2> out;
    if (cells.empty()) return out;
    // The bridges shown when the pointer reaches each cell.
    std::vector<std::uint32_t> masks(cells.size(), leg.shownAtStart & (MASKS - 1));
    for (std::size_t i = 1; i < cells.size(); ++i) {
        masks[i] = masks[i - 1];
        const Cell& c = grid_.At(cells[i]);
        if (c.under == Under::Button && c.item >= 0 && c.item < MAX_BRIDGES) masks[i] |= 1u << c.item;
    }
    auto clear = [&](std::size_t i, std::size_t j) {
        // A straight line across a button could miss it, so cells before and after a newly pressed
        // one are not joined. With the button at cell 3 of 0 to 4, the masks differ from 3 on, and
        // cells 2 and 3 both become corners.
        if (masks[i] != masks[j]) return false;
        for (CellIndex c : grid_.CellsAlong(grid_.Centre(cells[i]), grid_.Centre(cells[j])))
            if (!Passable(c, masks[i], leg)) return false;
        return true;
    };
    std::size_t i = 0;
    out.push_back(grid_.Centre(cells[0]));
    while (i + 1 < cells.size()) {
        // The next cell is taken without a test because Search has already allowed that step.
        std::size_t j = i + 1;
        while (j + 1 < cells.size() && clear(i, j + 1))
            ++j;
        out.push_back(grid_.Centre(cells[j]));
        i = j;
    }
    return out;
}

// Both indices have to be valid here; Plan checks the crowd before it calls.
RouteResult RoutePlanner::PlanThrough(const RouteRequest& request, int paint, float clearance) const {
    const CrowdInfo& crowd = board_.crowds[static_cast<std::size_t>(request.crowd)];
    const PaintInfo& point = board_.paints[static_cast<std::size_t>(paint)];
    std::vector<float> penalty = Penalties(crowd.index, request.avoid, request.dangers);
    std::optional<CellIndex> start = grid_.CellOf({crowd.start.x, crowd.start.z});
    std::optional<CellIndex> pad = grid_.CellOf({point.centre.x, point.centre.z});
    std::optional<CellIndex> bay = grid_.CellOf({crowd.parking.x, crowd.parking.z});
    if (!start || !pad || !bay) return {std::nullopt, "its start, paint point or parking is off the board"};
    Leg first;
    first.crowd = crowd.index;
    first.from = *start;
    first.to = *pad;
    first.shownAtStart = request.bridgesShown;
    first.clearance = clearance;
    first.walkReach = Reach({{}, crowd.half, 0}) + WALK_MARGIN;
    first.penalty = &penalty;
    auto toPaint = Search(first);
    if (!toPaint) return {std::nullopt, "its paint point cannot be reached"};
    // The copy keeps clearance, reach and penalties. Parking is opened only now, so the first leg
    // cannot cross the crowd's own parking on its way to the paint.
    Leg second = first;
    second.mayPark = true;
    second.from = *pad;
    second.to = *bay;
    second.shownAtStart = first.shownAtEnd;
    auto toParking = Search(second);
    if (!toParking) return {std::nullopt, "its parking cannot be reached from its paint point"};

    Route route;
    route.paint = paint;
    route.corners = Simplify(*toPaint, first);
    route.corners.front() = {crowd.start.x, crowd.start.z};
    route.corners.back() = {point.centre.x, point.centre.z};
    // Taken before the second part is appended, while the paint point is still the last corner.
    // The second part then skips its first corner, which is that point again: 4 corners and 3 more
    // give 6, with paintCorner 3.
    route.paintCorner = static_cast<int>(route.corners.size()) - 1;
    std::vector<Vector2> rest = Simplify(*toParking, second);
    rest.back() = {crowd.parking.x, crowd.parking.z};
    route.corners.insert(route.corners.end(), rest.begin() + 1, rest.end());
    // Only bridges this route itself opens: from 01 at the start to 11 at the end leaves 10.
    route.bridgesUsed = second.shownAtEnd & ~request.bridgesShown;
    route.length = PolylineLength(route.corners);
    return {route, {}};
}

RouteResult RoutePlanner::Plan(const RouteRequest& request) const {
    if (request.crowd < 0 || request.crowd >= static_cast<int>(board_.crowds.size()))
        return {std::nullopt, "no such crowd"};
    const CrowdInfo& crowd = board_.crowds[static_cast<std::size_t>(request.crowd)];
    if (!crowd.parkingObject) return {std::nullopt, "it has no parking"};
    std::string problem = "it has no paint point of its colour";
    // Once a clearance gives a route, the later ones are not tried, even if they would allow a
    // shorter one.
    for (float clearance : CLEARANCES) {
        std::optional<Route> best;
        for (std::size_t p = 0; p < board_.paints.size(); ++p) {
            if (board_.paints[p].color != crowd.color) continue;
            RouteResult r = PlanThrough(request, static_cast<int>(p), clearance);
            if (!r.route) {
                problem = r.problem;
                continue;
            }
            // Compares real length, not search cost, so penalties shape each route but do not
            // decide between paint points.
            if (!best || r.route->length < best->length) best = r.route;
        }
        if (best) return {best, {}};
    }
    return {std::nullopt, problem};
}

std::vector<Route> RoutePlanner::Variants(int crowd, std::uint32_t bridgesShown, int count,
                                          const std::vector<Danger>& dangers) const {
    VariantSearch search(*this, crowd, bridgesShown, count, dangers);
    while (search.Step()) {
    }
    return search.Take();
}

RoutePlanner::VariantSearch::VariantSearch(const RoutePlanner& planner, int crowd, std::uint32_t bridgesShown,
                                           int count, std::vector<Danger> dangers)
    : planner_(planner), request_{crowd, bridgesShown, {}, std::move(dangers)}, count_(count) {}

// Does one piece of work per call and returns false once nothing is left. The first phase plans
// with a growing list of routes to avoid; the second covers paint points that no route uses yet
// and is not held to count_.
bool RoutePlanner::VariantSearch::Step() {
    if (corridors_) {
        // Repeats use up tries too, so the phase ends after twice the wanted number even if few
        // routes differ.
        if (tries_ < count_ * 2 && static_cast<int>(out_.size()) < count_) {
            ++tries_;
            RouteResult r = planner_.Plan(request_);
            if (r.route) {
                bool fresh = std::none_of(out_.begin(), out_.end(),
                                          [&](const Route& o) { return Similar(*r.route, o); });
                if (fresh) out_.push_back(*r.route);
                // Added even when it resembles an earlier route: its penalty then piles up on that
                // corridor and pushes the next try further away.
                request_.avoid.push_back(*r.route);
                return true;
            }
        }
        corridors_ = false;
    }
    // Each paint point of the colour gets its own best route too.
    const Board& board = planner_.board_;
    const CrowdInfo& c = board.crowds[static_cast<std::size_t>(request_.crowd)];
    for (; paint_ < board.paints.size(); ++paint_) {
        const int p = static_cast<int>(paint_);
        if (board.paints[paint_].color != c.color) continue;
        if (std::any_of(out_.begin(), out_.end(), [&](const Route& o) { return o.paint == p; })) continue;
        // Moves on before the return, which skips the loop's own increment; an unreachable point
        // would otherwise be tried again on each call.
        ++paint_;
        for (float clearance : CLEARANCES) {
            RouteResult r = planner_.PlanThrough(
                {request_.crowd, request_.bridgesShown, {}, request_.dangers}, p, clearance);
            if (r.route) {
                out_.push_back(*r.route);
                break;
            }
        }
        return true;
    }
    return false;
}

std::optional<Route> RoutePlanner::PlanDozer(Vector2 target, std::uint32_t bridgesShown) const {
    if (!board_.dozer) return std::nullopt;
    std::optional<CellIndex> from = grid_.CellOf({board_.dozer->start.x, board_.dozer->start.z});
    std::optional<CellIndex> to = grid_.CellOf(target);
    if (!from || !to) return std::nullopt;
    for (float clearance : CLEARANCES) {
        Leg leg;
        leg.from = *from;
        leg.to = *to;
        leg.shownAtStart = bridgesShown;
        leg.clearance = clearance;
        // With no reach, obstacles do not close a cell, though StepCost still makes those within
        // 0.8 of one dearer. The leg's crowd stays -1, so no parking is closed either.
        leg.walkReach = 0;
        auto cells = Search(leg);
        if (!cells) continue;
        Route route;
        route.corners = Simplify(*cells, leg);
        route.corners.front() = {board_.dozer->start.x, board_.dozer->start.z};
        route.corners.back() = target;
        route.length = PolylineLength(route.corners);
        return route;
    }
    return std::nullopt;
}

}  // namespace trailtown::autoplay
