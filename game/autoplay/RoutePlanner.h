// Where the pointer goes for one crowd: a search on the pointer grid from the crowd to a paint point
// of its colour and on to its parking, keeping a margin from forbidden ground (so no pixel precision
// is needed) and from obstacles, passing bridge buttons before their tiles, and offering a few
// different corridors so the timing of crossing crowds can be varied.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/PointerGrid.h"

namespace trailtown::autoplay {

struct Route {
    std::vector<engine::Vector2> corners;  // from the crowd's start to its parking
    int paintCorner = 0;                   // index of the paint point's centre in corners
    int paint = -1;                        // index in Board::paints
    std::uint32_t bridgesUsed = 0;         // bits of Board::bridges whose buttons it presses
    float length = 0;
};

// Shortest distance from a point to a polyline.
float DistanceToPolyline(engine::Vector2 p, const std::vector<engine::Vector2>& line);
float PolylineLength(const std::vector<engine::Vector2>& line);

// A place to keep away from, learnt from a failed attempt.
struct Danger {
    engine::Vector2 centre;
    float radius = 1;
};

struct RouteRequest {
    int crowd = 0;
    std::uint32_t bridgesShown = 0;  // shown by trails drawn before this one
    std::vector<Route> avoid;        // earlier variants: find another corridor
    std::vector<Danger> dangers;
};

struct RouteResult {
    std::optional<Route> route;
    std::string problem;  // why there is none
};

class RoutePlanner {
public:
    // Margins from forbidden ground, tried in turn: the preferred one, then tighter.
    static constexpr float CLEARANCES[] = {0.35f, 0.2f, 0.1f};
    static constexpr int MAX_BRIDGES = 4;

    // Keeps references to both: they must outlive the planner.
    RoutePlanner(const Board& board, const PointerGrid& grid) : board_(board), grid_(grid) {}

    // The shortest route for a crowd through a paint point of its colour to its parking, at the widest
    // margin that finds one; otherwise why there is none.
    RouteResult Plan(const RouteRequest& request) const;
    // Up to `count` routes in different corridors (and through each paint point of the colour).
    std::vector<Route> Variants(int crowd, std::uint32_t bridgesShown, int count,
                                const std::vector<Danger>& dangers = {}) const;
    // A route for the bulldozer from where it stands to `target` (no paint, no parking).
    std::optional<Route> PlanDozer(engine::Vector2 target, std::uint32_t bridgesShown) const;

    // Variants a route at a time, to spread the search over frames; the same routes in the same order.
    class VariantSearch {
    public:
        VariantSearch(const RoutePlanner& planner, int crowd, std::uint32_t bridgesShown, int count,
                      std::vector<Danger> dangers);
        // Plans one more route; false once there is nothing left to plan.
        bool Step();
        std::vector<Route> Take() { return std::move(out_); }

    private:
        const RoutePlanner& planner_;
        RouteRequest request_;
        int count_;
        int tries_ = 0;          // corridors asked for so far
        bool corridors_ = true;  // still asking for different corridors
        std::size_t paint_ = 0;  // then each paint point of the colour
        std::vector<Route> out_;
    };

private:
    struct Leg;
    std::optional<std::vector<CellIndex>> Search(Leg& leg) const;
    std::vector<engine::Vector2> Simplify(const std::vector<CellIndex>& cells, const Leg& leg) const;
    bool Passable(CellIndex c, std::uint32_t shown, const Leg& leg) const;
    float StepCost(CellIndex c, std::uint32_t shown, const Leg& leg) const;
    RouteResult PlanThrough(const RouteRequest& request, int paint, float clearance) const;
    std::vector<float> Penalties(int crowd, const std::vector<Route>& avoid,
                                 const std::vector<Danger>& dangers) const;

    const Board& board_;
    const PointerGrid& grid_;
};

}  // namespace trailtown::autoplay
