/*
 * Turns the program's arguments into an Options value, or into a single error line, without
 * starting the engine. One pass over the arguments checks each value as it is read, then a second
 * group of checks looks at combinations of options and at whether the scene exists. Options left
 * out stay unset, so later code can tell "not given" from a given zero or false. Two helpers then
 * settle the defaults that depend on several options at once, and App calls them while it
 * configures and wires the run.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

#include <cmath>
#include <filesystem>
#include <string>
#include "engine/text/NumberChars.h"

#include "engine/core/Content.h"
#include "engine/core/ThreadingMode.h"
#include "game/daily/DailyDate.h"

namespace trailtown {
namespace {

// Smaller leaves no room for the interface; larger than any GL implementation's framebuffer.
constexpr int MIN_WINDOW = 64;
constexpr int MAX_WINDOW = 16384;

// Succeeds only when the whole text is one number: "12" passes, while "12x" fails because parsing
// stops at the x, short of the end. Empty text and conversion errors fail too.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = engine::FromChars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end;
}

// The scenes the content folder holds, by name, sorted.
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    // With the error code, a scenes folder that cannot be opened gives an empty list instead of an
    // exception, and UnknownScene then reports "no scenes found".
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(engine::Content::Path("scenes"));
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting keeps the error message the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::string UnknownScene(const std::string& name) {
    std::string known;
    // The separator goes before every name but the first, so A and B come out as "A, B".
    for (const std::string& n : SceneNames())
        known += (known.empty() ? "" : ", ") + n;
    return "no scene named '" + name + "' (" + (known.empty() ? "no scenes found" : "scenes: " + known) + ")";
}

}  // namespace

// The literals before the plus are joined at compile time. The conditional is wrapped in
// std::string because two character pointers cannot be added.
std::string HelpText() {
    return "Usage: trailtown [options]\n"
           "Trail Town: draw a trail for each crowd through its paint point to its parking.\n"
           "\n"
           "  --help              show this text and exit\n"
           "  --headless          no window, no GL, dummy audio\n"
           "  --frames N          quit after N frames\n"
           "  --seconds S         quit after S seconds of game time\n"
           "  --scene NAME        first scene (content/scenes/NAME.json)\n"
           "  --window WxH        window size in pixels (default: the largest 9:16 that fits the\n"
           "                      screen, up to 720x1280)\n"
           "  --data-dir DIR      where the saved progress and every written file go\n"
           "  --log-file FILE     also write the log to FILE\n"
           "  --seed N            seed of the random numbers\n"
           "  --record FILE       record the input to FILE\n"
           "  --replay FILE       replay the input recorded in FILE\n"
           "  --screenshot FILE   write a PNG of the last frame before quitting\n"
           "  --settings-url URL  base address of the settings server (http or https)\n"
           "  --ad-config FILE    ad network simulator settings (JSON)\n"
           "  --autoplay          the bot plays, level after level, from the saved progress\n"
           "  --levels A-B        with --autoplay: from level A to level B, then quit (exit 1 if one\n"
           "                      is not won)\n"
           "  --daily YYYY-MM-DD  open that day's daily puzzle (with --autoplay: the bot plays it,\n"
           "                      then quits; exit 1 if it is not won)\n"
           "  --consent-prompt P  ask or skip: whether the privacy prompt opens at the start while\n"
           "                      no answer is stored (default: ask in a window, skip headless,\n"
           "                      for the bot and for a replay)\n" +
           std::string(
               engine::THREADS_AVAILABLE
                   ? "  --threading MODE    threaded or polled: the HTTP client, the ad SDK's start-up and\n"
                     "                      the audio opening run on threads, or step by step each\n"
                     "                      frame as in a build without threads (default: polled for\n"
                     "                      a bounded headless run, a replay or the bot, else threaded)\n"
                   : "  --threading MODE    polled, the only mode of this build without threads\n");
}

bool AskForConsent(const Options& options, bool headless) {
    // This tests whether the option was given, not its value: "skip" is stored as a present false
    // and is returned here.
    if (options.consentPrompt) return *options.consentPrompt;
    // Uses the headless parameter, not options.headless, because App also goes headless when it
    // finds no display.
    return !headless && !options.autoplay && options.replay.empty();
}

engine::ThreadingMode ThreadingFor(const Options& options) {
    if (options.threading) return *options.threading;
    // "--headless --frames 600" counts as unpaced and gets Polled. "--headless" alone runs in real
    // time, and a replay in a window is paced, so both keep the build's default.
    const bool unpaced = options.headless &&
                         (options.frames || options.seconds || !options.replay.empty() || options.autoplay);
    return unpaced ? engine::ThreadingMode::Polled : engine::ProgramThreadingMode();
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it
        // again as an option. When that argument is missing or empty it returns false and leaves
        // both i and out alone. The text is taken as it stands, even if it begins with dashes.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument elsewhere on the line still gives an
            // error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            long long n = 0;
            // Zero is refused because App::Step compares the frame count with this limit before it
            // runs a frame, so no frame would run.
            if (!value(v) || !ParseNumber(v, n) || n <= 0)
                return fail("--frames needs a positive whole number");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            // NaN needs the isfinite test, since s <= 0 is false for it. Infinity would be a limit
            // that is never reached.
            if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s <= 0)
                return fail("--seconds needs a positive number");
            o.seconds = s;
        } else if (a == "--seed") {
            std::uint64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number");
            o.seed = s;
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name");
            // The name becomes part of a path under the content folder, so separators and parent
            // steps are refused. Whether the scene exists is checked after the loop.
            if (o.scene.find('/') != std::string::npos || o.scene.find("..") != std::string::npos)
                return fail("--scene takes a scene name, not a path");
        } else if (a == "--window") {
            // For "540x960" x is 3, giving "540" and "960". A missing value and a missing x both
            // end as npos, which is tested before either substr. In "540x960x2" the second part is
            // "960x2", which ParseNumber rejects.
            std::size_t x = value(v) ? v.find('x') : std::string::npos;
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < MIN_WINDOW || h < MIN_WINDOW || w > MAX_WINDOW ||
                h > MAX_WINDOW)
                return fail("--window takes WxH in pixels, each from " + std::to_string(MIN_WINDOW) + " to " +
                            std::to_string(MAX_WINDOW));
            // Both sizes are set together and are at least MIN_WINDOW, so a width of 0 still means
            // "fit the display" to App::WireDevices.
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--log-file") {
            if (!value(o.logFile)) return fail("--log-file needs a file");
        } else if (a == "--record") {
            if (!value(o.record)) return fail("--record needs a file");
        } else if (a == "--replay") {
            if (!value(o.replay)) return fail("--replay needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--ad-config") {
            if (!value(o.adConfig)) return fail("--ad-config needs a file");
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            // "3-7" splits at the first dash into 3 and 7. "-3-7" fails because the part before
            // that dash is empty, and "5-3" fails because last is below first.
            std::size_t dash = value(v) ? v.find('-') : std::string::npos;
            int first = 0, last = 0;
            if (dash == std::string::npos || !ParseNumber(v.substr(0, dash), first) ||
                !ParseNumber(v.substr(dash + 1), last) || first < 1 || last < first)
                return fail("--levels takes A-B with 1 <= A <= B");
            o.firstLevel = first;
            o.lastLevel = last;
        } else if (a == "--daily") {
            std::string why;
            if (!value(v)) return fail("--daily needs a date YYYY-MM-DD");
            // The result is tested for presence, so day 0 would count as a date. On failure the
            // parser's own reason goes into the message.
            o.dailyDay = daily::ParseDate(v, &why);
            if (!o.dailyDay) return fail("--daily: " + why);
        } else if (a == "--consent-prompt") {
            if (!value(v) || (v != "ask" && v != "skip")) return fail("--consent-prompt takes ask or skip");
            o.consentPrompt = v == "ask";
        } else if (a == "--threading") {
            // A missing value and an unknown word both leave mode empty and share one message.
            std::optional<engine::ThreadingMode> mode =
                value(v) ? engine::ParseThreadingMode(v) : std::nullopt;
            if (!mode) return fail("--threading takes threaded or polled");
            if (*mode == engine::ThreadingMode::Threaded && !engine::THREADS_AVAILABLE)
                return fail("--threading threaded: this build has no threads");
            o.threading = *mode;
        } else if (a == "--settings-url") {
            if (!value(o.settingsUrl)) return fail("--settings-url needs an address");
            if (o.settingsUrl.rfind("http://", 0) != 0 && o.settingsUrl.rfind("https://", 0) != 0)
                return fail("--settings-url takes an http:// or https:// address");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Combinations are checked after the loop so that the order of the options does not matter.
    if (!o.record.empty() && !o.replay.empty()) return fail("--record and --replay cannot be used together");
    // In App::ReadInput the bot's input replaces whatever the replay supplied for the frame.
    if (o.autoplay && !o.replay.empty()) return fail("--autoplay and --replay cannot be used together");
    // firstLevel and lastLevel are set together, so testing one stands for both.
    if (o.firstLevel && !o.autoplay) return fail("--levels needs --autoplay");
    if (o.firstLevel && o.dailyDay) return fail("--levels and --daily cannot be used together");
    // An empty scene skips the check and leaves the default to App. A file system error counts as
    // "not found", and the folder is listed only when the check fails.
    if (std::error_code ec;
        !o.scene.empty() && !std::filesystem::is_regular_file(engine::Content::ScenePath(o.scene), ec))
        return fail(UnknownScene(o.scene));
    return ParseResult{o, {}};
}

}  // namespace trailtown
