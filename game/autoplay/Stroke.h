// One drawing gesture as a player makes it: press on the crowd (or the bulldozer), one pointer
// position per frame along the route at a chosen pace, release. Built together with what the trail
// will hold afterwards, by running the trail's drawing rules over the very ray casts the input
// controller will make, so the walk that follows can be forecast before anything is drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/autoplay/BoardModel.h"
#include "game/autoplay/PointerGrid.h"
#include "game/autoplay/PointerProbe.h"
#include "game/autoplay/RoutePlanner.h"

namespace trailtown::autoplay {

inline constexpr int DOZER = -1;  // owner of the bulldozer's stroke

struct StrokeFrame {
    engine::Vector2 pixel;
    int waitForBridge = -1;  // hold here until this bridge's tiles are all shown
};

struct Stroke {
    int owner = DOZER;
    float pace = 0.5f;  // world units between pointer positions
    engine::Vector2 pressPixel;
    std::vector<StrokeFrame> drags;       // the pointer is released where the last one is
    std::vector<engine::Vector3> points;  // the trail afterwards
    std::uint32_t bridgesShown = 0;       // after this stroke
    std::string problem;                  // why the trail would not be complete; empty when it is
    bool Ok() const { return problem.empty(); }
};

class StrokeBuilder {
public:
    // Keeps references to all three: they must outlive the builder.
    StrokeBuilder(const Board& board, const PointerGrid& grid, const PointerProbe& probe)
        : board_(board), grid_(grid), probe_(probe) {}

    // The pointer frames that draw a crowd's route at this pace, and the trail the game would keep.
    Stroke ForCrowd(int crowd, const Route& route, float pace, std::uint32_t shownBefore) const;
    // An empty route is a press and release on the bulldozer: it stays where it is.
    Stroke ForDozer(const Route& route, float pace, std::uint32_t shownBefore) const;

private:
    std::vector<engine::Vector3> AimPoints(const Route& route, float pace) const;
    bool FindPressPixel(int owner, engine::Vector3 boxCentre, engine::Vector2& pixel) const;

    const Board& board_;
    const PointerGrid& grid_;
    const PointerProbe& probe_;
};

}  // namespace trailtown::autoplay
