// Generated levels: boards on the 12 x 19 board grid, made from the level number alone, so level 137
// is the same board on every device and every run and the download does not grow with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trailtown::levelgen {

inline constexpr int FIRST_GENERATED = 41;  // level numbers, 1-based
inline constexpr int LAST_GENERATED = 1000;
// From here on the checker passes over a board on which no crowd has to detour or wait.
inline constexpr int NONTRIVIAL_FROM = 51;
// The levels from which the mechanisms come in (none on a breather, every fifth level).
inline constexpr int GATES_FROM = 81, BRIDGES_FROM = 121, DOZER_FROM = 161;
// Bumped whenever a number would give another board: the boards proven winnable are this version's.
inline constexpr int GENERATOR_VERSION = 3;

inline constexpr int COLUMNS = 12;
inline constexpr int ROWS = 19;

struct GenCrowd {
    char letter = 'A';  // its start on the board; its paint point is the small letter, its parking 1-5
    std::string color;
};

// A pole gate, down across a two-cell lane (its left column) at a row, raised when the crowd that
// starts in the switch's lane walks over the switch.
struct GenGate {
    int row = 0, lane = 0;
    bool flip = false;  // the post right of the lane, its arm pointing left
    int switchRow = 0, switchLane = 0;
};

// Water ('~' on the grid) over a lane's two rows from row on, and the button that lays the planks
// when a trail is drawn over it.
struct GenBridge {
    int row = 0, lane = 0;
    int buttonRow = 0, buttonLane = 0;
};

// The bulldozer, standing in an outer lane below a two-row stub (rows row and row + 1) that leads it
// off the board on side -1 (left) or 1 (right).
struct GenDozer {
    int row = 0, lane = 0, side = 1;
};

struct GenLevel {
    int number = 0;
    std::string name;
    std::vector<std::string> grid;  // ROWS rows of COLUMNS cells, the far end first, as in a .level
    std::vector<GenCrowd> crowds;
    std::vector<GenGate> gates;
    std::vector<GenBridge> bridges;
    std::vector<GenDozer> dozers;  // none or one
    int attempt = 0;               // drafts thrown away before this one
};

bool IsGenerated(int levelNumber);
// The board of a level number from FIRST_GENERATED to LAST_GENERATED (others are clamped into it).
GenLevel Generate(int levelNumber);
// A board of the shape and difficulty of shapeNumber (clamped as above) whose dice come from seed: the
// same seed gives the same board. Its number is the clamped shapeNumber.
GenLevel GenerateSeeded(int shapeNumber, std::uint64_t seed);
// The level as a .level file that the level pipeline reads and a designer can edit.
std::string LevelText(const GenLevel& level);

// Every crowd reaches its paint point from its start and its parking from there, over road and round
// the bombs, once the mechanisms are worked: a gate opens when a crowd can reach its switch, water
// when a trail can reach its button, and the bulldozer can be drawn off the board by its stub.
bool Reachable(const GenLevel& level);

}  // namespace trailtown::levelgen
