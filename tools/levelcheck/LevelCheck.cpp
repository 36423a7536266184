/*
 * Plays the levels of a scene headless with the autoplay bot and turns the outcome into text.
 * ParseArgs makes the options, CheckLevels loads the scene once to list its boards and then again
 * for each board or day, stepping world and bot together until the bot is done, a route fault
 * shows or the time limit is hit. ProgressLine and SummaryTable only format the results. The
 * player store, the screen, the input and the daily day are state of the whole process, so
 * CheckLevels sets them up before the first load and two checks can't run side by side in one
 * process.
 */
#include "tools/levelcheck/LevelCheck.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneIO.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/RegisterGameTypes.h"
#include "game/ads/AdsGlue.h"
#include "game/board/LevelBoard.h"
#include "game/cars/RoutePreview.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyRun.h"
#include "game/flow/GameController.h"
#include "tools/levelcheck/Difficulty.h"

namespace trailtown::levelcheck {

using autoplay::AutoPlayer;
using autoplay::LevelReport;

namespace {

using Clock = std::chrono::steady_clock;

// Takes the whole string or nothing: "3x" stops at the x and fails, as do an empty string, a
// leading plus or space and a number too large for int. A minus sign is accepted, so callers check
// the range. The output may be written even on failure ("3x" leaves 3), so use it only after true.
bool ParseInt(const std::string& s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

// The format must take exactly one double. Text longer than 31 characters is cut, not overrun.
std::string Format(const char* fmt, double a) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

// Joined by commas without spaces; a dash stands for none, so the table's column is never blank.
std::string Mechanics(const LevelReport& r) {
    std::string out;
    for (const auto& m : r.mechanics)
        out += (out.empty() ? "" : ",") + m;
    return out.empty() ? "-" : out;
}

// Never cuts: a string as long as the column or longer comes back as it is, and the next column
// then follows without a gap.
std::string Pad(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// A scene from content/scenes by name, or from a file anywhere.
class SceneSource {
public:
    // Keeps references, so the world and the options must outlive it.
    SceneSource(engine::World& world, const CheckOptions& o) : world_(world), options_(o) {}
    // Called for the first look at the level list, for each level and for each retry. On false the
    // error is filled in.
    bool Load(std::string* error) {
        if (options_.sceneFile.empty()) return world_.LoadSceneNow(options_.scene, error);
        std::string text, readError;
        if (!engine::Content::ReadText(options_.sceneFile, engine::MAX_SCENE_FILE_BYTES, text, &readError)) {
            *error = "Scene file '" + options_.sceneFile + "' couldn't be read: " + readError;
            return false;
        }
        // The file is read and parsed in full before BeginEmptyScene is called, so a bad file
        // returns without starting a new scene.
        engine::SceneData data = engine::ReadScene(text, options_.sceneFile, world_.Templates());
        if (!data.ok) {
            *error = "Scene file couldn't be loaded: " + data.error;
            return false;
        }
        // The scene takes the file's name without directory and extension: "a/Tiny.json" becomes
        // "Tiny".
        world_.BeginEmptyScene(std::filesystem::path(options_.sceneFile).stem().string());
        world_.Adopt(std::move(data.objects));
        return true;
    }

private:
    engine::World& world_;
    const CheckOptions& options_;
};

// A fresh store for every play: full lives, the level to check as the saved progress.
void SetProgress(int slot) {
    // Wipes the whole store, so it may run only after SetDataDir has pointed the store at the
    // check's own directory.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(GameController::LEVEL_INDEX_KEY, slot);
    // The index counts from 0 and the current level from 1: slot 4 is saved as index 4 and level
    // 5.
    engine::PlayerPrefs::SetInt(GameController::CURRENT_LEVEL_KEY, slot + 1);
}

// The route preview is built as the level spawns: a car whose route it cannot show fails the level
// before any play. Empty until the preview exists, and for a level without cars.
std::optional<std::string> HiddenRoutes() {
    auto previews = engine::FindObjectsOfType<RoutePreview>();
    // No value and an empty string differ: no value makes the caller ask again after the next
    // frame, while an empty string means the preview exists, has no faults and needn't be asked
    // again.
    if (previews.empty()) return std::nullopt;
    std::string out;
    for (const std::string& fault : previews.front()->Faults())
        out += (out.empty() ? "" : "; ") + fault;
    return out;
}

}  // namespace

// A result without levels counts as failed; all_of alone would be true for an empty list.
bool CheckResult::Ok() const {
    return error.empty() && !levels.empty() &&
           std::all_of(levels.begin(), levels.end(), [](const CheckedLevel& l) { return l.report.won; });
}

std::string Usage() {
    return "Usage: levelcheck [options]\n"
           "Plays every level of a scene with the autoplay bot, headless; fails on a level it cannot win.\n"
           "\n"
           "  --scene NAME         scene in content/scenes (default GamePlay)\n"
           "  --scene-file PATH    scene file anywhere\n"
           "  --levels A-B         only slots A to B of the level list (1-based)\n"
           "  --daily FROM:TO      the daily puzzles of the days FROM to TO (YYYY-MM-DD) instead\n"
           "  --max-attempts N     plays of a level before it counts as not won (default 8)\n"
           "  --verbose            print the plan drawn on each level\n"
           "  --log-file FILE      write the game's and the bot's log to FILE\n"
           "  --help               show this text\n";
}

// Stops at the first error and then returns without options. --help only sets its flag, so the
// arguments after it are still checked.
ParsedArgs ParseArgs(const std::vector<std::string>& args) {
    ParsedArgs out;
    CheckOptions o;
    // Returns a copy of the result whose options are still unset, since they are filled in only at
    // the very end.
    auto fail = [&](std::string why) {
        out.error = std::move(why);
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves the loop's index past it, so it isn't read again as an
        // option. An empty argument counts as missing.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name");
        } else if (a == "--log-file") {
            if (!value(o.logFile)) return fail("--log-file needs a file");
        } else if (a == "--scene-file") {
            if (!value(o.sceneFile)) return fail("--scene-file needs a file");
        } else if (a == "--levels") {
            // A missing value and a value without a dash both end as npos and get the same
            // message. The npos test has to come first below, because npos + 1 wraps to 0. "5-2"
            // parses but fails on last < first, and "-3" fails on the empty text before its dash.
            std::size_t dash = value(v) ? v.find('-') : std::string::npos;
            int first = 0, last = 0;
            if (dash == std::string::npos || !ParseInt(v.substr(0, dash), first) ||
                !ParseInt(v.substr(dash + 1), last) || first < 1 || last < first)
                return fail("--levels takes A-B with 1 <= A <= B");
            o.first = first;
            o.last = last;
        } else if (a == "--daily") {
            const std::size_t colon = value(v) ? v.find(':') : std::string::npos;
            if (colon == std::string::npos) return fail("--daily takes FROM:TO, two dates YYYY-MM-DD");
            std::string why;
            o.dailyFirst = daily::ParseDate(v.substr(0, colon), &why);
            // The second date is parsed only if the first was good, so the reason reported belongs
            // to the first bad date.
            if (o.dailyFirst) o.dailyLast = daily::ParseDate(v.substr(colon + 1), &why);
            if (!o.dailyFirst || !o.dailyLast) return fail("--daily: " + why);
            if (*o.dailyLast < *o.dailyFirst) return fail("--daily: TO comes before FROM");
        } else if (a == "--max-attempts") {
            int n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 1)
                return fail("--max-attempts needs a positive whole number");
            o.maxAttempts = n;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Checked after the loop, so the order of the two options doesn't matter.
    if (o.dailyFirst && o.first) return fail("--daily and --levels cannot be used together");
    out.options = o;
    return out;
}

// An error ends the run and stays in the result together with the levels finished before it. A
// level that fails is no error: it is recorded and the next one is played.
CheckResult CheckLevels(const CheckOptions& options,
                        const std::function<void(const CheckedLevel&, int, int)>& progress) {
    CheckResult out;
    RegisterGameTypes();
    // The scene names the ad glue; with no ads SDK started it shows nothing, as offline.
    RegisterAdsGlueTypes();
    engine::Screen::SetSize(720, 1280);
    engine::Input::Reset();
    // The process id in the name keeps runs at the same time apart; anything left under it by an
    // earlier process is removed before the store opens there.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("trailtown-levelcheck-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    if (engine::SaveResult r = engine::PlayerPrefs::SetDataDir(dir.string()); !r) {
        out.error = "the store could not be opened: " + r.error;
        return out;
    }
    {
        // The world lives in its own block, so it is gone before the day and the input are reset
        // and the store's directory is deleted.
        engine::World world;
        SceneSource scene(world, options);
        // This load only serves to read the level list; nothing is played on it.
        SetProgress(0);
        std::string error;
        GameController* game = scene.Load(&error) ? GameController::instance.Get() : nullptr;
        if (!error.empty()) out.error = error;
        if (!game && out.error.empty()) out.error = "the scene has no GameController";
        // Each board once, at the first slot of the level list that shows it; the generated levels'
        // object shows another board at every slot.
        std::vector<std::pair<engine::GameObject*, std::vector<int>>> boards;
        auto generated = [](engine::GameObject* board) {
            // A list entry may be empty, so the board is tested before use. Several empty entries
            // are folded into one, like a repeated board.
            auto* levelBoard = board ? board->GetComponent<LevelBoard>() : nullptr;
            return levelBoard && levelBoard->generated;
        };
        if (game)
            for (std::size_t i = 0; i < game->levelList.size(); ++i) {
                engine::GameObject* board = game->levelList[i].Get();
                int slot = static_cast<int>(i);
                // A generated board gets end() and so a new entry each time. A list of A, B, A, G,
                // G with G generated becomes A with slots 0 and 2, B with 1, G with 3 and G with
                // 4.
                auto it = generated(board) ? boards.end()
                                           : std::find_if(boards.begin(), boards.end(),
                                                          [&](const auto& b) { return b.first == board; });
                if (it == boards.end())
                    boards.push_back({board, {slot}});
                else
                    it->second.push_back(slot);
            }
        if (game && boards.empty()) out.error = "the scene's level list is empty";
        // Only slot numbers go on from here. The board pointers and the controller belong to the
        // first load, which the loop below replaces, so they must not be used inside it.
        std::vector<std::vector<int>> todo;
        std::vector<int> days;  // by todo entry, with --daily
        if (options.dailyFirst) {
            for (int day = *options.dailyFirst; day <= *options.dailyLast; ++day) {
                todo.push_back({daily::DAILY_LEVEL_INDEX});
                days.push_back(day);
            }
        } else {
            for (const auto& [board, slots] : boards) {
                // The range is compared with the board's first slot, counted from 1. A board in
                // slots 2 and 9 is chosen by 1-3 but not by 5-9.
                int first = slots.front() + 1;
                if ((!options.first || first >= *options.first) && (!options.last || first <= *options.last))
                    todo.push_back(slots);
            }
        }
        if (out.error.empty() && todo.empty())
            out.error = "no level of the scene lies in the range asked for";
        const float dt = options.frameSeconds;
        for (std::size_t n = 0; n < todo.size() && out.error.empty(); ++n) {
            const int slot = todo[n].front();
            // Set before the scene loads, and it stays set through the retries, so each attempt
            // gets the same day.
            if (!days.empty()) daily::DailyRun::day = days[n];
            auto wall0 = Clock::now();
            SetProgress(slot);
            CheckedLevel checked;
            checked.slots = todo[n];
            // A scene that won't load would fail for the other levels too, so this ends the whole
            // run.
            if (!scene.Load(&error)) {
                out.error = error;
                break;
            }
            AutoPlayer bot({autoplay::AutoPlayMode::Check, options.maxAttempts, {}, {}});
            // Winning or losing may have changed the store, so a retry starts from the same fresh
            // progress as the first attempt. A failed reload is only logged; the frame limit still
            // ends the loop.
            bot.reloadLevel = [&] {
                SetProgress(slot);
                std::string e;
                if (!scene.Load(&e)) engine::Log::Error(e);
            };
            // Counted in simulated time, so a slow machine gets the same verdict. The limit covers
            // all attempts at the level together: 120 s in steps of 0.5 s would be 240 frames.
            const long frameLimit = static_cast<long>(options.levelSecondsLimit / dt);
            long frames = 0;
            // Without a value until a preview answers, and for a level without one it stays so and
            // is asked after each frame.
            std::optional<std::string> hidden;
            for (; !bot.Finished() && frames < frameLimit; ++frames) {
                // The bot's input has to be in place before the step that reads it.
                engine::Input::SetFrame(bot.NextFrame(dt));
                world.Step(dt);
                // Once, at the spawn: retries rebuild the same preview.
                if (!hidden && (hidden = HiddenRoutes()) && !hidden->empty()) break;
            }
            // The last report stands for the level. If the bot gave none, the empty one is filled
            // in below.
            if (!bot.Reports().empty()) checked.report = bot.Reports().back();
            if (hidden && !hidden->empty()) {
                // Drops whatever the bot had reported, so a level refused for its route shows 0
                // attempts.
                checked.report = {};
                checked.report.won = false;
                checked.report.problem = *hidden;
                checked.report.levelIndex = slot;
                // Fetched anew, because the outer pointer of the same name dates from the first
                // load.
                GameController* game = GameController::instance.Get();
                if (game && slot < static_cast<int>(game->levelList.size()) && game->levelList[slot])
                    checked.report.level = game->levelList[slot]->name;
            } else if (!bot.Finished()) {
                // The loop ran out of frames. This overrides even a report the bot had already
                // given.
                checked.report.won = false;
                checked.report.problem = "not decided within " +
                                         std::to_string(static_cast<int>(options.levelSecondsLimit)) + " s";
            } else if (std::string why = Trivial(checked.report); !why.empty()) {
                // A win on a board that asks too little is turned into a failure. Trivial answers
                // only for won levels, so a real reason for failing is not overwritten.
                checked.report.won = false;
                checked.report.problem = why;
            }
            // The name counts slots from 1 while the index beside it counts from 0: slot 0 is
            // called "slot 1" with index 0.
            if (checked.report.level.empty()) {
                checked.report.level = "slot " + std::to_string(slot + 1);
                checked.report.levelIndex = slot;
            }
            // Comes last so that it replaces any name set above; all dailies share one slot and
            // would otherwise look alike.
            if (!days.empty()) {
                // A daily is named by its day and the draft of its board, which a rejected list needs.
                checked.report.level = "Daily " + daily::FormatDate(days[n]) + " variant " +
                                       std::to_string(daily::DailyVariant(days[n])) + " shape " +
                                       std::to_string(daily::DailyShape(days[n]));
            }
            checked.wallSeconds = std::chrono::duration<double>(Clock::now() - wall0).count();
            out.levels.push_back(checked);
            // The position is passed from 1. The level is a reference into the list, which the
            // next push_back may move, so the callback must not keep it.
            if (progress) progress(out.levels.back(), static_cast<int>(n) + 1, static_cast<int>(todo.size()));
        }
    }
    // The day is static and would otherwise carry over into whatever the process plays next.
    daily::DailyRun::day.reset();
    engine::Input::Reset();
    // With an error code remove_all doesn't throw for a file it can't delete, so a failed tidy-up
    // doesn't cost the results.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return out;
}

std::string ProgressLine(const CheckedLevel& l, int done, int total, bool withPlan) {
    const LevelReport& r = l.report;
    std::string plan;
    if (withPlan && !r.plan.empty()) {
        // Each line break in the plan gets the same indent: "a" and "b" on two lines stay two
        // lines, both set in under the heading line.
        plan = "\n    ";
        for (char c : r.plan)
            plan += c == '\n' ? std::string("\n    ") : std::string(1, c);
        plan += "\n    planned in " + Format("%.3f", r.planningSeconds) + " s, " +
                std::to_string(r.forecasts) + " pairs of movers forecast";
    }
    std::string head = "[" + std::to_string(done) + "/" + std::to_string(total) + "] " + r.level +
                       " (index " + std::to_string(r.levelIndex) + ")";
    // A failed level shows its reason in place of attempts, times and difficulty, which are given
    // for a win only.
    if (!r.won) return head + ": FAILED: " + r.problem + plan;
    return head + ": won in " + std::to_string(r.attempts) +
           (r.attempts == 1 ? " attempt, " : " attempts, ") + Format("%.1f", r.simulatedSeconds) +
           " s simulated, " + Format("%.2f", l.wallSeconds) + " s, difficulty " +
           Format("%.1f", Difficulty(r)) + plan;
}

std::string SummaryTable(const CheckResult& result) {
    // Columns as wide as their longest entry, with two spaces between.
    std::size_t nameWidth = 7, mechanicsWidth = 11;
    for (const CheckedLevel& l : result.levels) {
        // The starting widths are the headings plus two, 7 and 11, and grow with the entries: a
        // name of 16 letters makes the column 18 wide.
        nameWidth = std::max(nameWidth, l.report.level.size() + 2);
        mechanicsWidth = std::max(mechanicsWidth, Mechanics(l.report).size() + 2);
    }
    // The remaining columns have fixed widths, each its heading plus two. A column added here
    // needs the same width in the rows below.
    std::string out = Pad("level", nameWidth) + Pad("index", 7) + Pad("crowds", 8) + Pad("cars", 6) +
                      Pad("mechanics", mechanicsWidth) + Pad("attempts", 10) + Pad("simulated s", 13) +
                      Pad("wall s", 8) + "result\n";
    double simulated = 0, wall = 0;
    int won = 0;
    for (const CheckedLevel& l : result.levels) {
        const LevelReport& r = l.report;
        out += Pad(r.level, nameWidth) + Pad(std::to_string(r.levelIndex), 7) +
               Pad(std::to_string(r.crowds), 8) + Pad(std::to_string(r.cars), 6) +
               Pad(Mechanics(r), mechanicsWidth) + Pad(std::to_string(r.attempts), 10) +
               Pad(Format("%.1f", r.simulatedSeconds), 13) + Pad(Format("%.2f", l.wallSeconds), 8) +
               (r.won ? "won" : "FAILED") + "\n";
        // The totals add the unrounded seconds, so they can differ slightly from the sum of the
        // rounded rows. Failed levels count too.
        simulated += r.simulatedSeconds;
        wall += l.wallSeconds;
        won += r.won ? 1 : 0;
    }
    // Each level is either won or failed, so the failed ones are the rest: 6 levels with 1 won
    // give 5 failed.
    int n = static_cast<int>(result.levels.size());
    out += std::to_string(n) + (n == 1 ? " level: " : " levels: ") + std::to_string(won) + " won, " +
           std::to_string(n - won) + " failed; " + Format("%.1f", simulated) + " s simulated in " +
           Format("%.2f", wall) + " s\n";
    return out;
}

}  // namespace trailtown::levelcheck
