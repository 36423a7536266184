#include "game/levelgen/LevelGen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "game/levelgen/Mechanisms.h"
#include "game/levelgen/Random.h"
#include "game/levelgen/Rejected.h"

namespace trailtown::levelgen {

namespace {

constexpr std::array<const char*, 5> COLORS = {"Blue", "Red", "Orange", "Pink", "Green"};
constexpr int START_ROW = 17;
constexpr int PARKING_ROW = 0;
constexpr int BAR_FIRST = 4, BAR_LAST = 11;  // where a cross road's upper row may lie
constexpr int PAINT_LOW_FIRST = 14, PAINT_LOW_LAST = 15;
constexpr int TOP_PAINT_ROW = 2;
constexpr int MAX_ATTEMPTS = 64;

// Left columns of the two-cell lanes, by crowd count: a cell of grass at least between lanes.
const std::vector<std::vector<int>>& LaneSets(int crowds) {
    static const std::vector<std::vector<int>> two = {{1, 9}, {0, 10}, {2, 8}, {1, 7}, {3, 9}};
    static const std::vector<std::vector<int>> three = {{0, 5, 10}, {1, 5, 9}, {0, 4, 10}, {1, 6, 10}};
    static const std::vector<std::vector<int>> four = {{0, 3, 7, 10}};
    return crowds <= 2 ? two : crowds == 3 ? three : four;
}

struct Shape {
    int crowds = 2;
    int bars = 1;
    int cuts = 0;
    int bombs = 0;
    int coins = 0;
    int gates = 0;
    int bridges = 0;
    int dozers = 0;
};

// The curve: more crowds, cross roads and cut lanes as the number grows, coins past the first
// twenty, the mechanisms one after the other, and every fifth level a breather with the least of each
// for its stage.
// A gate first (from 81): one crowd waits for another, a wait the player sees coming. Then a bridge
// (from 121): a trail must go over a button before the water. The bulldozer last (from 161): one
// more thing to draw and one more mover to keep clear of.
Shape ShapeOf(int number, Random& rng) {
    const int d = number - FIRST_GENERATED;
    Shape s;
    // A fourth crowd ever more often from level 181 on, on two boards in three from 381.
    if (d < 20)
        s.crowds = 2;
    else if (d < 60)
        s.crowds = rng.Between(2, 3);
    else if (d < 140)
        s.crowds = rng.Below(4) == 0 ? 2 : 3;
    else
        s.crowds = rng.Below(300) < std::min(d - 140, 200) ? 4 : 3;
    // Two cross roads at least: over a single one two crowds that change sides must meet.
    s.bars = 2 + (d >= 150 && rng.Below(2) == 0 ? 1 : 0);
    s.cuts = d < 60 ? 0 : d < 250 ? rng.Between(0, 1) : rng.Between(1, 2);
    s.bombs = d < 160 ? 0 : d < 400 ? rng.Between(0, 1) : rng.Between(1, 2);
    s.coins = d < 20 ? 0 : rng.Between(1, 3);
    s.gates = d >= GATES_FROM - FIRST_GENERATED && rng.Below(3) == 0 ? 1 : 0;
    s.bridges = d >= BRIDGES_FROM - FIRST_GENERATED && rng.Below(3) == 0 ? 1 : 0;
    s.dozers = d >= DOZER_FROM - FIRST_GENERATED && rng.Below(2) == 0 ? 1 : 0;
    if (number % 5 == 0) {
        s.crowds = std::max(2, s.crowds - 1);
        s.bars = 2;
        s.cuts = 0;
        s.bombs = 0;
        s.gates = s.bridges = s.dozers = 0;
    }
    return s;
}

std::uint64_t SeedOf(int number) {
    return (static_cast<std::uint64_t>(GENERATOR_VERSION) << 48) ^ (static_cast<std::uint64_t>(number) << 16);
}

void Mark(std::vector<std::string>& grid, int row, int lane, char ch) {
    grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(lane)] = ch;
    grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(lane + 1)] = ch;
}

bool Road(char ch) {
    return ch != '.' && ch != '~';
}

// The cells reached from (row, col) over road.
std::vector<std::vector<bool>> Flood(const std::vector<std::string>& grid, int row, int col) {
    std::vector<std::vector<bool>> seen(ROWS, std::vector<bool>(COLUMNS, false));
    std::vector<std::pair<int, int>> todo = {{row, col}};
    seen[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = true;
    while (!todo.empty()) {
        auto [r, c] = todo.back();
        todo.pop_back();
        const std::pair<int, int> next[] = {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}};
        for (auto [nr, nc] : next) {
            if (nr < 0 || nr >= ROWS || nc < 0 || nc >= COLUMNS) continue;
            auto s = seen[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)];
            if (s || !Road(grid[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)])) continue;
            s = true;
            todo.push_back({nr, nc});
        }
    }
    return seen;
}

