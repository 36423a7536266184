// The stand-ins' event log: JSON Lines that read back as recorded, and a file that cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/eventlog/EventLog.h"
#include "tests/TestName.h"

namespace {

namespace fs = std::filesystem;
using platform::EventLog;
using platform::EventRecord;

// Writes event records through the log into files in a temporary folder and checks that the lines
// parse back to equal records. The log also keeps its records in memory, which is tested both next
// to a file and without one. The folder is emptied before use as well as after, because its name
// can repeat between runs and old lines in an appended file would spoil the counts.
struct TempDir {
    TempDir()
        : path(fs::temp_directory_path() /
               ("trailtown-eventlog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + testsupport::TestFileName())) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Between them the samples hold an integer, a flag, a fraction, a text and a list of texts. The
// last one has a quote, a line break, a letter outside ASCII and a control byte, which have to be
// escaped or kept for the record to stay on one line.
const std::vector<EventRecord> SAMPLES = {
    {"init", "", {}},
    {"event", "Session_Pause", {}},
    {"event", "Try", {{"Stage", std::int64_t{3}}, {"flag", true}}},
    {"adRevenue", "", {{"revenue", 0.0125}, {"currency", std::string("USD")}}},
    {"dataProcessingOptions",
     "",
     {{"options", std::vector<std::string>{"LDU"}}, {"country", std::int64_t{0}}}},
    {"event", "quote \" and \n newline", {{"text", std::string("ü \x01")}}},
};

TEST(EventLog, EveryRecordIsOneLineThatReadsBackAsRecorded) {
    TempDir dir;
    EventLog log;
    // Nothing has made the "nested" folder, so OpenFile has to create it.
    ASSERT_TRUE(log.OpenFile(dir.path / "nested" / "events.jsonl")) << log.LastError();
    for (const EventRecord& r : SAMPLES)
        log.Append(r);

    EXPECT_EQ(log.Records(), SAMPLES);
    std::vector<std::string> lines = Lines(dir.path / "nested" / "events.jsonl");
    ASSERT_EQ(lines.size(), SAMPLES.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto parsed = platform::ParseJsonLine(lines[i]);
        ASSERT_TRUE(parsed) << lines[i];
        // Types count as well as values: the integer 3 has to come back as an integer and not as
        // 3.0.
        EXPECT_EQ(*parsed, SAMPLES[i]) << lines[i];
    }
    // Empty fields are left out of the line altogether, and the parser has to accept a line
    // without them.
    EXPECT_EQ(lines[1], R"({"kind":"event","name":"Session_Pause"})");
}

TEST(EventLog, AppendsToAnExistingFileAndKeepsWorkingInMemoryWithoutOne) {
    TempDir dir;
    {
        // The inner scope destroys the first log before the second opens the same file.
        EventLog first;
        ASSERT_TRUE(first.OpenFile(dir.path / "e.jsonl"));
        first.Append({"event", "a", {}});
    }
    EventLog second;
    ASSERT_TRUE(second.OpenFile(dir.path / "e.jsonl"));
    second.Append({"event", "b", {}});
    EXPECT_EQ(Lines(dir.path / "e.jsonl").size(), 2u);

    EventLog broken;
    EXPECT_FALSE(broken.OpenFile(dir.path));  // a directory
    EXPECT_FALSE(broken.LastError().empty());
    broken.Append({"event", "c", {}});
    EXPECT_EQ(broken.Records().size(), 1u);
}

TEST(EventLog, RejectsLinesThatAreNotRecords) {
    // The last of these lines is a good record without its closing brace, as a write cut short
    // would leave it.
    for (const char* line : {"", "[]", "{}", R"({"kind":1})", R"({"kind":"e","fields":[]})",
                             R"({"kind":"e","fields":{"x":{"nested":1}}})", "{\"kind\":\"e\""})
        EXPECT_FALSE(platform::ParseJsonLine(line)) << line;
}

}  // namespace
