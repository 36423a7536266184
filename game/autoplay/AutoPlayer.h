// The bot: plays the level on the board through the real pointer, one input frame at a time. It
// reads the board, plans every trail, draws them (press, drag, release, as a player's finger would),
// watches the level play out and then, in the real game, presses Next on the win panel or Retry on
// the fail panel, refills lives from the refill popup and closes what covers the screen (ads). A
// checker instead reports each level and has it loaded afresh for another attempt.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace trailtown::autoplay {

// Something over the game that a player has to deal with first, such as a full-screen ad.
struct Interruption {
    bool blocking = false;
    std::optional<engine::Vector2> tap;  // where to tap to close it, once that is possible
};

enum class AutoPlayMode {
    Play,   // the real game: panels, buttons, reloads by the game itself
    Check,  // one level: attempts are reloaded by the caller, nothing is pressed after the end
};

struct AutoPlayOptions {
    AutoPlayMode mode = AutoPlayMode::Play;
    int maxAttempts = 8;            // plays of one level before giving up
    std::optional<int> firstLevel;  // level numbers as the player sees them (Play)
    std::optional<int> lastLevel;
};

struct LevelReport {
    int levelNumber = 0;
    int levelIndex = 0;
    std::string level;  // the level object's name
    bool won = false;
    int attempts = 0;
    double simulatedSeconds = 0;
    double planningSeconds = 0;  // wall clock spent planning
    int crowds = 0;
    int cars = 0;
    std::vector<std::string> mechanics;
    std::size_t forecasts = 0;  // pairs of movers compared
    int crossings = 0;          // of the last plan: pairs of crossing trails
    int detours = 0;            // crowds off their shortest corridor
    int waits = 0;              // crowds held back
    bool mustGiveWay = false;   // shortest corridors at the common pace meet
    std::string plan;           // the last plan played, described
    std::string problem;        // why it was not won
};

class AutoPlayer {
public:
    // Plays the levels the options name, from the next frame on; nothing happens until NextFrame.
    explicit AutoPlayer(AutoPlayOptions options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // What covers the screen now (an ad, from the app); asked before every frame's pointer.
    void SetInterruption(std::function<Interruption()> source);
    // Check mode: load the level again for the next attempt (the bot never reloads by itself there).
    std::function<void()> reloadLevel;
    // Called with each level's report as soon as that level is won or given up.
    std::function<void(const LevelReport&)> onLevelDone;

    // The pointer for the coming frame, from what the running world shows now.
    engine::InputFrame NextFrame(float deltaTime);

    // Every level asked for has been played (or given up).
    bool Finished() const;
    // Finished with every level played won.
    bool Succeeded() const;
    // One report per level played so far, in playing order.
    const std::vector<LevelReport>& Reports() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace trailtown::autoplay