bool Find(const std::vector<std::string>& grid, char ch, int& row, int& col) {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if (grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == ch) {
                row = r;
                col = c;
                return true;
            }
    return false;
}

// A crowd's lanes (left columns) and its paint point's row; a low paint point is in the start lane.
struct Lanes {
    int start = 0, park = 0;
    int paintRow = 0;
    bool paintLow = false;
};

// The highest cross road's upper row and the lowest one's lower row.
struct Rows {
    int top = 0, bottom = 0;
};

using Taken = std::vector<std::vector<bool>>;

// Cells a mechanism stands on, with a row of room above and below, kept for it alone.
bool Free(const Taken& taken, int row, int lane) {
    for (int r = row - 1; r <= row + 1; ++r)
        if (r >= 0 && r < ROWS &&
            (taken[static_cast<std::size_t>(r)][static_cast<std::size_t>(lane)] ||
             taken[static_cast<std::size_t>(r)][static_cast<std::size_t>(lane + 1)]))
            return false;
    return true;
}

void Take(Taken& taken, int row, int lane) {
    for (int r = row - 1; r <= row + 1; ++r)
        if (r >= 0 && r < ROWS)
            taken[static_cast<std::size_t>(r)][static_cast<std::size_t>(lane)] =
                taken[static_cast<std::size_t>(r)][static_cast<std::size_t>(lane + 1)] = true;
}

// Rows of a crowd's start lane below the lowest cross road that its trail crosses and no other
// crowd's does: clear of the cross road, the start and the paint point.
std::vector<int> OwnRows(const Lanes& crowd, const Rows& rows, const Taken& taken) {
    std::vector<int> out;
    for (int r = rows.bottom + 2; r <= START_ROW - 2; ++r)
        if ((!crowd.paintLow || std::abs(r - crowd.paintRow) >= 2) && Free(taken, r, crowd.start))
            out.push_back(r);
    return out;
}

// Rows of a crowd's parking lane above the highest cross road, where only that crowd goes, when its
// paint point is low: below the parking and clear of the cross road.
std::vector<int> TopRows(const Lanes& crowd, const Rows& rows, const Taken& taken, int depth) {
    std::vector<int> out;
    if (!crowd.paintLow) return out;
    for (int r = TOP_PAINT_ROW; r + depth - 1 <= rows.top - 1; ++r) {
        bool free = true;
        for (int d = 0; d < depth; ++d)
            free = free && Free(taken, r + d, crowd.park);
        if (free) out.push_back(r);
    }
    return out;
}

template <typename T>
T Pick(const std::vector<T>& v, Random& rng) {
    return v[static_cast<std::size_t>(rng.Below(static_cast<int>(v.size())))];
}

// A gate down across one crowd's last stretch to its parking, its switch on another crowd's own way
// from its start: the first waits for the second to raise it, and no third crowd lowers it again.
void PlaceGate(GenLevel& level, const std::vector<Lanes>& crowds, const Rows& rows, Taken& taken,
               Random& rng) {
    std::vector<std::pair<int, int>> pairs;  // (gated crowd, switch crowd)
    for (int x = 0; x < static_cast<int>(crowds.size()); ++x)
        for (int y = 0; y < static_cast<int>(crowds.size()); ++y)
            if (x != y && !TopRows(crowds[static_cast<std::size_t>(x)], rows, taken, 1).empty() &&
                !OwnRows(crowds[static_cast<std::size_t>(y)], rows, taken).empty())
                pairs.push_back({x, y});
    if (pairs.empty()) return;
    const auto [x, y] = Pick(pairs, rng);
    const Lanes &gated = crowds[static_cast<std::size_t>(x)], &opener = crowds[static_cast<std::size_t>(y)];
    GenGate gate;
    gate.lane = gated.park;
    gate.row = Pick(TopRows(gated, rows, taken, 1), rng);
    // The post on the grass beside the lane, never off the board's edge.
    gate.flip = gate.lane == 0 ? true : gate.lane + 2 >= COLUMNS ? false : rng.Below(2) == 0;
    gate.switchLane = opener.start;
    gate.switchRow = Pick(OwnRows(opener, rows, taken), rng);
    Take(taken, gate.row, gate.lane);
    Take(taken, gate.switchRow, gate.switchLane);
    level.gates.push_back(gate);
}

