// Whole-file reads with a ceiling: regular files at and past it, devices, pipes and FIFOs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/BoundedRead.h"
#include "tests/TestName.h"

namespace {

using engine::ReadFileBounded;
using engine::ReadOutcome;

// Gives every test a private temporary folder, so files, FIFOs and missing paths can be tested
// without touching anything outside it.
class BoundedReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps simultaneous test processes apart, and the test name keeps tests
        // within one process apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("trailtown-bounded-" + std::to_string(::getpid()) + "-" + testsupport::TestFileName());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // file is therefore complete on disk before the path is handed to a reader.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path dir_;
};

// One file size against one ceiling. ok says whether the read must succeed, and name becomes the
// suffix of the generated test.
struct SizeCase {
    const char* name;
    std::size_t size;
    std::size_t cap;
    bool ok;
};

class BoundedReadSizeTest : public BoundedReadTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BoundedReadSizeTest, ReadsUpToTheCapAndRefusesOneByteMore) {
    const SizeCase& c = GetParam();
    std::string bytes(c.size, '\0');
    // The pattern has period 26, which does not divide 65536 (remainder 16), so the second chunk
    // starts at 'q' rather than 'a'. A chunk that was dropped, repeated or swapped would show up
    // in the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    const std::string path = Write("file", bytes);
    // The old text proves that out is replaced, not appended to: an empty file must leave it
    // empty, and so must a refusal.
    std::string out = "old", error;
    const ReadOutcome outcome = ReadFileBounded(path, c.cap, out, &error);
    if (c.ok) {
        EXPECT_EQ(outcome, ReadOutcome::Ok) << error;
        EXPECT_EQ(out, bytes);
    } else {
        EXPECT_EQ(outcome, ReadOutcome::TooLarge);
        // The message carries the path and the cap, not the real size, because reading may stop
        // before the size is known.
        EXPECT_EQ(error, path + ": larger than " + std::to_string(c.cap) + " bytes");
        EXPECT_TRUE(out.empty());
    }
}

// Sizes around the 64 KiB chunk as well as tiny ones, so the last partial chunk and an exact chunk both
// count.
INSTANTIATE_TEST_SUITE_P(Sizes, BoundedReadSizeTest,
                         ::testing::Values(SizeCase{"empty", 0, 10, true}, SizeCase{"at_cap", 10, 10, true},
                                           SizeCase{"one_over", 11, 10, false},
                                           SizeCase{"zero_cap_one_byte", 1, 0, false},
                                           SizeCase{"chunk_at_cap", 65536, 65536, true},
                                           SizeCase{"chunk_one_over", 65537, 65536, false},
                                           SizeCase{"several_chunks", 200000, 300000, true},
                                           SizeCase{"several_chunks_over", 300001, 300000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// These devices have no end and report no useful size, so the refusal has to come from counting
// the bytes that arrive. A reader that trusted the reported size or waited for end of file would
// not return.
TEST_F(BoundedReadTest, EndlessDevicesAreRefusedAtTheCap) {
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        SCOPED_TRACE(device);
        std::string out, error;
        // 1 << 20 is 1048576, the number expected in the message below.
        EXPECT_EQ(ReadFileBounded(device, 1 << 20, out, &error), ReadOutcome::TooLarge);
        EXPECT_EQ(error, std::string(device) + ": larger than 1048576 bytes");
        EXPECT_TRUE(out.empty());
    }
}

// A pipe has no size to ask for in advance, so 100 bytes must pass and 101 must fail purely on
// what is read.
TEST_F(BoundedReadTest, PipeIsReadToItsEndOrRefusedPastTheCap) {
    for (std::size_t size : {std::size_t{100}, std::size_t{101}}) {
        SCOPED_TRACE(size);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const std::string bytes(size, 'x');
        // Both sizes fit in the pipe's buffer, so the write completes although nobody is reading
        // yet. The write end is closed next, since the reader sees end of file only when no writer
        // is left.
        ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(size));
        ::close(ends[1]);
        // Opening the descriptor's name opens the pipe itself, as a shell's <(...) does.
        const std::string path = "/proc/self/fd/" + std::to_string(ends[0]);
        std::string out, error;
        const ReadOutcome outcome = ReadFileBounded(path, 100, out, &error);
        ::close(ends[0]);
        if (size <= 100) {
            EXPECT_EQ(outcome, ReadOutcome::Ok) << error;
            EXPECT_EQ(out, bytes);
        } else {
            EXPECT_EQ(outcome, ReadOutcome::TooLarge);
            EXPECT_EQ(error, path + ": larger than 100 bytes");
        }
    }
}

// A plain blocking open of a FIFO for reading waits for a writer. Here none exists, so the call
// must return at once and treat the FIFO as empty input.
TEST_F(BoundedReadTest, FifoWithoutWriterDoesNotWait) {
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string out, error;
    EXPECT_EQ(ReadFileBounded(fifo, 100, out, &error), ReadOutcome::Ok) << error;
    EXPECT_TRUE(out.empty());
}

// The two failures differ in where they occur: a missing file fails at the open, while a directory
// can be opened for reading and fails at the first read.
TEST_F(BoundedReadTest, MissingFileAndDirectoryNameThePathAndLeaveTheReason) {
    std::string out, error;
    const std::string missing = (dir_ / "absent").string();
    EXPECT_EQ(ReadFileBounded(missing, 10, out, &error), ReadOutcome::CannotOpen);
    // errno must still hold the reason when the call returns, so any cleanup inside the reader has
    // to preserve it. The message itself carries no reason.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(error, missing + ": cannot open file");
    EXPECT_EQ(ReadFileBounded(dir_.string(), 10, out, &error), ReadOutcome::ReadError);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(error, dir_.string() + ": read error");
}

}  // namespace
