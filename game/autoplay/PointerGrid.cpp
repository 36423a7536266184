/*
 * Lays a grid over the level's ground, records what the pointer would hit in each cell, and turns
 * that into distance fields for route planning. The area comes from tagged colliders, crowds and
 * bridge tiles; the rows are then probed through the game camera, and the distances are worked out
 * from the finished cells. ComputeDistances therefore has to come after the last row: until then
 * the fields hold FAR_AWAY and the ground looks wide open. Sample runs these steps in order in one
 * call, while a caller spreading the work keeps the same order itself.
 */
#include "game/autoplay/PointerGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace trailtown::autoplay {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float FAR_AWAY = 1e6f;
constexpr float BOARD_MARGIN = 0.6f;

// Treats the point as a box of no size, so bridge tiles and blocks share the one overlap test.
bool Contains(const GroundBox& box, Vector2 p) {
    return Overlap(box, GroundBox{p, {0, 0}, 0});
}

// Starts inside out, with each minimum above its maximum, so the first Add sets both ends and
// Valid stays false until something has been added.
struct Extent {
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = -minX, maxZ = -minX;
    void Add(float x, float z) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }
    bool Valid() const { return minX <= maxX && minZ <= maxZ; }
};

Extent GroundExtent(const Board& board) {
    Extent e;
    for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>()) {
        const engine::GameObject& go = *c->gameObject;
        if (!go.CompareTag(tags::PLANE) && !go.CompareTag(tags::BASE)) continue;
        engine::Bounds b = c->GetBounds();
        e.Add(b.Min().x, b.Min().z);
        e.Add(b.Max().x, b.Max().z);
    }
    for (const CrowdInfo& c : board.crowds) {
        e.Add(c.start.x, c.start.z);
        e.Add(c.parking.x, c.parking.z);
    }
    for (const BridgeInfo& b : board.bridges)
        for (const GroundBox& t : b.tiles) {
            // A tile is added as a square of half side Reach round its centre, not by its own
            // corners.
            float r = Reach(t);
            e.Add(t.centre.x - r, t.centre.y - r);
            e.Add(t.centre.x + r, t.centre.y + r);
        }
    return e;
}

// Two-pass distance transform in cell units: seeds are 0, a straight step adds 1 and a diagonal
// one the square root of 2. With a lone seed, the cell 3 across and 1 down gets 2 + 1.41 = 3.41, a
// little over the true 3.16. `outside` is the value read beyond the edge: 0 makes the border act
// as a seed, FAR_AWAY makes it count for nothing.
template <class Seed>
std::vector<float> Chamfer(int width, int depth, float outside, Seed isSeed) {
    const float diag = std::sqrt(2.0f);
    std::vector<float> d(static_cast<std::size_t>(width) * depth, FAR_AWAY);
    auto at = [&](int x, int z) -> float {
        if (x < 0 || z < 0 || x >= width || z >= depth) return outside;
        return d[static_cast<std::size_t>(z) * width + x];
    };
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x)
            if (isSeed(x, z)) d[static_cast<std::size_t>(z) * width + x] = 0;
    // This pass carries distances from the left and from earlier rows; it reads only neighbours it
    // has already visited.
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) {
            float& v = d[static_cast<std::size_t>(z) * width + x];
            v = std::min(
                {v, at(x - 1, z) + 1, at(x, z - 1) + 1, at(x - 1, z - 1) + diag, at(x + 1, z - 1) + diag});
        }
    // The mirrored pass brings in seeds to the right and in later rows, so the values are final
    // only after it.
    for (int z = depth - 1; z >= 0; --z)
        for (int x = width - 1; x >= 0; --x) {
            float& v = d[static_cast<std::size_t>(z) * width + x];
            v = std::min(
                {v, at(x + 1, z) + 1, at(x, z + 1) + 1, at(x + 1, z + 1) + diag, at(x - 1, z + 1) + diag});
        }
    return d;
}

}  // namespace

// The distance fields take their size from cells_, which works because the header declares cells_
// before them.
PointerGrid::PointerGrid(Vector2 origin, float cellSize, int width, int depth)
    : origin_(origin),
      cell_(cellSize),
      width_(width),
      depth_(depth),
      cells_(static_cast<std::size_t>(width) * depth),
      clearance_(cells_.size(), FAR_AWAY),
      clearanceShown_(cells_.size(), FAR_AWAY),
      blockDistance_(cells_.size(), FAR_AWAY) {}

