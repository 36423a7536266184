// The board as the pointer sees it: a grid over the level's ground where each cell holds what a press
// aimed at its centre would hit (road, forbidden grass, a paint point, a parking, a bridge button, or
// something that takes no point), with distance fields to the forbidden ground and to the obstacles.
// Sampled with the game's own ray casts, so whatever marks the ground in a level is what counts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/autoplay/BoardModel.h"
#include "game/autoplay/PointerProbe.h"

namespace trailtown::autoplay {

enum class Under : std::uint8_t {
    Off,        // off screen: the pointer cannot go there
    Nothing,    // the ray hits nothing: no point taken
    Ground,     // "Plane": a trail point
    Forbidden,  // "Base": breaks the trail
    Paint,      // item: index in Board::paints
    Parking,    // item: the crowd whose parking it is, or -1
    Button,     // item: index in Board::bridges
    Other,      // anything else (crowds, coins, gates): no point taken
};

struct Cell {
    Under under = Under::Off;
    int item = -1;
    int bridge = -1;  // a tile of this bridge lies here, hidden or shown
};

struct CellIndex {
    int x = 0, z = 0;
    bool operator==(const CellIndex&) const = default;
};

class PointerGrid {
public:
    static constexpr float DEFAULT_CELL = 0.2f;

    PointerGrid() = default;
    // What the pointer hits at every cell of the board's ground, and the distances, in one go.
    static PointerGrid Sample(const Board& board, const PointerProbe& probe, float cellSize = DEFAULT_CELL);
    // The same in pieces, to spread it over frames: Unsampled, SampleRows for every row, then
    // ComputeDistances.
    static PointerGrid Unsampled(const Board& board, float cellSize = DEFAULT_CELL);
    // Rows [fromZ, toZ) (clipped to the grid); returns the row after the last one sampled.
    int SampleRows(const Board& board, const PointerProbe& probe, int fromZ, int toZ);

    // Size in cells, the cell's side in world units, and the cells themselves.
    int Width() const { return width_; }
    int Depth() const { return depth_; }
    float CellSize() const { return cell_; }
    bool Inside(CellIndex c) const { return c.x >= 0 && c.z >= 0 && c.x < width_ && c.z < depth_; }
    const Cell& At(CellIndex c) const { return cells_[Flat(c)]; }
    // The cell nearest a ground point; none outside the grid.
    std::optional<CellIndex> CellOf(engine::Vector2 xz) const;
    // The ground point at a cell's centre.
    engine::Vector2 Centre(CellIndex c) const;
    // World units from the cell's centre to the nearest forbidden or off-screen cell; with the bridges
    // shown, their tiles count as ground.
    float Clearance(CellIndex c, bool bridgesShown = false) const {
        return (bridgesShown ? clearanceShown_ : clearance_)[Flat(c)];
    }
    // World units to the nearest obstacle or bomb.
    float BlockDistance(CellIndex c) const { return blockDistance_[Flat(c)]; }
    // BlockDistance of the point's cell; far away outside the grid.
    float BlockDistanceAt(engine::Vector2 xz) const;
    // Every cell a straight segment passes through, in order (both cells at a corner it crosses).
    std::vector<CellIndex> CellsAlong(engine::Vector2 a, engine::Vector2 b) const;
    // Clearance of the point's cell (bridges hidden); 0 outside the grid.
    float ClearanceAt(engine::Vector2 xz) const;

    // Tests build grids by hand.
    PointerGrid(engine::Vector2 origin, float cellSize, int width, int depth);
    Cell& Mutable(CellIndex c) { return cells_[Flat(c)]; }
    // The clearances and block distances from the sampled cells; the last piece of a sampling.
    void ComputeDistances(const Board& board);

private:
    std::size_t Flat(CellIndex c) const { return static_cast<std::size_t>(c.z) * width_ + c.x; }

    engine::Vector2 origin_;  // centre of cell (0, 0)
    float cell_ = DEFAULT_CELL;
    int width_ = 0, depth_ = 0;
    std::vector<Cell> cells_;
    std::vector<float> clearance_;
    std::vector<float> clearanceShown_;
    std::vector<float> blockDistance_;
};

}  // namespace trailtown::autoplay
