// PrefsStore failures: locations that cannot be written, a full disk, unreadable and corrupt files.
// Tests run as root, so read-only permissions would not stop a write: unwritable locations are made with a
// regular file standing where a directory should be, with /proc, and with RLIMIT_FSIZE as a full disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using engine::PrefsStore;
using engine::SaveResult;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

namespace {

// One value of each stored type, matched by ExpectSome(); the two must change together. 0.5 is
// exact in binary, so it can be compared with EXPECT_EQ.
void FillSome(PrefsStore& store) {
    store.SetInt("coins", 120);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "Ada");
}

void ExpectSome(const PrefsStore& store) {
    EXPECT_EQ(store.GetInt("coins"), 120);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetString("name"), "Ada");
}

// Bytes from a seeded generator, one draw per byte. The same seed gives the same content on each
// run, so a failure can be repeated.
std::string Garbage(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng() & 0xff);
    return bytes;
}

}  // namespace

TEST(PrefsFailure, SaveUnderARegularFileFailsAndKeepsEverything) {
    TempDir dir;
    WriteBytes(dir.File("not-a-dir"), "plain file");
    PrefsStore store;
    // Opening succeeds even though the parent can never be a directory; the trouble appears only
    // when Save() tries to create it.
    EXPECT_TRUE(store.Open(dir.File("not-a-dir/trailtown/prefs.sqlite")));  // missing: empty store
    FillSome(store);

    SaveResult result = store.Save();
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot create directory"), std::string::npos) << result.error;
    // The system's text for ENOTDIR, so the cause must be passed on along with the store's own
    // message.
    EXPECT_NE(result.error.find("Not a directory"), std::string::npos) << result.error;
    EXPECT_EQ(store.LastError(), result.error);
    ExpectSome(store);
    EXPECT_TRUE(store.HasPendingChanges());
    // A second attempt shows that the first failure did not mark the values as saved.
    EXPECT_FALSE(store.Save());  // still failing, still kept
    ExpectSome(store);

    // A later save to a good place writes all of it.
    ASSERT_TRUE(store.Open(dir.File("good/prefs.sqlite")));
    // Opening another path must not drop values that are still pending.
    ExpectSome(store);
    SaveResult ok = store.Save();
    EXPECT_TRUE(ok) << ok.error;
    EXPECT_EQ(ok.error, "");
    // A successful save clears the error left by the earlier failures.
    EXPECT_EQ(store.LastError(), "");
    // Read through a second store, so the values come from the file and not from the first store's
    // memory.
    PrefsStore again(dir.File("good/prefs.sqlite"));
    ExpectSome(again);
}

TEST(PrefsFailure, SaveIntoProcFails) {
    PrefsStore store;
    // /proc refuses new files even to root, which makes it a failing location that needs no
    // permission bits.
    EXPECT_TRUE(store.Open("/proc/trailtown-prefs-test.sqlite"));
    FillSome(store);
    SaveResult result = store.Save();
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("/proc/trailtown-prefs-test.sqlite"), std::string::npos) << result.error;
    ExpectSome(store);
    EXPECT_TRUE(store.HasPendingChanges());
}

TEST(PrefsFailure, SaveToADirectoryFails) {
    TempDir dir;
    // A directory stands where the file belongs, so both loading and saving fail, each with its
    // own message.
    std::filesystem::create_directory(dir.File("prefs.sqlite"));
    PrefsStore store;
    SaveResult opened = store.Open(dir.File("prefs.sqlite"));
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("cannot load"), std::string::npos) << opened.error;
    // The store must stay usable in memory after a failed Open().
    FillSome(store);
    SaveResult result = store.Save();
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("unable to open"), std::string::npos) << result.error;
    ExpectSome(store);
    // The directory must not be moved aside or replaced the way a corrupt file is.
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("prefs.sqlite")));
}

TEST(PrefsFailure, SaveWithoutAPathFails) {
    // Never given a path, so Save() has nowhere to write and must report that while keeping the
    // value.
    PrefsStore store;
    store.SetInt("x", 1);
    SaveResult result = store.Save();
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("no file"), std::string::npos);
    EXPECT_EQ(store.GetInt("x"), 1);
}