std::optional<CellIndex> PointerGrid::CellOf(Vector2 xz) const {
    // Rounds rather than truncates because origin_ is the centre of cell (0, 0). With 0.2 cells, a
    // point 0.29 past the origin is 1.45 cells along and falls in cell 1, which spans 0.1 to 0.3.
    CellIndex c{static_cast<int>(std::lround((xz.x - origin_.x) / cell_)),
                static_cast<int>(std::lround((xz.y - origin_.y) / cell_))};
    if (!Inside(c)) return std::nullopt;
    return c;
}

Vector2 PointerGrid::Centre(CellIndex c) const {
    return {origin_.x + c.x * cell_, origin_.y + c.z * cell_};
}

float PointerGrid::BlockDistanceAt(Vector2 xz) const {
    std::optional<CellIndex> c = CellOf(xz);
    return c ? BlockDistance(*c) : FAR_AWAY;
}

// The off-grid answers here and in BlockDistanceAt match the border values ComputeDistances hands
// to Chamfer.
float PointerGrid::ClearanceAt(Vector2 xz) const {
    std::optional<CellIndex> c = CellOf(xz);
    return c ? Clearance(*c) : 0;
}

// Walks from cell to cell by crossing whichever boundary comes next along the segment. The cells
// are not clipped, so a caller has to test Inside before reading them from the grid.
std::vector<CellIndex> PointerGrid::CellsAlong(Vector2 a, Vector2 b) const {
    std::vector<CellIndex> out;
    // In cell units with cell (i, j) covering [i, i + 1) x [j, j + 1).
    float ax = (a.x - origin_.x) / cell_ + 0.5f, az = (a.y - origin_.y) / cell_ + 0.5f;
    float bx = (b.x - origin_.x) / cell_ + 0.5f, bz = (b.y - origin_.y) / cell_ + 0.5f;
    int x = static_cast<int>(std::floor(ax)), z = static_cast<int>(std::floor(az));
    const int ex = static_cast<int>(std::floor(bx)), ez = static_cast<int>(std::floor(bz));
    const int sx = bx > ax ? 1 : -1, sz = bz > az ? 1 : -1;
    const float dx = std::abs(bx - ax), dz = std::abs(bz - az);
    const float inf = std::numeric_limits<float>::infinity();
    // Fractions of the segment at which the next column and row boundaries are crossed. From 0.5
    // to 2.5, boundaries 1 and 2 come at 0.25 and 0.75, so nextX starts at 0.25 and stepX is 0.5.
    // An axis without movement gets infinity and is not chosen.
    float nextX = dx > 0 ? (sx > 0 ? std::floor(ax) + 1 - ax : ax - std::floor(ax)) / dx : inf;
    float nextZ = dz > 0 ? (sz > 0 ? std::floor(az) + 1 - az : az - std::floor(az)) / dz : inf;
    const float stepX = dx > 0 ? 1 / dx : inf, stepZ = dz > 0 ? 1 / dz : inf;
    // Ends the walk even if rounding carries it past the end cell, where the equality test alone
    // would not stop it.
    const int limit = std::abs(ex - x) + std::abs(ez - z) + 2;
    out.push_back({x, z});
    for (int i = 0; i < limit && !(x == ex && z == ez); ++i) {
        // The segment crosses a corner, so both side cells go in before the diagonal one. From the
        // centre of (0, 0) to that of (1, 1) the list is (0, 0), (1, 0), (0, 1), (1, 1).
        if (std::abs(nextX - nextZ) < 1e-6f) {
            out.push_back({x + sx, z});
            out.push_back({x, z + sz});
            x += sx;
            z += sz;
            nextX += stepX;
            nextZ += stepZ;
        } else if (nextX < nextZ) {
            x += sx;
            nextX += stepX;
        } else {
            z += sz;
            nextZ += stepZ;
        }
        out.push_back({x, z});
    }
    return out;
}

void PointerGrid::ComputeDistances(const Board& board) {
    auto forbidden = [&](int x, int z) {
        Under u = At({x, z}).under;
        return u == Under::Forbidden || u == Under::Off;
    };
    // One field stands for all combinations of shown bridges, so it frees the tiles of all of them
    // at once.
    auto forbiddenShown = [&](int x, int z) { return At({x, z}).bridge < 0 && forbidden(x, z); };
    clearance_ = Chamfer(width_, depth_, 0, forbidden);
    clearanceShown_ = Chamfer(width_, depth_, 0, forbiddenShown);
    // Turns centre-to-centre cells into world units up to the near edge of the forbidden cell.
    // With 0.2 cells, its direct neighbour gets 0.2 - 0.1 = 0.1, and the forbidden cell itself is
    // clamped from -0.1 to 0.
    for (auto* field : {&clearance_, &clearanceShown_})
        for (float& v : *field)
            v = std::max(0.0f, v * cell_ - cell_ * 0.5f);
    if (board.blocks.empty()) {
        std::fill(blockDistance_.begin(), blockDistance_.end(), FAR_AWAY);
        return;
    }
    auto blocked = [&](int x, int z) {
        Vector2 p = Centre({x, z});
        return std::any_of(board.blocks.begin(), board.blocks.end(),
                           [&](const BlockInfo& b) { return Contains(b.box, p); });
    };
    blockDistance_ = Chamfer(width_, depth_, FAR_AWAY, blocked);
    // A cell no seed reached keeps FAR_AWAY itself, the same value BlockDistanceAt gives off the
    // grid.
    for (float& v : blockDistance_)
        v = v >= FAR_AWAY ? FAR_AWAY : v * cell_;
}

