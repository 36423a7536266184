/*
 * Plays the game by itself through pointer input: reads the board, has a solver plan the trails,
 * draws them and watches what happens. Each call of NextFrame yields one frame of input; when the
 * pointer script has run dry, State::Step first advances a phase machine that queues the next
 * strokes or taps. The board, grid and solver of a level live in a LevelState that outlasts scene
 * reloads, so a retry can learn from the failed plan. FinishLevel and GiveUp turn that state into
 * a LevelReport and free it.
 */
#include "game/autoplay/AutoPlayer.h"

#include <chrono>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/autoplay/BoardReader.h"
#include "game/autoplay/LevelSolver.h"
#include "game/autoplay/PointerScript.h"
#include "game/autoplay/ScreenButtons.h"
#include "game/board/LevelManager.h"
#include "game/cars/Car_Manager.h"
#include "game/crowd/Crowd.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelProgress.h"
#include "game/input/MouseController.h"
#include "game/obstacles/ObstacleController.h"
#include "game/trail/Trail.h"
#include "game/views/PopupRefillLives.h"

namespace trailtown::autoplay {

using engine::Log;
using engine::Vector2;

namespace {

using Clock = std::chrono::steady_clock;

// A won level runs WaitBoard, Planning, Drawing, Watching, Won, Leaving and, with the next scene,
// WaitBoard again. A trail that was not accepted leads from Drawing back to Planning. A loss
// returns to WaitBoard through Failed, and a lack of lives through Refill. Done is final.
enum class Phase { WaitBoard, Planning, Drawing, Watching, Won, Leaving, Failed, Refill, Done };

// Real seconds (the panels count real time) to wait for the game before giving up on it.
constexpr double BOARD_WAIT = 10;
constexpr double WATCH_SLACK = 15;  // beyond the forecast end of everything moving
constexpr double PANEL_WAIT = 20;
// Serves two clocks: the pause between button taps, and the time Leaving waits for the next scene
// before it falls back to Won.
constexpr double RETAP_AFTER = 3;
constexpr double REFILL_WAIT = 15;
constexpr int SETTLE_FRAMES = 3;  // after a load, before the board is read
// A level's first plan is made a piece a frame, so that the frames around a level change stay short:
// the board's grid this many rows at a time, then each piece of the solver's preparation. Pieces,
// not a time budget, so that every run plans on the same frames.
constexpr int GRID_ROWS_A_FRAME = 24;

// What is known of one level, kept from its first sight to its report. WaitBoard replaces it when
// the level number or index changes, not when the same level is loaded again.
struct LevelState {
    int levelIndex = 0;
    int levelNumber = 0;
    std::unique_ptr<Board> board = std::make_unique<Board>();
    PointerGrid grid;
    std::optional<PointerProbe> probe;
    // Built on the board, grid and probe above. Members are destroyed in reverse order, so keep it
    // declared after them.
    std::unique_ptr<LevelSolver> solver;
    // Set when the first plan is due. Later attempts then keep the grid and solver and skip
    // straight to learning and choosing.
    bool prepared = false;
    int gridRow = 0;  // the next row of the grid to sample while planning
    bool gridDone = false;
    bool solverDone = false;
    bool wipeFirst = false;  // the coming plan is drawn over trails of the last one
    int attempts = 0;
    double firstSeen = 0;
    double planning = 0;
    // Kept after it has been drawn, because Learn needs the plan together with its failure.
    std::optional<Plan> plan;
    // Set by Drawing or Watching and used up by the next BeginAttempt.
    std::optional<Failure> pendingFailure;
};

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->ActiveInHierarchy();
}

// Builds the log text, for example "X fell at (1.0, 2.5), car 1 crashed" for a crowd named X and
// car index 0. Places run parallel to crowds but may be fewer; a crowd without one is named
// without a position.
std::string Describe(const Board& board, const Failure& f) {
    std::string out;
    char buf[96];
    for (std::size_t i = 0; i < f.crowds.size(); ++i) {
        std::string where;
        if (i < f.places.size()) {
            std::snprintf(buf, sizeof buf, " at (%.1f, %.1f)", f.places[i].x, f.places[i].y);
            where = buf;
        }
        out += (out.empty() ? "" : ", ") + board.CrowdName(f.crowds[i]) + " fell" + where;
    }
    for (int car : f.cars)
        out += (out.empty() ? "car " : ", car ") + std::to_string(car + 1) + " crashed";
    return out.empty() ? "nothing on the board shows why" : out;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += (out.empty() ? "" : "; ") + l;
    return out;
}

}  // namespace