// Water across one crowd's last stretch to its parking and the button on its own way from its start,
// so its trail lays the planks before it reaches the river.
void PlaceBridge(GenLevel& level, const std::vector<Lanes>& crowds, const Rows& rows, Taken& taken,
                 Random& rng) {
    std::vector<int> candidates;
    for (int x = 0; x < static_cast<int>(crowds.size()); ++x)
        if (!TopRows(crowds[static_cast<std::size_t>(x)], rows, taken, 2).empty() &&
            !OwnRows(crowds[static_cast<std::size_t>(x)], rows, taken).empty())
            candidates.push_back(x);
    if (candidates.empty()) return;
    const Lanes& crowd = crowds[static_cast<std::size_t>(Pick(candidates, rng))];
    GenBridge bridge;
    bridge.lane = crowd.park;
    bridge.row = Pick(TopRows(crowd, rows, taken, 2), rng);
    bridge.buttonLane = crowd.start;
    bridge.buttonRow = Pick(OwnRows(crowd, rows, taken), rng);
    for (int r = bridge.row; r <= bridge.row + 1; ++r) {
        Mark(level.grid, r, bridge.lane, '~');
        Take(taken, r, bridge.lane);
    }
    Take(taken, bridge.buttonRow, bridge.buttonLane);
    level.bridges.push_back(bridge);
}

