// Pointer routes on boards drawn as text: the margin from the grass, the own parking kept for last,
// bridge buttons before their tiles, and another corridor when one is asked for.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/autoplay/RoutePlanner.h"

using engine::Vector2;
using namespace trailtown::autoplay;

namespace {

// One character of a drawing is a quarter of a unit wide, so column 9 is 2.25 units along x.
constexpr float CELL = 0.25f;

// '#' grass, '.' road, 'S' the crowd, 'P' its paint point, 'X' its parking, 'B' a bridge button,
// '~' grass where that button's tiles appear. Column is x, row is z, one cell each.
class TextBoard {
public:
    explicit TextBoard(std::string_view text) : TextBoard(Rows(text)) {}
    // Every row must be at least as long as the first, which sets the width, and the drawing needs
    // at least one 'P' and one 'X', because their sums are divided by their counts below.
    explicit TextBoard(const std::vector<std::string>& rows) {
        world.BeginEmptyScene("TextBoard");
        const int depth = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows.front().size());
        grid = PointerGrid({0, 0}, CELL, width, depth);
        // paint and parking gather the centres of all their cells and become averages after the
        // loop. A parking drawn in columns 7 to 9 of rows 4 and 5 ends up in column 8, on the line
        // between the two rows.
        Vector2 start, paint, parking;
        int paints = 0, parkings = 0;
        CrowdInfo crowd;
        bool bridge = false;
        for (int z = 0; z < depth; ++z)
            for (int x = 0; x < width; ++x) {
                Cell& c = grid.Mutable({x, z});
                Vector2 at = grid.Centre({x, z});
                switch (rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)]) {
                    case '#':
                        c.under = Under::Forbidden;
                        break;
                    case '~':
                        c.under = Under::Forbidden;
                        // The tiles stay forbidden ground. The 0 is the index of the single entry
                        // in board.bridges, the same one the button's item names.
                        c.bridge = 0;
                        bridge = true;
                        break;
                    case 'S':
                        c.under = Under::Other;
                        start = at;
                        break;
                    case 'P':
                        c.under = Under::Paint;
                        c.item = 0;
                        paint = paint + at;
                        ++paints;
                        break;
                    case 'X':
                        c.under = Under::Parking;
                        c.item = 0;
                        parking = parking + at;
                        ++parkings;
                        break;
                    case 'B':
                        c.under = Under::Button;
                        c.item = 0;
                        bridge = true;
                        break;
                    default:
                        c.under = Under::Ground;
                }
            }
        paint = paint / static_cast<float>(paints);
        parking = parking / static_cast<float>(parkings);
        // The grid's second axis is the world's z, so a Vector2's y goes into z and the height
        // stays 0.
        crowd.start = {start.x, 0, start.y};
        crowd.parking = {parking.x, 0, parking.y};
        crowd.parkingObject = world.CreateObject("Parking");
        board.crowds.push_back(crowd);
        board.paints.push_back(
            {trailtown::ColorType::Blue, {paint.x, 0, paint.y}, world.CreateObject("Paint")});
        // A button or a tile alone is enough to add the entry that their cells refer to by index
        // 0.
        if (bridge) board.bridges.push_back({world.CreateObject("Button"), {}, {}, {}});
        // Comes last because the distances are worked out from the finished cells and board.
        grid.ComputeDistances(board);
    }

    // Points every tenth of a cell along the route, with how far along the route they are.
    std::vector<Vector2> Samples(const Route& r) const {
        std::vector<Vector2> out;
        for (std::size_t i = 0; i + 1 < r.corners.size(); ++i) {
            Vector2 a = r.corners[i], b = r.corners[i + 1];
            // A leg 1 unit long gets about 40 steps of 0.025. The minimum of 1 keeps a leg shorter
            // than one step, or of no length, from dividing by zero.
            int n = std::max(1, static_cast<int>(Vector2::Distance(a, b) / (CELL * 0.1f)));
            for (int k = 0; k < n; ++k)
                out.push_back(a + (b - a) * (static_cast<float>(k) / n));
        }
        // Each leg leaves out its own end, since the next one starts there, so the last corner has
        // to be added here.
        out.push_back(r.corners.back());
        return out;
    }
    // The cell is dereferenced unchecked, so p has to lie on the board.
    const Cell& At(Vector2 p) const { return grid.At(*grid.CellOf(p)); }
    // Empty lines are dropped, so the line break that opens each raw string does not become row 0.
    static std::vector<std::string> Rows(std::string_view text) {
        std::vector<std::string> rows;
        std::size_t at = 0;
        while (at < text.size()) {
            // Without a further line break find gives npos, the largest value, and the minimum
            // turns that into the end of the text.
            std::size_t end = std::min(text.find('\n', at), text.size());
            if (end > at) rows.emplace_back(text.substr(at, end - at));
            at = end + 1;
        }
        return rows;
    }

    // Declared before the board, so it is destroyed after it: the board refers to objects created
    // in this world.
    engine::World world;
    Board board;
    PointerGrid grid;
};