PointerGrid PointerGrid::Sample(const Board& board, const PointerProbe& probe, float cellSize) {
    PointerGrid grid = Unsampled(board, cellSize);
    engine::QueryBatch batch;  // nothing moves while the board is sampled in one go
    grid.SampleRows(board, probe, 0, grid.depth_);
    grid.ComputeDistances(board);
    return grid;
}

PointerGrid PointerGrid::Unsampled(const Board& board, float cellSize) {
    Extent e = GroundExtent(board);
    // With nothing to measure the grid has no cells, so Inside fails for any index and CellOf
    // returns none.
    if (!e.Valid()) return PointerGrid({0, 0}, cellSize, 0, 0);
    Vector2 origin{e.minX - BOARD_MARGIN, e.minZ - BOARD_MARGIN};
    // The extra column is there because cells are centred on the origin. An extent of 10.1 plus
    // margins is 11.3, or 56.5 cells of 0.2; that rounds up to 57, and 58 centres reach 11.4.
    int width = static_cast<int>(std::ceil((e.maxX - e.minX + 2 * BOARD_MARGIN) / cellSize)) + 1;
    int depth = static_cast<int>(std::ceil((e.maxZ - e.minZ + 2 * BOARD_MARGIN) / cellSize)) + 1;
    return PointerGrid(origin, cellSize, width, depth);
}

// The return value can serve as the next fromZ, with sampling done once it reaches Depth. With 50
// rows, asking for [40, 60) samples up to 49 and returns 50.
int PointerGrid::SampleRows(const Board& board, const PointerProbe& probe, int fromZ, int toZ) {
    const float aimY = board.planeY + 0.01f;
    toZ = std::min(toZ, depth_);
    for (int z = std::max(fromZ, 0); z < toZ; ++z)
        for (int x = 0; x < width_; ++x) {
            // `item` and `bridge` are written only on a match and not reset first, so the row is
            // expected to hold default cells.
            Cell& cell = Mutable({x, z});
            Vector2 c = Centre({x, z});
            // Bridges come from the board model and not from the ray, which is how hidden tiles
            // get recorded. Where tiles of two bridges overlap, the later bridge wins.
            for (std::size_t b = 0; b < board.bridges.size(); ++b)
                for (const GroundBox& tile : board.bridges[b].tiles)
                    if (Contains(tile, c)) cell.bridge = static_cast<int>(b);
            // The ray goes through the pixel where this point shows, so an object standing between
            // camera and ground there decides the cell.
            ProbeHit hit = probe.AtWorld({c.x, aimY, c.y});
            if (!hit.onScreen) {
                cell.under = Under::Off;
            } else if (!hit.object) {
                cell.under = Under::Nothing;
            } else if (hit.Tagged(tags::PARKING)) {
                cell.under = Under::Parking;
                for (const CrowdInfo& crowd : board.crowds)
                    if (crowd.parkingObject.Get() == hit.object) cell.item = crowd.index;
            } else if (hit.Tagged(tags::PAINT)) {
                cell.under = Under::Paint;
                for (std::size_t p = 0; p < board.paints.size(); ++p)
                    if (board.paints[p].object.Get() == hit.object) cell.item = static_cast<int>(p);
            } else if (hit.Tagged(tags::TILE_BTN)) {
                cell.under = Under::Button;
                for (std::size_t b = 0; b < board.bridges.size(); ++b)
                    if (board.bridges[b].button.Get() == hit.object) cell.item = static_cast<int>(b);
            } else if (hit.Tagged(tags::BASE)) {
                cell.under = Under::Forbidden;
            } else if (hit.Tagged(tags::PLANE)) {
                cell.under = Under::Ground;
            } else {
                cell.under = Under::Other;
            }
        }
    return std::max(toZ, fromZ);
}

}  // namespace trailtown::autoplay
