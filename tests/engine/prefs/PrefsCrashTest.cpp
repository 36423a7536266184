// PrefsStore across processes: values saved by a child survive it; a child killed with SIGKILL in the
// middle of a burst of saves leaves a file that opens and holds one whole save (never a torn one), and
// no save that the child had seen succeed is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using engine::PlayerPrefs;
using engine::PrefsStore;
using engine::PrefType;
using prefs_test::TempDir;

namespace {

// Runs `body` in a forked child that leaves with _exit(code), and returns its wait status.
template <typename F>
int RunChild(F body) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int code = body();
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

constexpr int KEYS = 40;

std::string Key(int n) {
    return "key-" + std::to_string(n);
}

}  // namespace

TEST(PrefsCrash, ValuesSurviveAProcessRestart) {
    TempDir dir;
    std::string path = dir.File("data/prefs.sqlite");
    int status = RunChild([&] {
        engine::Log::SetConsole(false);
        if (!PlayerPrefs::SetPath(path)) return 2;
        PlayerPrefs::SetInt("level", 7);
        PlayerPrefs::SetInt("min", -2147483647 - 1);
        PlayerPrefs::SetFloat("volume", 0.1f);
        PlayerPrefs::SetString("name", "Zoë \"the\" 'tester'");
        PlayerPrefs::SetString("", "empty key");
        PlayerPrefs::SetInt("unsaved-then-saved", 1);
        if (!PlayerPrefs::Save()) return 3;
        PlayerPrefs::SetInt("never-saved", 1);  // the child quits without saving this
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    PrefsStore store;
    ASSERT_TRUE(store.Open(path)) << store.LastError();
    EXPECT_EQ(store.GetInt("level"), 7);
    EXPECT_EQ(store.GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetType("volume"), PrefType::Float);
    EXPECT_EQ(store.GetString("name"), "Zoë \"the\" 'tester'");
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetInt("unsaved-then-saved"), 1);
    EXPECT_FALSE(store.HasKey("never-saved"));
}

// The child sets every key (ints, a float and a text) to the round number and saves, round after round,
// telling the parent through a pipe after each save that returned ok. The parent kills it at a random
// moment, then checks the file.
TEST(PrefsCrash, SigkillDuringABurstOfSavesLeavesOneWholeSave) {
    constexpr int REPETITIONS = 10;
    for (int rep = 0; rep < REPETITIONS; ++rep) {
        SCOPED_TRACE("repetition " + std::to_string(rep));
        TempDir dir;
        std::string path = dir.File("prefs.sqlite");
        std::mt19937 rng(1000 + rep);

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            engine::Log::SetConsole(false);
            PrefsStore store(path);
            for (int round = 1; round < 1000000; ++round) {
                for (int k = 0; k < KEYS; ++k)
                    store.SetInt(Key(k), round);
                store.SetFloat("float", static_cast<float>(round) + 0.5f);
                store.SetString("text", "round " + std::to_string(round) + std::string(round % 7 * 300, '.'));
                if (round % 5 == 0)
                    store.DeleteKey("sometimes");
                else
                    store.SetInt("sometimes", round);
                if (!store.Save()) _exit(3);
                if (write(fds[1], &round, sizeof(round)) != sizeof(round)) _exit(4);
            }
            _exit(0);
        }
        close(fds[1]);

        // Wait for a random number of acknowledged saves (0..3), then a random extra delay.
        int acked = 0;
        int wantAcks = static_cast<int>(rng() % 4);
        while (acked < wantAcks) {
            int round = 0;
            if (read(fds[0], &round, sizeof(round)) != sizeof(round)) break;
            acked = round;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
        int round = 0;
        while (read(fds[0], &round, sizeof(round)) == sizeof(round))
            acked = round;
        close(fds[0]);

        PrefsStore store;
        engine::SaveResult opened = store.Open(path);
        ASSERT_TRUE(opened) << opened.error;
        int seen = store.GetInt(Key(0), 0);
        // What was acknowledged is there; at most the one save in flight went further.
        EXPECT_GE(seen, acked);
        EXPECT_LE(seen, acked + 1);
        for (int k = 0; k < KEYS; ++k)
            EXPECT_EQ(store.GetInt(Key(k), 0), seen) << Key(k);
        if (seen == 0) {
            EXPECT_TRUE(store.Keys().empty());
        } else {
            EXPECT_EQ(store.GetFloat("float"), static_cast<float>(seen) + 0.5f);
            EXPECT_EQ(store.GetString("text"),
                      "round " + std::to_string(seen) + std::string(seen % 7 * 300, '.'));
            EXPECT_EQ(store.HasKey("sometimes"), seen % 5 != 0);
            if (seen % 5 != 0) {
                EXPECT_EQ(store.GetInt("sometimes"), seen);
            }
        }
        // And the file takes further saves.
        store.SetInt("after", 1);
        EXPECT_TRUE(store.Save()) << store.LastError();
    }
}