// Root ignores permission bits, so a forked child drops to user "nobody" to meet a read-only file in a
// read-only directory. It reports the error through a pipe.
TEST(PrefsFailure, ReadOnlyFileAndDirectoryFailToSave) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    {
        // Lives in its own block so that the store is gone before the permissions change.
        PrefsStore store(path);
        store.SetInt("coins", 1);
        ASSERT_TRUE(store.Save());
    }
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // The directory is closed to writing as well, so no new file can be made beside the database.
    // Read and search stay allowed, so the child can still load it.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);

    // The child has its own copy of memory, so the error text can only come back through a pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Empties the stdio buffers before the fork, so the child does not inherit unwritten output
    // that could appear twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group must go first: once the user is no longer root, setgid() would be refused. A
        // run that is not root skips this, since permission bits already apply to it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        // 20 is kept apart from the other codes because the parent turns it into a skip rather
        // than a failure.
        if (access(path.c_str(), R_OK) != 0) _exit(20);  // TMPDIR is out of nobody's reach
        PrefsStore store;
        SaveResult opened = store.Open(path);
        // A gtest failure recorded in the child would never reach the parent, so each check leaves
        // with its own exit code.
        if (!opened || store.GetInt("coins") != 1) _exit(11);
        store.SetInt("coins", 2);
        SaveResult saved = store.Save();
        if (saved) _exit(12);
        if (store.GetInt("coins") != 2 || !store.HasPendingChanges()) _exit(13);
        if (write(fds[1], saved.error.data(), saved.error.size()) < 0) _exit(14);
        // _exit() skips destructors and exit handlers, which belong to the parent's copy of the
        // test.
        _exit(0);
    }
    // The parent must close its own write end, or the read loop below would never see the end of
    // the pipe.
    close(fds[1]);
    std::string error;
    char buf[512];
    // Reads until the child closes its end, and does so before waitpid(), so a child blocked on a
    // full pipe cannot hang the test.
    for (ssize_t n; (n = read(fds[0], buf, sizeof(buf))) > 0;)
        error.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Makes the directory writable again so it can be cleaned up. This comes before the
    // assertions, which may leave the test early.
    chmod(dir.Path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 20) GTEST_SKIP() << "user nobody cannot reach " << dir.Path();
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(error.find("readonly"), std::string::npos) << error;
    // The file still holds 1, although the child had 2 in memory.
    EXPECT_EQ(PrefsStore(path).GetInt("coins"), 1);
}

// RLIMIT_FSIZE stands in for a full disk: writes past the limit fail (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    // The limit applies to the whole process, including other files written meanwhile, so keep an
    // instance in a narrow scope.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Ignored before the limit drops, because the default action of SIGXFSZ would end the
        // process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so no write can exceed it while SIGXFSZ
        // is deadly again.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(PrefsFailure, FullDiskFailsAtomicallyAndKeepsPendingValues) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    PrefsStore store(path);
    FillSome(store);
    ASSERT_TRUE(store.Save());

    // 256 KiB of text cannot fit in a file limited to 64 KiB, so the save has to fail, while the
    // small first save passed without a limit.
    const std::string big(256 * 1024, 'z');
    store.SetInt("coins", 999);
    store.SetString("big", big);
    {
        FileSizeLimit limit(64 * 1024);
        SaveResult result = store.Save();
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
        // The system's text for EFBIG, which shows that the limit caused the failure and not
        // something else.
        EXPECT_NE(result.error.find("File too large"), std::string::npos) << result.error;
    }
    EXPECT_EQ(store.GetInt("coins"), 999);
    EXPECT_EQ(store.GetString("big"), big);
    EXPECT_TRUE(store.HasPendingChanges());

    {  // The file still holds the previous save, whole.
        PrefsStore before(path);
        EXPECT_EQ(before.LastError(), "");
        ExpectSome(before);
        EXPECT_FALSE(before.HasKey("big"));
    }

    // Nothing is set again before the retry, so it passes only if the failed save kept its values
    // pending. The limit ended with the block above.
    SaveResult retry = store.Save();
    ASSERT_TRUE(retry) << retry.error;
    PrefsStore after(path);
    EXPECT_EQ(after.GetInt("coins"), 999);
    EXPECT_EQ(after.GetString("big"), big);
}

TEST(PrefsFailure, GarbageFileIsMovedAsideAndKept) {
    // From a single byte to a file of several pages. The size also serves as the seed, so each
    // round has different but repeatable content.
    for (size_t size : {1u, 50u, 100u, 512u, 4096u, 10000u}) {
        SCOPED_TRACE(size);
        TempDir dir;
        std::string path = dir.File("prefs.sqlite");
        const std::string bytes = Garbage(size, static_cast<unsigned>(size));
        WriteBytes(path, bytes);

        PrefsStore store;
        SaveResult opened = store.Open(path);
        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find("corrupt"), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(path + ".corrupt-1"), std::string::npos) << opened.error;
        // Open() reports the same text both ways, through its result and through LastError().
        EXPECT_EQ(store.LastError(), opened.error);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(ReadBytes(path + ".corrupt-1"), bytes);  // every byte kept

        // The store works in memory and saves to a fresh file.
        FillSome(store);
        ExpectSome(store);
        SaveResult saved = store.Save();
        EXPECT_TRUE(saved) << saved.error;
        PrefsStore again(path);
        EXPECT_EQ(again.LastError(), "");
        ExpectSome(again);
        // Saving to the original path must not touch the copy that was set aside.
        EXPECT_EQ(ReadBytes(path + ".corrupt-1"), bytes);
    }
}