// The bulldozer on a plain stretch of an outer lane, beside a two-row stub of road to the board's
// edge: it blocks the lane until it is drawn onto the stub and drives off.
void PlaceDozer(GenLevel& level, const std::vector<int>& lanes, Taken& taken, Random& rng) {
    auto cell = [&](int r, int c) {
        return level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    std::vector<GenDozer> places;
    const std::pair<int, int> outer[] = {{lanes.front(), -1}, {lanes.back(), 1}};
    for (auto [lane, side] : outer) {
        const int first = side < 0 ? 0 : lane + 2, last = side < 0 ? lane - 1 : COLUMNS - 1;
        const int inner = side < 0 ? lane + 2 : lane - 1;
        if (first > last) continue;
        for (int row = 2; row + 3 <= START_ROW - 1; ++row) {
            bool fits = true;
            // The stub over grass, the lane plain road from a row above it to two below.
            for (int r = row; r <= row + 1 && fits; ++r)
                for (int c = first; c <= last && fits; ++c)
                    fits = cell(r, c) == '.';
            for (int r = row - 1; r <= row + 3 && fits; ++r)
                fits = cell(r, lane) == '#' && cell(r, lane + 1) == '#' &&
                       (inner < 0 || inner >= COLUMNS || cell(r, inner) == '.') && Free(taken, r, lane);
            if (fits) places.push_back({row, lane, side});
        }
    }
    if (places.empty()) return;
    const GenDozer dozer = Pick(places, rng);
    const int first = dozer.side < 0 ? 0 : dozer.lane + 2,
              last = dozer.side < 0 ? dozer.lane - 1 : COLUMNS - 1;
    for (int r = dozer.row; r <= dozer.row + 1; ++r)
        for (int c = first; c <= last; ++c) {
            level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
            taken[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
        }
    for (int r = dozer.row - 1; r <= dozer.row + 3; ++r)
        Take(taken, r, dozer.lane);
    level.dozers.push_back(dozer);
}

// One draft; empty crowds when the dice made a board that breaks a rule.
GenLevel Draft(int number, std::uint64_t seed, int attempt) {
    Random rng(seed ^ static_cast<std::uint64_t>(attempt));
    Shape shape = ShapeOf(number, rng);
    // Without cuts, bombs or mechanisms the first cross road joins every lane: the later drafts cannot fail.
    if (attempt >= MAX_ATTEMPTS / 2)
        shape.cuts = shape.bombs = shape.gates = shape.bridges = shape.dozers = 0;
    const auto& sets = LaneSets(shape.crowds);
    const std::vector<int>& lanes = sets[static_cast<std::size_t>(rng.Below(static_cast<int>(sets.size())))];
    const int k = static_cast<int>(lanes.size());

    GenLevel level;
    level.number = number;
    level.attempt = attempt;
    level.name = "Gen" + std::to_string(number);
    level.grid.assign(ROWS, std::string(COLUMNS, '.'));
    for (int lane : lanes)
        for (int r = 0; r < ROWS; ++r)
            Mark(level.grid, r, lane, '#');

    // Cross roads two rows deep, four rows apart at least; the first joins every lane.
    std::vector<int> bars;
    std::vector<std::pair<int, int>> spans;  // lanes each cross road joins
    for (int tries = 0; static_cast<int>(bars.size()) < shape.bars && tries < 40; ++tries) {
        int r = rng.Between(BAR_FIRST, BAR_LAST);
        if (std::any_of(bars.begin(), bars.end(), [r](int b) { return std::abs(b - r) < 4; })) continue;
        bars.push_back(r);
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        int from = 0, to = k - 1;
        if (i > 0) {
            from = rng.Below(k - 1);
            to = rng.Between(from + 1, k - 1);
        }
        spans.push_back({from, to});
        for (int r = bars[i]; r <= bars[i] + 1; ++r)
            for (int c = lanes[static_cast<std::size_t>(from)]; c <= lanes[static_cast<std::size_t>(to)] + 1;
                 ++c)
                level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
    }
    std::sort(bars.begin(), bars.end());

    // A lane cut between two cross roads sends whoever needs it round by another lane.
    for (int i = 0; i < shape.cuts && bars.size() >= 2; ++i) {
        int gap = rng.Below(static_cast<int>(bars.size()) - 1);
        int row =
            bars[static_cast<std::size_t>(gap)] + 2 +
            rng.Below(bars[static_cast<std::size_t>(gap) + 1] - bars[static_cast<std::size_t>(gap)] - 2);
        Mark(level.grid, row, lanes[static_cast<std::size_t>(rng.Below(k))], '.');
    }

    // A bomb on a cross road between two lanes closes it there: the crowds must go round it.
    for (int i = 0; i < shape.bombs && !bars.empty(); ++i) {
        const int bar = rng.Below(static_cast<int>(bars.size()));
        const auto [from, to] = spans[static_cast<std::size_t>(bar)];
        const int left = rng.Between(from, to - 1);
        const int col = rng.Between(lanes[static_cast<std::size_t>(left)] + 2,
                                    lanes[static_cast<std::size_t>(left) + 1] - 1);
        level.grid[static_cast<std::size_t>(bars[static_cast<std::size_t>(bar)] + rng.Below(2))]
                  [static_cast<std::size_t>(col)] = '*';
    }

    // Every crowd parks in another lane than it starts in, or it would only walk straight up.
    std::vector<int> parkingLane(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i)
        parkingLane[static_cast<std::size_t>(i)] = i;
    for (int i = k - 1; i > 0; --i)
        std::swap(parkingLane[static_cast<std::size_t>(i)],
                  parkingLane[static_cast<std::size_t>(rng.Below(i + 1))]);
    bool moved = false;
    for (int i = 0; i < k; ++i)
        moved = moved || parkingLane[static_cast<std::size_t>(i)] != i;
    if (!moved) std::rotate(parkingLane.begin(), parkingLane.begin() + 1, parkingLane.end());

    std::array<const char*, 5> colors = COLORS;
    for (int i = static_cast<int>(colors.size()) - 1; i > 0; --i)
        std::swap(colors[static_cast<std::size_t>(i)], colors[static_cast<std::size_t>(rng.Below(i + 1))]);

    // A paint point where no other crowd has to pass: below the lowest cross road in the crowd's own
    // lane, or above the highest in the lane it parks in.
    const int topRoom = bars.empty() ? 0 : bars.front() - 1 - TOP_PAINT_ROW;
    std::vector<Lanes> crowdLanes;
    for (int i = 0; i < k; ++i) {
        const char letter = static_cast<char>('A' + i);
        const int start = lanes[static_cast<std::size_t>(i)];
        const int park = lanes[static_cast<std::size_t>(parkingLane[static_cast<std::size_t>(i)])];
        Mark(level.grid, START_ROW, start, letter);
        Mark(level.grid, PARKING_ROW, park, static_cast<char>('1' + i));
        Lanes lane{start, park, 0, false};
        if (topRoom > 0 && rng.Below(2) == 0) {
            lane.paintRow = rng.Between(TOP_PAINT_ROW, TOP_PAINT_ROW + topRoom - 1);
            Mark(level.grid, lane.paintRow, park, static_cast<char>('a' + i));
        } else {
            lane.paintRow = rng.Between(PAINT_LOW_FIRST, PAINT_LOW_LAST);
            lane.paintLow = true;
            Mark(level.grid, lane.paintRow, start, static_cast<char>('a' + i));
        }
        crowdLanes.push_back(lane);
        level.crowds.push_back({letter, colors[static_cast<std::size_t>(i)]});
    }
    std::vector<std::vector<bool>> taken(ROWS, std::vector<bool>(COLUMNS, false));
    if (!bars.empty()) {
        const Rows rows{bars.front(), bars.back() + 1};
        for (int i = 0; i < shape.gates; ++i)
            PlaceGate(level, crowdLanes, rows, taken, rng);
        for (int i = 0; i < shape.bridges; ++i)
            PlaceBridge(level, crowdLanes, rows, taken, rng);
        for (int i = 0; i < shape.dozers; ++i)
            PlaceDozer(level, lanes, taken, rng);
    }
    // Coins on plain road away from the bombs: a pickup on the way, never a way closed.
    std::vector<std::pair<int, int>> spots;
    for (int r = TOP_PAINT_ROW; r < START_ROW - 1; ++r)
        for (int c = 0; c < COLUMNS; ++c) {
            bool clear = level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#' &&
                         !taken[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            for (int dr = -2; dr <= 2 && clear; ++dr)
                for (int dc = -1; dc <= 1 && clear; ++dc) {
                    const int rr = r + dr, cc = c + dc;
                    if (rr >= 0 && rr < ROWS && cc >= 0 && cc < COLUMNS)
                        clear = level.grid[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)] != '*';
                }
            if (clear) spots.push_back({r, c});
        }
    for (int i = 0; i < shape.coins && !spots.empty(); ++i) {
        const auto at = static_cast<std::size_t>(rng.Below(static_cast<int>(spots.size())));
        level.grid[static_cast<std::size_t>(spots[at].first)][static_cast<std::size_t>(spots[at].second)] =
            '$';
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (!Reachable(level)) level.crowds.clear();
    return level;
}

}  // namespace

bool IsGenerated(int levelNumber) {
    return levelNumber >= FIRST_GENERATED && levelNumber <= LAST_GENERATED;
}

bool Reachable(const GenLevel& level) {
    if (static_cast<int>(level.grid.size()) != ROWS) return false;
    for (const std::string& row : level.grid)
        if (static_cast<int>(row.size()) != COLUMNS) return false;
    // A mechanism off the grid is a broken board, not a way through.
    auto lane = [](int row, int col, int rows) {
        return row >= 0 && row + rows <= ROWS && col >= 0 && col + 2 <= COLUMNS;
    };
    for (const GenGate& g : level.gates)
        if (!lane(g.row, g.lane, 1) || !lane(g.switchRow, g.switchLane, 1)) return false;
    for (const GenBridge& b : level.bridges)
        if (!lane(b.row, b.lane, 2) || !lane(b.buttonRow, b.buttonLane, 1)) return false;
    for (const GenDozer& d : level.dozers)
        if (!lane(d.row, d.lane, 3)) return false;
    auto at = [](std::vector<std::string>& g, int r, int c) -> char& {
        return g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    // A bomb's trigger reaches past its cell: the cells above and below it are no way through either.
    std::vector<std::string> open = level.grid;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if (level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '*')
                for (int dr = -1; dr <= 1; ++dr)
                    if (r + dr >= 0 && r + dr < ROWS) at(open, r + dr, c) = '.';
    // A gate starts down; the water is open once a bridge is laid.
    for (const GenGate& g : level.gates)
        at(open, g.row, g.lane) = at(open, g.row, g.lane + 1) = '.';
    std::vector<bool> raised(level.gates.size(), false), laid(level.bridges.size(), false);
    for (bool more = true; more;) {
        more = false;
        std::vector<std::vector<bool>> reached(ROWS, std::vector<bool>(COLUMNS, false));
        for (const GenCrowd& crowd : level.crowds) {
            int r = 0, c = 0;
            if (!Find(level.grid, crowd.letter, r, c)) return false;
            const auto seen = Flood(open, r, c);
            for (int rr = 0; rr < ROWS; ++rr)
                for (int cc = 0; cc < COLUMNS; ++cc)
                    if (seen[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)])
                        reached[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)] = true;
        }
        auto onIt = [&](int row, int lane) {
            return reached[static_cast<std::size_t>(row)][static_cast<std::size_t>(lane)];
        };
        for (std::size_t i = 0; i < level.gates.size(); ++i) {
            const GenGate& g = level.gates[i];
            if (raised[i] || !onIt(g.switchRow, g.switchLane)) continue;
            raised[i] = more = true;
            for (int c = g.lane; c <= g.lane + 1; ++c)
                at(open, g.row, c) = level.grid[static_cast<std::size_t>(g.row)][static_cast<std::size_t>(c)];
        }
        for (std::size_t i = 0; i < level.bridges.size(); ++i) {
            const GenBridge& b = level.bridges[i];
            if (laid[i] || !onIt(b.buttonRow, b.buttonLane)) continue;
            laid[i] = more = true;
            for (int r = b.row; r <= b.row + 1; ++r)
                at(open, r, b.lane) = at(open, r, b.lane + 1) = '#';
        }
    }
    // The bulldozer is worked by drawing it onto its stub: the stub must lead from its lane to the edge.
    for (const GenDozer& d : level.dozers) {
        const auto seen = Flood(level.grid, d.row + 1, d.lane);
        if (!seen[static_cast<std::size_t>(d.row)][static_cast<std::size_t>(d.side < 0 ? 0 : COLUMNS - 1)])
            return false;
    }
    for (const GenCrowd& crowd : level.crowds) {
        const int index = crowd.letter - 'A';
        int r = 0, c = 0, pr = 0, pc = 0, kr = 0, kc = 0;
        if (!Find(level.grid, crowd.letter, r, c) ||
            !Find(level.grid, static_cast<char>('a' + index), pr, pc) ||
            !Find(level.grid, static_cast<char>('1' + index), kr, kc))
            return false;
        const auto fromStart = Flood(open, r, c);
        if (!fromStart[static_cast<std::size_t>(pr)][static_cast<std::size_t>(pc)]) return false;
        const auto fromPaint = Flood(open, pr, pc);
        if (!fromPaint[static_cast<std::size_t>(kr)][static_cast<std::size_t>(kc)]) return false;
    }
    return true;
}

GenLevel Generate(int levelNumber) {
    const int number = std::clamp(levelNumber, FIRST_GENERATED, LAST_GENERATED);
    GenLevel level;
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        level = Draft(number, SeedOf(number), attempt);
        if (!level.crowds.empty() && !Rejected(number, attempt)) return level;
    }
    return level;
}