struct AutoPlayer::State {
    AutoPlayOptions options;
    std::function<Interruption()> interruption;
    PointerScript pointer;
    PointerScript cover;  // taps on whatever covers the game
    // Far in the past, so that the first tap is not held back by the half-second pause.
    double lastCoverTap = -1e9;
    Phase phase = Phase::WaitBoard;
    // The controller last seen by Step. A different one means that a scene has been loaded.
    engine::Ref<GameController> scene;
    int framesInScene = 0;
    double phaseStart = 0;
    double lastTap = -1e9;
    int refillTaps = 0;
    double watchLimit = 0;
    bool jumped = false;
    bool failed = false;
    std::unique_ptr<LevelState> level;
    std::vector<LevelReport> reports;
    AutoPlayer* owner = nullptr;

    double now = 0;

    // Restarts the phase's clock, also when the phase entered is the current one.
    void Enter(Phase p) {
        phase = p;
        phaseStart = now;
        if (p == Phase::Refill) refillTaps = 0;
    }
    double InPhase() const { return now - phaseStart; }

    void Step(GameController* game);
    void WaitBoard(GameController& game);
    void BeginAttempt(bool reread);
    void Planning();
    bool Unplannable(const std::vector<std::string>& problems);
    void Choose(bool reread);
    void Drawing();
    void Watching(GameController& game);
    void Won(GameController& game);
    void Failed(GameController& game);
    void Refill(GameController& game);
    void TapButton(const engine::Ref<engine::ui::Button>& button);
    Failure Observe() const;
    void Jump(GameController& game, int levelNumber);
    void FinishLevel(bool won, const std::string& problem);
    void GiveUp(const std::string& problem);
};

