// Opening links: only https: and market: links get through, the rest are refused with a line; the
// system opener gets the link as one argument of its own, whatever the link holds.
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

#include "engine/core/Log.h"
#include "platform/links/LinkOpener.h"
#include "platform/links/desktop/SystemLinkOpener.h"
#include "platform/links/standin/RecordingLinkOpener.h"

namespace {

using platform::links::OpenLink;
using platform::links::RecordingLinkOpener;
using platform::links::RefusalReason;

struct LinkCase {
    const char* name;
    std::string link;
    bool opened;
    const char* reason;  // part of the refusal
};

const LinkCase LINKS[] = {
    {"PlayStore", "https://play.google.com/store/apps/details?id=com.brisko.blockbay", true, ""},
    {"Market", "market://details?id=com.brisko.fruitlanes", true, ""},
    {"SchemeInCapitals", "HTTPS://example.com/app", true, ""},
    {"Javascript", "javascript:alert(document.cookie)", false, "not a javascript: link"},
    {"File", "file:///etc/passwd", false, "not a file: link"},
    {"PlainHttp", "http://example.com/app", false, "not a http: link"},
    {"Data", "data:text/html,<script>x</script>", false, "not a data: link"},
    {"NoScheme", "play.google.com/store", false, "a link without a scheme"},
    {"OptionLike", "--help", false, "a link without a scheme"},
    {"Empty", "", false, "empty"},
    {"NothingAfterTheScheme", "https://", false, "nothing after"},
    {"Space", "https://example.com/a b", false, "spaces"},
    {"NewLine", "https://example.com/\nfile:///etc/passwd", false, "control"},
    {"NonAscii", "https://ex\xC3\xA4mple.com/", false, "non-ASCII"},
    {"TooLong", "https://example.com/" + std::string(3000, 'a'), false, "longer than"},
};

class Links : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override { platform::links::InstallOpener(recorder_); }
    void TearDown() override { platform::links::InstallOpener(nullptr); }

    std::shared_ptr<RecordingLinkOpener> recorder_ = std::make_shared<RecordingLinkOpener>();
    engine::Log::Capture log_;
};

TEST_P(Links, OnlyHttpsAndMarketLinksReachTheOpener) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(OpenLink(c.link), c.opened);
    if (c.opened) {
        EXPECT_EQ(recorder_->Links(), std::vector<std::string>{c.link});
        EXPECT_TRUE(log_.Contains("Opening link " + c.link));
        EXPECT_FALSE(RefusalReason(c.link));
        return;
    }
    EXPECT_TRUE(recorder_->Links().empty());
    ASSERT_EQ(log_.Messages(engine::LogType::Warning).size(), 1u);
    const std::string line = log_.Messages(engine::LogType::Warning)[0];
    EXPECT_EQ(line.rfind("Link not opened: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "the refused link is never echoed: " << line;
}

INSTANTIATE_TEST_SUITE_P(Policy, Links, ::testing::ValuesIn(LINKS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinksDefault, WithoutAnOpenerLinksAreOnlyRecorded) {
    platform::links::InstallOpener(nullptr);
    auto opener =
        std::dynamic_pointer_cast<platform::links::MemoryLinkOpener>(platform::links::InstalledOpener());
    ASSERT_TRUE(opener) << "tests and headless runs never start a program";
    EXPECT_TRUE(OpenLink("https://example.com/x"));
    EXPECT_EQ(opener->Links(), std::vector<std::string>{"https://example.com/x"});
}

TEST(RecordingLinkOpener, WritesEachLinkToItsFile) {
    auto dir = std::filesystem::temp_directory_path() / ("trailtown-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        RecordingLinkOpener opener(dir);
        ASSERT_TRUE(opener.Open("market://details?id=a.b", nullptr));
    }
    std::ifstream in(dir / RecordingLinkOpener::LOG_FILE_NAME);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto record = platform::ParseJsonLine(line);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->kind, "openLink");
    EXPECT_EQ(std::get<std::string>(*record->Find("url")), "market://details?id=a.b");
    std::filesystem::remove_all(dir);
}

// A stand-in for xdg-open on PATH that writes down the arguments it was given, one per line.
class SystemOpener : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("trailtown-opener-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(dir_);
        std::ofstream script(dir_ / "fake-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
               << (dir_ / "args.part").string() << "\"\nmv \"" << (dir_ / "args.part").string() << "\" \""
               << (dir_ / "args").string() << "\"\n";
        script.close();
        std::filesystem::permissions(dir_ / "fake-open", std::filesystem::perms::owner_all);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    // The arguments the stand-in saw, once it has run (bounded wait).
    std::string Arguments() {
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
    const std::string link = "https://example.com/?q=$(touch${IFS}pwned);echo`id`|cat&x=\"'";
    std::string error;
    platform::links::SystemLinkOpener opener("fake-open");
    ASSERT_TRUE(opener.Open(link, &error)) << error;
    EXPECT_EQ(Arguments(), link + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(SystemOpener, AMissingProgramIsAnErrorWithTheReason) {
    std::string error;
    platform::links::SystemLinkOpener opener("no-such-opener-program");
    EXPECT_FALSE(opener.Open("https://example.com", &error));
    EXPECT_NE(error.find("cannot start no-such-opener-program"), std::string::npos) << error;
}

}  // namespace