GenLevel GenerateSeeded(int shapeNumber, std::uint64_t seed) {
    const int number = std::clamp(shapeNumber, FIRST_GENERATED, LAST_GENERATED);
    GenLevel level;
    // Mixed first: neighbouring seeds (days, say) would otherwise share drafts, as the attempt is xored in.
    const std::uint64_t base = Random(seed).Next();
    // No checker has seen these drafts, so none is passed over by number; the later drafts drop the
    // cuts, bombs and mechanisms and cannot fail to join.
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        level = Draft(number, base, attempt);
        if (!level.crowds.empty()) return level;
    }
    return level;
}

namespace {

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v + 0.0);  // + 0.0: no "-0"
    return buf;
}

std::string Point(const WorldPoint& p) {
    return Number(p.x) + "," + Number(p.z);
}

}  // namespace

std::string LevelText(const GenLevel& level) {
    std::string out = "# Generated level " + std::to_string(level.number) + " (generator " +
                      std::to_string(GENERATOR_VERSION) + ", draft " + std::to_string(level.attempt) +
                      "); tools/levelgen wrote it\n";
    out += "name " + level.name + "\nboard\n";
    for (const std::string& row : level.grid) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) out += ' ';
            out += row[c];
        }
        out += '\n';
    }
    out += "end\n";
    for (const GenCrowd& crowd : level.crowds)
        out += std::string("crowd ") + crowd.letter + " " + crowd.color + "\n";
    for (const GenGate& g : level.gates)
        out += "gate pole " + Point(GatePole(g)) + " switch " + Point(GateSwitch(g)) + " down" +
               (g.flip ? " flip" : "") + "\n";
    for (const GenBridge& b : level.bridges) {
        out += "bridge button " + Point(BridgeButton(b)) + " tiles";
        for (const WorldPoint& t : BridgeTiles(b))
            out += " " + Point(t);
        out += "\n";
    }
    for (const GenDozer& d : level.dozers) {
        const DozerPlace place = PlaceOf(d);
        out += "bulldozer " + Point(place.at) + " facing " + Number(place.facing) + " arm " +
               Point(place.arm) + " route";
        for (const WorldPoint& w : place.route)
            out += " " + Point(w);
        out += "\n";
    }
    return out;
}

}  // namespace trailtown::levelgen