AutoPlayer::AutoPlayer(AutoPlayOptions options) : s_(std::make_unique<State>()) {
    s_->options = options;
    s_->owner = this;
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::SetInterruption(std::function<Interruption()> source) {
    s_->interruption = std::move(source);
}

bool AutoPlayer::Finished() const {
    return s_->phase == Phase::Done;
}

bool AutoPlayer::Succeeded() const {
    return Finished() && !s_->failed;
}

const std::vector<LevelReport>& AutoPlayer::Reports() const {
    return s_->reports;
}

// The game's script is stepped only while nothing covers the game, so a planned stroke waits
// behind an ad instead of being lost. The phase machine runs only on an empty script, so a phase
// handler can rely on its earlier strokes and taps having been played out.
engine::InputFrame AutoPlayer::NextFrame(float deltaTime) {
    State& s = *s_;
    engine::World* world = engine::World::Current();
    s.now = world ? world->time.realtimeSinceStartup : 0;
    if (s.phase == Phase::Done) return s.pointer.Next(deltaTime);
    // What covers the game comes first; a finger already down finishes its stroke.
    Interruption cover = s.interruption ? s.interruption() : Interruption{};
    if (cover.blocking && !s.pointer.Held()) {
        // One tap at a time and at least half a second apart, which gives the cover time to react.
        if (s.cover.Empty() && cover.tap && s.now - s.lastCoverTap > 0.5) {
            s.cover.Tap(*cover.tap);
            s.lastCoverTap = s.now;
        }
        return s.cover.Next(deltaTime);
    }
    // The cover has gone but its tap may still be under way; it is finished before the game gets
    // input again.
    if (!s.cover.Empty()) return s.cover.Next(deltaTime);
    if (s.pointer.Empty()) s.Step(GameController::instance.Get());
    return s.pointer.Next(deltaTime);
}

void AutoPlayer::State::Step(GameController* game) {
    if (game != scene.Get()) {
        scene = game;
        framesInScene = 0;
        // The scene change after the tap on the win panel is what confirms the win, so the level
        // is reported here and not at the tap.
        if (phase == Phase::Leaving) FinishLevel(true, {});
        if (phase != Phase::Done) Enter(Phase::WaitBoard);
    }
    ++framesInScene;
    if (phase == Phase::Done) return;
    if (!game) {
        // Three times the board wait, 30 seconds, since here the whole scene has yet to appear.
        if (phase == Phase::WaitBoard && InPhase() > BOARD_WAIT * 3) GiveUp("no game scene came up");
        return;
    }
    switch (phase) {
        case Phase::WaitBoard:
            WaitBoard(*game);
            break;
        case Phase::Planning:
            Planning();
            break;
        case Phase::Drawing:
            Drawing();
            break;
        case Phase::Watching:
            Watching(*game);
            break;
        case Phase::Won:
            Won(*game);
            break;
        case Phase::Leaving:
            if (InPhase() > RETAP_AFTER) Enter(Phase::Won);  // the tap did not take: try again
            break;
        case Phase::Failed:
            Failed(*game);
            break;
        case Phase::Refill:
            Refill(*game);
            break;
        case Phase::Done:
            break;
    }
}

void AutoPlayer::State::WaitBoard(GameController& game) {
    // Step has already counted this frame, so frames 1 and 2 of a scene are skipped and the third
    // goes on.
    if (framesInScene < SETTLE_FRAMES) return;
    const bool play = options.mode == AutoPlayMode::Play;
    if (play && Shown(game.RefillLives)) {
        Enter(Phase::Refill);
        return;
    }
    if (play && !jumped) {
        // Set even when no jump is needed, so the first level is forced once per run and later
        // levels follow the game's own order.
        jumped = true;
        if (options.firstLevel && game.currentLevel != *options.firstLevel) {
            Jump(game, *options.firstLevel);
            return;
        }
    }
    // With lastLevel 12 the run ends when level 13 comes up. No failure is recorded, so Succeeded
    // is true if nothing failed before.
    if (play && options.lastLevel && game.currentLevel > *options.lastLevel) {
        Enter(Phase::Done);
        return;
    }
    LevelManager* spawner = LevelManager::Instance.Get();
    bool ready = spawner && MouseController::instance && !spawner->spawnCrowd.empty();
    if (ready)
        for (const auto& go : spawner->spawnCrowd) {
            Crowd* crowd = go ? go->GetComponent<Crowd>() : nullptr;
            // An entry without a Crowd does not hold the board up; a Crowd without its trail does.
            ready = ready && (!crowd || crowd->GetTrail());
        }
    // After ten seconds the attempt starts anyway, and the problems found while reading the board
    // become the reason for giving up.
    if (!ready && InPhase() < BOARD_WAIT) return;
    // Both are compared because the level list wraps: the same index can return under a higher
    // number and must then get a report of its own.
    if (!level || level->levelIndex != game.levelIndexNum || level->levelNumber != game.currentLevel) {
        level = std::make_unique<LevelState>();
        level->levelIndex = game.levelIndexNum;
        level->levelNumber = game.currentLevel;
        level->firstSeen = now;
    }
    BeginAttempt(true);
}

// Starts the first attempt by reading the board, and a later one by feeding the last failure to
// the solver. Pass reread as true after a scene load, when the old board's objects are gone, and
// false to draw again on the board in play.
void AutoPlayer::State::BeginAttempt(bool reread) {
    LevelState& l = *level;
    // Choose counts the attempts, so with a maximum of 3 three plans are drawn and the fourth call
    // gives up. Drawing again after a trail was not accepted counts too.
    if (l.attempts >= options.maxAttempts) {
        GiveUp("not won in " + std::to_string(l.attempts) + " attempts");
        return;
    }
    if (!l.prepared) {
        // The board as it stands now; the rest over the coming frames.
        auto t0 = Clock::now();
        *l.board = ReadBoard();
        l.probe = PointerProbe::FromScene();
        std::vector<std::string> problems = l.board->problems;
        if (!l.probe) problems.push_back("the input controller has no camera");
        if (problems.empty()) l.grid = PointerGrid::Unsampled(*l.board);
        l.planning += std::chrono::duration<double>(Clock::now() - t0).count();
        if (Unplannable(problems)) return;
        l.gridRow = 0;
        l.gridDone = false;
        l.solverDone = false;
        l.wipeFirst = false;
        Enter(Phase::Planning);
        return;
    }
    if (reread) {
        Board fresh = ReadBoard();
        // Plans and failures refer to crowds and cars by index, so what was learned is of no use
        // on a board with other counts.
        if (fresh.crowds.size() != l.board->crowds.size() || fresh.cars.size() != l.board->cars.size()) {
            GiveUp("the board is not the same when played again");
            return;
        }
        // Same address: the planner and the solver keep referring to it.
        *l.board = std::move(fresh);
    }
    if (l.pendingFailure && l.plan) {
        // Learning may plan a crowd's routes again: this frame; the choice of plan in the next.
        auto t0 = Clock::now();
        engine::QueryBatch batch;
        Log::Info("Autoplay: attempt " + std::to_string(l.attempts) +
                  " failed: " + Describe(*l.board, *l.pendingFailure));
        l.solver->Learn(*l.plan, *l.pendingFailure);
        l.planning += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    l.pendingFailure.reset();
    l.wipeFirst = !reread;
    Enter(Phase::Planning);
}

// True means that GiveUp has already freed the level: the caller must return at once and not touch
// its LevelState reference again.
bool AutoPlayer::State::Unplannable(const std::vector<std::string>& problems) {
    if (problems.empty()) return false;
    level->prepared = true;
    GiveUp(Join(problems));
    return true;
}

// One piece of the level's first plan a frame: grid rows, the grid's distances, the solver's pieces,
// then the choice of plan.
void AutoPlayer::State::Planning() {
    LevelState& l = *level;
    if (l.solverDone) {
        l.prepared = true;
        // The tap that wipes old trails is wanted just when the board was not loaded anew.
        Choose(!l.wipeFirst);
        return;
    }
    auto t0 = Clock::now();
    engine::QueryBatch batch;  // this frame's casts see the scene as it is now, synced once
    bool more = true;
    if (l.gridRow < l.grid.Depth()) {
        l.gridRow = l.grid.SampleRows(*l.board, *l.probe, l.gridRow, l.gridRow + GRID_ROWS_A_FRAME);
    } else if (!l.gridDone) {
        l.grid.ComputeDistances(*l.board);
        l.gridDone = true;
        // Created after the distances, because it works from the finished grid. It gets one
        // PrepareStep a frame from the next frame on.
        l.solver = std::make_unique<LevelSolver>(*l.board, l.grid, *l.probe);
    } else {
        more = l.solver->PrepareStep();
    }
    l.planning += std::chrono::duration<double>(Clock::now() - t0).count();
    // Stays true through the grid stages; only PrepareStep can end the preparation. The choice of
    // plan then falls to the next frame.
    if (more) return;
    if (Unplannable(l.solver->Problems())) return;
    l.solverDone = true;
}

// The plan to play next and its strokes.
void AutoPlayer::State::Choose(bool reread) {
    LevelState& l = *level;
    auto t0 = Clock::now();
    engine::QueryBatch batch;
    l.plan = l.solver->Next();
    l.planning += std::chrono::duration<double>(Clock::now() - t0).count();
    if (!l.plan) {
        GiveUp("no untried way of drawing it is left after " + std::to_string(l.attempts) + " attempts");
        return;
    }
    ++l.attempts;
    const Board* board = l.board.get();
    // Tells the pointer script whether a bridge is fully there: one inactive tile makes it false.
    // An index outside the list, such as -1, counts as shown, so a stroke tied to no bridge has
    // nothing to wait for.
    auto shown = [board](int bridge) {
        if (bridge < 0 || bridge >= static_cast<int>(board->bridges.size())) return true;
        for (const auto& tile : board->bridges[static_cast<std::size_t>(bridge)].tileObjects)
            if (tile && !tile->ActiveInHierarchy()) return false;
        return true;
    };
    // The strokes queued below carry a plain pointer to the board, so they must not outlive the
    // level; GiveUp clears the script for that reason.
    pointer.Clear();
    std::vector<Stroke> strokes = l.solver->StrokesOf(*l.plan);
    // Drawing again on the same board: a tap on each crowd wipes what it has, so that nothing sets
    // off before every new trail is in.
    if (!reread)
        for (const Stroke& stroke : strokes)
            if (stroke.owner != DOZER) pointer.Tap(stroke.pressPixel);
    for (const Stroke& stroke : strokes)
        pointer.Draw(stroke, shown);
    // A forecast of 22 seconds allows 37, counted from the moment Watching begins.
    watchLimit = l.solver->ForecastSeconds(*l.plan) + WATCH_SLACK;
    Enter(Phase::Drawing);
}

void AutoPlayer::State::Drawing() {
    MouseController* input = MouseController::instance.Get();
    // Reached when the last stroke has been played. The flag is taken as the sign that the trails
    // were accepted and the crowds are off.
    if (input && input->flag) {
        Enter(Phase::Watching);
        return;
    }
    // Some trail did not take as forecast: that choice is dropped and everything is drawn again.
    Failure f;
    for (const CrowdInfo& c : level->board->crowds) {
        const Trail* t = c.crowd ? c.crowd->GetTrail() : nullptr;
        if (!t || !t->IsComplete()) f.crowds.push_back(c.index);
    }
    Log::Warning("Autoplay: a trail was not accepted; drawing again");
    // Blame goes to a crowd only when it is the single one without a complete trail. Otherwise the
    // failure stays empty and names nobody.
    if (f.crowds.size() == 1) {
        level->pendingFailure = f;
    } else {
        level->pendingFailure = Failure{};
    }
    BeginAttempt(false);
}

// Reads the causes of a failure from the scene's colliders, so it has to run before the level is
// loaded again.
Failure AutoPlayer::State::Observe() const {
    Failure f;
    const Board& board = *level->board;
    for (const CrowdInfo& c : board.crowds) {
        Crowd* crowd = c.crowd.Get();
        // A disabled collider marks a crowd that fell.
        if (crowd && crowd->collider && !crowd->collider->IsEnabled()) {
            f.crowds.push_back(c.index);
            engine::Vector3 p = crowd->transform->GetPosition();
            // Board coordinates are the ground plane: world x and z become x and y.
            f.places.push_back({p.x, p.z});
        }
    }
    LevelManager* spawner = LevelManager::Instance.Get();
    if (spawner)
        for (const CarInfo& car : board.cars) {
            std::size_t i = static_cast<std::size_t>(car.index);
            engine::GameObject* go = i < spawner->spawnCar.size() ? spawner->spawnCar[i].Get() : nullptr;
            auto* box = go ? go->GetComponentInChildren<engine::BoxCollider>(true) : nullptr;
            // The car's box collider no longer being a trigger marks a crash. The search includes
            // inactive children.
            if (box && !box->isTrigger) f.cars.push_back(car.index);
        }
    return f;
}

void AutoPlayer::State::Watching(GameController& game) {
    if (Shown(game.WinPanel)) {
        Enter(Phase::Won);
        return;
    }
    // The win panel was tested first, so a win that shows in the very frame the limit runs out
    // still counts.
    if (game.IsGameOver || InPhase() > watchLimit) {
        if (!game.IsGameOver) Log::Warning("Autoplay: the level neither ended nor failed in time");
        level->pendingFailure = Observe();
        // In Play mode a level that is not over offers no Retry to tap, so the run ends. Check
        // mode can load it again through Failed.
        if (!game.IsGameOver && options.mode == AutoPlayMode::Play) {
            GiveUp("the level did not end " + std::to_string(static_cast<int>(watchLimit)) +
                   " s after the start");
            return;
        }
        Enter(Phase::Failed);
    }
}

// Taps at most once in three seconds, whichever button is asked for. When the button offers no
// point to tap, lastTap stays as it was; callers compare it before and after to learn whether a
// tap was queued.
void AutoPlayer::State::TapButton(const engine::Ref<engine::ui::Button>& button) {
    if (now - lastTap < RETAP_AFTER) return;
    if (std::optional<Vector2> at = TapPoint(button.Get())) {
        pointer.Tap(*at);
        lastTap = now;
    }
}

void AutoPlayer::State::Won(GameController& game) {
    if (options.mode == AutoPlayMode::Check) {
        FinishLevel(true, {});
        Enter(Phase::Done);
        return;
    }
    double before = lastTap;
    TapButton(game.NoThnxButton);
    if (lastTap != before) {
        Enter(Phase::Leaving);
    } else if (InPhase() > PANEL_WAIT) {
        GiveUp("the win panel's Next button could not be pressed");
    }
}

void AutoPlayer::State::Failed(GameController& game) {
    if (options.mode == AutoPlayMode::Check) {
        if (!owner->reloadLevel) {
            GiveUp("failed, and there is no way to load it again");
            return;
        }
        owner->reloadLevel();
        // Forgets the controller, so that the next one found counts as a new scene and the
        // settling frames start over.
        scene.Reset();
        Enter(Phase::WaitBoard);
        return;
    }
    // Checked before Retry, since the popup for lives has to be dealt with first.
    if (Shown(game.RefillLives)) {
        Enter(Phase::Refill);
        return;
    }
    TapButton(game.RetryButton);
    if (InPhase() > PANEL_WAIT) GiveUp("the fail panel's Retry button could not be pressed");
}

void AutoPlayer::State::Refill(GameController& game) {
    // The popup has closed, so the board is looked for again; a scene load is not required.
    if (!Shown(game.RefillLives)) {
        Enter(Phase::WaitBoard);
        return;
    }
    PopupRefillLives* popup = PopupRefillLives::instance.Get();
    if (!popup) {
        GiveUp("out of lives, and the refill popup is missing");
        return;
    }
    // A rewarded ad first (its own close is handled as an interruption), coins after.
    if (InPhase() > 3 * REFILL_WAIT) {
        GiveUp("out of lives, and no refill worked");
        return;
    }
    // The ad button has the first 15 seconds, the coin button the time up to 45. A tap on the ad
    // sets refillTaps to 1, which blocks a second one until the coins' turn; a tap on the coins
    // sets 2 and ends the tapping. If the ad button could not be tapped, the coins still get their
    // turn.
    int want = InPhase() < REFILL_WAIT ? 0 : 1;
    if (refillTaps <= want) {
        double before = lastTap;
        TapButton(want == 0 ? popup->adBtn : popup->coinBtn);
        if (lastTap != before) refillTaps = want + 1;
    }
}

void AutoPlayer::State::Jump(GameController& game, int levelNumber) {
    int count = static_cast<int>(game.levelList.size());
    int index = 0;
    // The index is found by walking the game's own level order, wrap included: level 1 is index 0,
    // and level 4 is three steps on from there.
    for (int n = 1; n < levelNumber; ++n)
        index = NextLevelIndex(index, count);
    engine::PlayerPrefs::SetInt(GameController::CURRENT_LEVEL_KEY, levelNumber);
    engine::PlayerPrefs::SetInt(GameController::LEVEL_INDEX_KEY, index);
    if (auto r = engine::PlayerPrefs::Save(); !r) Log::Error("Autoplay: progress not saved: " + r.error);
    Log::Info("Autoplay: starting at level " + std::to_string(levelNumber));
    // The controller takes its level from the stored values, so they are written before the load.
    // A failed save is logged and the load goes ahead.
    engine::SceneManager::LoadScene(GameController::SCENE_NAME);
}

void AutoPlayer::State::FinishLevel(bool won, const std::string& problem) {
    if (!level) return;
    LevelReport r;
    r.levelNumber = level->levelNumber;
    r.levelIndex = level->levelIndex;
    r.level = level->board->level.empty() ? "level index " + std::to_string(level->levelIndex)
                                          : level->board->level;
    r.won = won;
    r.attempts = level->attempts;
    // Runs from the first sight of the level, so failed attempts, panels and reloads are included.
    r.simulatedSeconds = now - level->firstSeen;
    r.planningSeconds = level->planning;
    r.crowds = static_cast<int>(level->board->crowds.size());
    r.cars = static_cast<int>(level->board->cars.size());
    r.mechanics = level->board->Mechanics();
    // A level given up before its grid was finished has no solver yet; its forecasts are 0 and its
    // plan fields keep their defaults.
    r.forecasts = level->solver ? level->solver->Evaluations() : 0;
    if (level->solver && level->plan) {
        r.plan = level->solver->Describe(*level->plan);
        const PlanEffort effort = level->solver->Effort(*level->plan);
        r.crossings = effort.crossings;
        r.detours = effort.detours;
        r.waits = effort.waits;
        r.mustGiveWay = effort.mustGiveWay;
    }
    r.problem = problem;
    if (won)
        Log::Info("Autoplay: " + r.level + " (level " + std::to_string(r.levelNumber) + ") won in " +
                  std::to_string(r.attempts) + (r.attempts == 1 ? " attempt" : " attempts"));
    else
        Log::Error("Autoplay: " + r.level + " (level " + std::to_string(r.levelNumber) +
                   ") not won: " + problem);
    reports.push_back(r);
    // The level is freed before the callback runs, which therefore gets the local report and
    // already finds it in Reports.
    level.reset();
    if (owner->onLevelDone) owner->onLevelDone(r);
}

// Ends the whole run, not just the level. The level is gone afterwards, so callers return straight
// away. Without a level, as when no scene came up, the report holds the problem alone.
void AutoPlayer::State::GiveUp(const std::string& problem) {
    failed = true;
    if (level) {
        FinishLevel(false, problem);
    } else {
        Log::Error("Autoplay: " + problem);
        LevelReport r;
        r.problem = problem;
        reports.push_back(r);
        if (owner->onLevelDone) owner->onLevelDone(r);
    }
    pointer.Clear();
    Enter(Phase::Done);
}

}  // namespace trailtown::autoplay
