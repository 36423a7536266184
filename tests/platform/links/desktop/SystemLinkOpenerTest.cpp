// The desktop's opener gets the link as one argument of its own, whatever the link holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/links/desktop/SystemLinkOpener.h"

namespace {

// A stand-in for xdg-open on PATH that writes down the arguments it was given, one per line.
class SystemOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and a random number keep runs at the same time, or leftovers of an
        // earlier one, out of this directory.
        dir_ = std::filesystem::temp_directory_path() / ("trailtown-opener-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(dir_);
        std::ofstream script(dir_ / "fake-open");
        // The script writes to args.part and renames it at the end. Arguments() waits for the name
        // args, so it can't read a half-written list.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
               << (dir_ / "args.part").string() << "\"\nmv \"" << (dir_ / "args.part").string() << "\" \""
               << (dir_ / "args").string() << "\"\n";
        // The script must be flushed and closed before it is run; Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        std::filesystem::permissions(dir_ / "fake-open", std::filesystem::perms::owner_all);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The directory goes in front, so the lookup of fake-open finds it here first, while the
        // rest of PATH still serves the script's own mv.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    // The arguments the stand-in saw, once it has run (bounded wait).
    std::string Arguments() {
        // At most 500 waits of 10 ms, about 5 seconds. If the file never comes, the result is an
        // empty string and the caller's comparison fails instead of hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(dir_ / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_ / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
    std::string oldPath_;
};

TEST_F(SystemOpener, HandsTheLinkOverAsOneArgumentWithoutAShell) {
    // Command substitution, backticks, a semicolon, a pipe, an ampersand and both quotes: a shell
    // would act on each of these.
    const std::string link = "https://example.com/?q=$(touch${IFS}pwned);echo`id`|cat&x=\"'";
    std::string error;
    platform::links::SystemLinkOpener opener("fake-open");
    ASSERT_TRUE(opener.Open(link, &error)) << error;
    // The script prints one line for each argument, so a link split in two would show as an extra
    // line break.
    EXPECT_EQ(Arguments(), link + "\n");
    // The touch inside the link names a relative path, hence the look in the working directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(SystemOpener, AMissingProgramIsAnErrorWithTheReason) {
    std::string error;
    platform::links::SystemLinkOpener opener("no-such-opener-program");
    EXPECT_FALSE(opener.Open("https://example.com", &error));
    EXPECT_NE(error.find("cannot start no-such-opener-program"), std::string::npos) << error;
}

}  // namespace
