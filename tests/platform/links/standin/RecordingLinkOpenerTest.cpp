// The recording opener of headless runs: each link is a line of its event log file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "platform/links/standin/RecordingLinkOpener.h"

namespace {

using platform::links::RecordingLinkOpener;

// Opens one link with a RecordingLinkOpener, then reads the first line of its log file back
// through ParseJsonLine and checks the record's kind and url.
TEST(RecordingLinkOpener, WritesEachLinkToItsFile) {
    auto dir = std::filesystem::temp_directory_path() / ("trailtown-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner scope destroys the opener before the file is read, so the check doesn't depend
        // on when the opener flushes or closes it.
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

}  // namespace
