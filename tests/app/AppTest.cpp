// The App driven phase by phase as a host without a loop of its own would (a browser calls Step once
// per animation frame): the run stops on the frame its bound says, stays stopped, and the phases that
// cannot go on say so with the program's exit code. Each case runs in a process of its own: the game
// keeps process-wide state (types, the SDK, the saved progress).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GameIdentity.h"
#include "engine/core/Application.h"
#include "engine/input/InputRecording.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/video/VideoSource.h"
#include "platform/haptics/HapticsDevice.h"
#include "tests/TestName.h"

namespace {

namespace fs = std::filesystem;

constexpr int REPLAY_FRAMES = 4;

struct Case {
    const char* name;
    std::vector<std::string> args;  // "@replay": a replay of REPLAY_FRAMES idle frames
    const char* outcome;            // what the host saw, as HostRun prints it
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Runs the phases as a host would and prints what each said; Step is called once more after the run
// is over, and before Wire, where it must not step anything either.
void HostRun(const trailtown::Options& options) {
    int configured = 0, wired = 0, steps = 0, early = 0, again = 0, code = 0;
    {
        trailtown::App app(options);
        configured = app.Configure();
        early = app.Step();
        wired = configured && app.Wire();
        if (wired) {
            while (app.Step())
                ++steps;
            again = app.Step();
            code = app.Shutdown();
        } else {
            code = app.ExitCode();
        }
    }
    std::fprintf(stderr, "configure %d wire %d early %d steps %d again %d code %d\n", configured, wired,
                 early, steps, again, code);
    std::fflush(stderr);
    std::_Exit(0);
}

class AppStepTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        dir_ = fs::temp_directory_path() /
               ("trailtown-app-" + testsupport::TestFileName() + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Replay() {
        engine::InputRecording r;
        engine::InputFrame idle;
        idle.deltaTime = 1.0f / 60.0f;
        r.frames.assign(REPLAY_FRAMES, idle);
        std::string path = (dir_ / "replay.txt").string(), error;
        EXPECT_TRUE(r.Save(path, &error)) << error;
        return path;
    }

    fs::path dir_;
};

TEST_P(AppStepTest, StopsWhereTheRunEnds) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args)
        if (a == "@replay") a = Replay();
    args.insert(args.end(), {"--headless", "--seed", "1", "--data-dir", (dir_ / "data").string(),
                             "--log-file", (dir_ / "log.txt").string()});
    trailtown::ParseResult parsed = trailtown::ParseCommandLine(args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EXIT(HostRun(*parsed.options), ::testing::ExitedWithCode(0), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppStepTest,
    ::testing::Values(
        Case{"FrameBound", {"--frames", "3"}, "configure 1 wire 1 early 0 steps 3 again 0 code 0"},
        Case{"GameTimeBound", {"--seconds", "0.055"}, "configure 1 wire 1 early 0 steps 4 again 0 code 0"},
        Case{"ReplayEnd", {"--replay", "@replay"}, "configure 1 wire 1 early 0 steps 4 again 0 code 0"},
        Case{"ReplayAndShorterBound",
             {"--replay", "@replay", "--frames", "2"},
             "configure 1 wire 1 early 0 steps 2 again 0 code 0"},
        // The bot's run ends when it has played its levels; its exit code is Shutdown's.
        Case{"BotFinishes",
             {"--autoplay", "--levels", "1-1"},
             "configure 1 wire 1 early 0 steps [1-9][0-9]* again 0 code 0"},
        Case{"BadReplay",
             {"--replay", "/nonexistent/replay.txt"},
             "configure 0 wire 0 early 0 steps 0 again 0 code 2"},
        Case{"BadAdConfig",
             {"--ad-config", "/nonexistent/ads.json"},
             "configure 0 wire 0 early 0 steps 0 again 0 code 2"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A host that turns drawing off for some frames (the browser's bot run): the world still steps every
// frame, only the frames asked for are drawn, and the screenshot at the end is drawn all the same.
void AlternateDrawing(const trailtown::Options& options) {
    int steps = 0;
    long long drawn = -1, afterShutdown = -1;
    {
        trailtown::App app(options);
        if (app.Configure() && app.Wire()) {
            app.UseFixedFrameTime();
            for (bool draw = true;; draw = !draw) {
                app.SetDrawing(draw);
                if (!app.Step()) break;
                ++steps;
            }
            drawn = app.FramesDrawn();
            app.Shutdown();
            afterShutdown = app.FramesDrawn();
        }
    }
    std::fprintf(stderr, "steps %d drawn %lld after shutdown %lld\n", steps, drawn, afterShutdown);
    std::fflush(stderr);
    std::_Exit(0);
}

TEST_F(AppStepTest, FramesWithDrawingOffStepTheWorldWithoutDrawing) {
    // Offscreen: a headless run that asks for a screenshot draws its frames.
    ::unsetenv("DISPLAY");
    trailtown::ParseResult parsed = trailtown::ParseCommandLine(
        {"--headless", "--frames", "6", "--seed", "1", "--data-dir", (dir_ / "data").string(), "--screenshot",
         (dir_ / "shot.png").string(), "--log-file", (dir_ / "log.txt").string()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EXIT(AlternateDrawing(*parsed.options), ::testing::ExitedWithCode(0),
                "steps 6 drawn 3 after shutdown 4");
}

// What the program installs for the platform while it runs and takes back with it: the haptics device,
// the video source, and the saved progress where desktop players have it.
void WiredServices(const std::string& xdg) {
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    engine::Application::SetIdentity(trailtown::GameIdentity());
    trailtown::ParseResult parsed =
        trailtown::ParseCommandLine({"--headless", "--frames", "1", "--seed", "1"});
    int haptics = -1, video = -1;
    std::string store;
    if (parsed.options) {
        trailtown::App app(*parsed.options);
        if (app.Configure() && app.Wire()) {
            haptics = platform::haptics::Installed() != nullptr;
            video = engine::InstalledVideoSource() != nullptr;
            store = engine::PlayerPrefs::Path();
            app.Shutdown();
        }
    }
    std::fprintf(stderr, "haptics %d video %d store %s after %d\n", haptics, video, store.c_str(),
                 platform::haptics::Installed() != nullptr);
    std::fflush(stderr);
    std::_Exit(0);
}

TEST_F(AppStepTest, InstallsThePlatformsServicesAndKeepsTheDesktopsSavedProgressFile) {
    // The child's folder is its own (the name holds its process id).
    EXPECT_EXIT(WiredServices((dir_ / "xdg").string()), ::testing::ExitedWithCode(0),
                "haptics 1 video 1 store /[^ ]*/xdg/trailtown/prefs\\.sqlite after 0");
}

}  // namespace