TEST(RoutePlanner, KeepsItsMarginFromTheGrassRoundACorner) {
    TextBoard t(R"(
###############
#.....#########
#.....#########
#..S..#########
#.....#########
#.....#########
#.....#########
#.............#
#...........P.#
#.............#
#.............#
#########.....#
#########.....#
#########..X..#
#########.....#
###############
)");
    RoutePlanner planner(t.board, t.grid);
    RouteResult r = planner.Plan({0, 0, {}, {}});
    ASSERT_TRUE(r.route) << r.problem;
    const Route& route = *r.route;
    // Compared exactly: the route has to turn on the paint point itself, not merely pass near it.
    EXPECT_EQ(route.corners[static_cast<std::size_t>(route.paintCorner)].x, t.board.paints[0].centre.x);
    EXPECT_EQ(route.corners.back().x, t.board.crowds[0].parking.x);
    for (Vector2 p : t.Samples(route)) {
        EXPECT_NE(t.At(p).under, Under::Forbidden) << p.x << ", " << p.y;
        // Staying off the grass is not enough, the whole route must keep the first clearance in
        // the list. The small allowance covers rounding in the points between corners.
        EXPECT_GE(t.grid.ClearanceAt(p), RoutePlanner::CLEARANCES[0] - 1e-4f) << p.x << ", " << p.y;
    }
}

// The parking lies on the straight line from the crowd to the paint, so the direct way would cross
// it.
TEST(RoutePlanner, GoesRoundItsOwnParkingOnTheWayToThePaint) {
    TextBoard t(R"(
#################
#...............#
#...............#
#...............#
#.S....XXX....P.#
#......XXX......#
#...............#
#...............#
#################
)");
    RouteResult r = RoutePlanner(t.board, t.grid).Plan({0, 0, {}, {}});
    ASSERT_TRUE(r.route) << r.problem;
    std::vector<Vector2> samples = t.Samples(*r.route);
    Vector2 paint{t.board.paints[0].centre.x, t.board.paints[0].centre.z};
    bool painted = false;
    for (Vector2 p : samples) {
        // Corners are sampled exactly, so this tight distance finds the paint although samples lie
        // 0.025 apart. Once set the flag stays set, and the parking may then be entered.
        painted = painted || Vector2::Distance(p, paint) < 1e-3f;
        if (!painted) {
            EXPECT_NE(t.At(p).under, Under::Parking) << "the trail would close without paint";
        }
    }
    EXPECT_TRUE(painted);
    EXPECT_EQ(t.At(samples.back()).under, Under::Parking);
}

// The tiles fill two rows from edge to edge, so the parking can only be reached across them. The
// paint and the button are both on the crowd's side.
const char* const RIVER = R"(
###########
#.........#
#.S.......#
#.........#
#...P.....#
#.......B.#
#~~~~~~~~~#
#~~~~~~~~~#
#.........#
#...XXX...#
#...XXX...#
###########
)";

TEST(RoutePlanner, PressesTheBridgeButtonBeforeCrossingTheTiles) {
    TextBoard t(RIVER);
    RouteResult r = RoutePlanner(t.board, t.grid).Plan({0, 0, {}, {}});
    ASSERT_TRUE(r.route) << r.problem;
    EXPECT_EQ(r.route->bridgesUsed, 1u);
    bool pressed = false, crossed = false;
    for (Vector2 p : t.Samples(*r.route)) {
        // Updated before the tile check, so the button counts from the first sample on it.
        pressed = pressed || t.At(p).under == Under::Button;
        if (t.At(p).bridge == 0) {
            crossed = true;
            EXPECT_TRUE(pressed) << "on a tile at " << p.x << ", " << p.y << " before the button";
        }
    }
    // Without this a route that never touched a tile would pass, as the check in the loop would
    // not have run.
    EXPECT_TRUE(crossed);
}

TEST(RoutePlanner, AParkingBeyondGrassWithoutABridgeIsUnreachable) {
    std::vector<std::string> rows = TextBoard::Rows(RIVER);
    // Tiles become plain grass and the button plain road, so no bridge is added to the board. The
    // paint can still be reached, which is why the problem names only the second half of the way.
    for (auto& row : rows)
        for (char& c : row)
            if (c == '~' || c == 'B') c = c == '~' ? '#' : '.';
    TextBoard t(rows);
    RouteResult r = RoutePlanner(t.board, t.grid).Plan({0, 0, {}, {}});
    EXPECT_FALSE(r.route);
    EXPECT_EQ(r.problem, "its parking cannot be reached from its paint point");
}

// Crowd and paint are both in row 8, the middle of an island covering rows 4 to 12, so neither way
// round is shorter on the way to the paint.
TEST(RoutePlanner, OffersTheOtherCorridorRoundAnIsland) {
    TextBoard t(R"(
###################
#.................#
#.................#
#.................#
#....#########....#
#....#########....#
#....#########....#
#....#########....#
#.S..#########..P.#
#....#########....#
#....#########....#
#....#########....#
#....#########....#
#.................#
#.................#
#.................#
#.XXX.............#
#.XXX.............#
###################
)");
    std::vector<Route> routes = RoutePlanner(t.board, t.grid).Variants(0, 0, 2);
    ASSERT_EQ(routes.size(), 2u);
    // Halfway between start and paint, one goes above the island (small z) and one below.
    auto sideAtMiddle = [&](const Route& r) {
        float middleX = 9 * CELL;
        // The window is 0.1 wide and samples are at most about 0.05 apart, so a leg along x cannot
        // jump over it. The first hit belongs to the way to the paint; the way back to the parking
        // comes later.
        for (Vector2 p : t.Samples(r))
            if (std::abs(p.x - middleX) < CELL * 0.2f) return p.y < 8 * CELL ? -1 : 1;
        return 0;
    };
    // The product is -1 only when the routes take opposite sides. A route that never passes the
    // middle gives 0 and fails too.
    EXPECT_EQ(sideAtMiddle(routes[0]) * sideAtMiddle(routes[1]), -1);
}

}  // namespace
