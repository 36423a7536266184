#include "game/levelgen/LevelGen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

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
};

// The curve: more crowds, cross roads and cut lanes as the number grows, coins past the first
// twenty, and every fifth level a breather with the least of each for its stage.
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
    if (number % 5 == 0) {
        s.crowds = std::max(2, s.crowds - 1);
        s.bars = 2;
        s.cuts = 0;
        s.bombs = 0;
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

// One draft; empty crowds when the dice made a board that breaks a rule.
GenLevel Draft(int number, std::uint64_t seed, int attempt) {
    Random rng(seed ^ static_cast<std::uint64_t>(attempt));
    Shape shape = ShapeOf(number, rng);
    // Without cuts the first cross road joins every lane: the later drafts cannot fail.
    if (attempt >= MAX_ATTEMPTS / 2) shape.cuts = shape.bombs = 0;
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
    for (int i = 0; i < k; ++i) {
        const char letter = static_cast<char>('A' + i);
        const int start = lanes[static_cast<std::size_t>(i)];
        const int park = lanes[static_cast<std::size_t>(parkingLane[static_cast<std::size_t>(i)])];
        Mark(level.grid, START_ROW, start, letter);
        Mark(level.grid, PARKING_ROW, park, static_cast<char>('1' + i));
        if (topRoom > 0 && rng.Below(2) == 0)
            Mark(level.grid, rng.Between(TOP_PAINT_ROW, TOP_PAINT_ROW + topRoom - 1), park,
                 static_cast<char>('a' + i));
        else
            Mark(level.grid, rng.Between(PAINT_LOW_FIRST, PAINT_LOW_LAST), start, static_cast<char>('a' + i));
        level.crowds.push_back({letter, colors[static_cast<std::size_t>(i)]});
    }
    // Coins on plain road away from the bombs: a pickup on the way, never a way closed.
    std::vector<std::pair<int, int>> spots;
    for (int r = TOP_PAINT_ROW; r < START_ROW - 1; ++r)
        for (int c = 0; c < COLUMNS; ++c) {
            bool clear = level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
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
    // A bomb's trigger reaches past its cell: the cells above and below it are no way through either.
    std::vector<std::string> open = level.grid;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if (level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '*')
                for (int dr = -1; dr <= 1; ++dr)
                    if (r + dr >= 0 && r + dr < ROWS)
                        open[static_cast<std::size_t>(r + dr)][static_cast<std::size_t>(c)] = '.';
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
    // cuts and bombs and cannot fail to join.
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        level = Draft(number, base, attempt);
        if (!level.crowds.empty()) return level;
    }
    return level;
}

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
    return out;
}

}  // namespace trailtown::levelgen