TEST(PrefsFailure, EachCorruptCopyGetsItsOwnName) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    WriteBytes(path, "first garbage, long enough to be a header of something else entirely..........");
    PrefsStore a;
    EXPECT_FALSE(a.Open(path));
    // The first Open() moved its file away, so the path is free for a second, different one.
    WriteBytes(path, "second garbage, long enough to be a header of something else entirely.........");
    PrefsStore b;
    SaveResult opened = b.Open(path);
    EXPECT_FALSE(opened);
    // The suffix 1 is already taken by the first copy, so the next number is used instead of
    // overwriting it.
    EXPECT_NE(opened.error.find(path + ".corrupt-2"), std::string::npos) << opened.error;
    EXPECT_EQ(ReadBytes(path + ".corrupt-1").substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(path + ".corrupt-2").substr(0, 6), "second");
}

TEST(PrefsFailure, DamagedPagesAreDetected) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    {
        PrefsStore store(path);
        // 2000 values of 50 characters come to at least 100,000 bytes, so the data spreads over
        // many pages.
        for (int n = 0; n < 2000; ++n)
            store.SetString("key" + std::to_string(n), std::string(50, 'v'));
        ASSERT_TRUE(store.Save());
    }
    std::string bytes = ReadBytes(path);
    // Also protects the subtraction below, which is unsigned and would wrap for a file under 4096
    // bytes.
    ASSERT_GT(bytes.size(), 8192u);
    // Keep the header page, smash the pages after it.
    std::string smashed = bytes.substr(0, 4096) + Garbage(bytes.size() - 4096, 7);
    WriteBytes(path, smashed);

    PrefsStore store;
    SaveResult opened = store.Open(path);
    // The intact first page still looks like a database, so Open() has to read beyond it to notice
    // the damage.
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("corrupt"), std::string::npos) << opened.error;
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), smashed);
}

TEST(PrefsFailure, FileCorruptedAfterOpenIsMovedAsideOnSaveAndEverythingRewritten) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    // Stays open across the damage below, so it is Save() and not Open() that has to discover it.
    PrefsStore store(path);
    FillSome(store);
    ASSERT_TRUE(store.Save());

    const std::string bytes = Garbage(3000, 3);
    WriteBytes(path, bytes);  // someone else damages the file while the game runs
    store.SetInt("late", 5);
    SaveResult saved = store.Save();
    EXPECT_TRUE(saved) << saved.error;
    // A save can succeed and still carry a message, so callers must judge by the result and not by
    // whether the error is empty.
    EXPECT_NE(saved.error.find("moved it aside"), std::string::npos) << saved.error;
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), bytes);

    PrefsStore again(path);
    ExpectSome(again);  // values saved before, not only the pending one
    EXPECT_EQ(again.GetInt("late"), 5);
}

TEST(PrefsFailure, ForeignSchemaIsNotUsedAndKept) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    // A valid database whose table has the right name but other columns. RunSql() returns an empty
    // string when the statements succeed.
    ASSERT_EQ(prefs_test::RunSql(path,
                                 "CREATE TABLE prefs (name TEXT, score INTEGER);"
                                 "INSERT INTO prefs VALUES ('someone', 5);"),
              "");
    PrefsStore store;
    SaveResult opened = store.Open(path);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("not a prefs store"), std::string::npos) << opened.error;
    ASSERT_TRUE(std::filesystem::exists(path + ".corrupt-1"));
    // The query runs without error only if the set-aside copy still has the foreign table and its
    // column.
    EXPECT_EQ(prefs_test::RunSql(path + ".corrupt-1", "SELECT score FROM prefs"), "");

    // Another SQLite file without a prefs table is simply an empty store.
    std::string other = dir.File("other.sqlite");
    ASSERT_EQ(prefs_test::RunSql(other, "CREATE TABLE unrelated (x);"), "");
    // No prefs table means nothing to load and nothing to refuse, so the file stays in place and
    // takes the store's values.
    PrefsStore plain(other);
    EXPECT_EQ(plain.LastError(), "");
    plain.SetInt("k", 1);
    EXPECT_TRUE(plain.Save());
    EXPECT_EQ(PrefsStore(other).GetInt("k"), 1);
}
