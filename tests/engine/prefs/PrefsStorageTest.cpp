// The program's say over the process-wide store: the folder it gives is where the file is opened and
// written, and its flush follows each save that wrote and succeeded, never a failed save or one with
// nothing to write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using engine::PlayerPrefs;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

namespace {

struct FlushCase {
    const char* name;
    const char* folder;  // under the test's folder, which holds a plain file "file"
    bool change;         // something pending when Save() is called
    bool saved;
};

void PrintTo(const FlushCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStorageFlush : public ::testing::TestWithParam<FlushCase> {
protected:
    void TearDown() override { PlayerPrefs::SetStorage({}); }
    TempDir dir_;
};

TEST_P(PrefsStorageFlush, FollowsOnlyASaveThatWroteAndSucceeded) {
    const FlushCase& c = GetParam();
    WriteBytes(dir_.File("file"), "not a folder");
    const std::string folder = dir_.File(c.folder);
    std::vector<std::string> flushed;
    PlayerPrefs::SetStorage(
        {.folder = folder, .flush = [&](const std::string& path) { flushed.push_back(path); }});
    const std::string file = folder + "/" + engine::PrefsStore::FILE_NAME;
    EXPECT_EQ(PlayerPrefs::Path(), file) << "the folder set is the store's";
    if (c.change) PlayerPrefs::SetInt("level", 4);

    EXPECT_EQ(static_cast<bool>(PlayerPrefs::Save()), c.saved) << PlayerPrefs::LastError();
    EXPECT_EQ(flushed, c.saved && c.change ? std::vector<std::string>{file} : std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::exists(file), c.saved && c.change);
}

INSTANTIATE_TEST_SUITE_P(Saves, PrefsStorageFlush,
                         ::testing::Values(FlushCase{"Wrote", "saves", true, true},
                                           FlushCase{"NothingToWrite", "saves", false, true},
                                           FlushCase{"Failed", "file/saves", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before anything opened the store: the first use opens the file in the folder given, and nothing is
// read from or written to the desktop's default place. In a process of its own, where the store is new.
TEST(PrefsStorage, TheFirstUseOpensTheFolderGiven) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    EXPECT_EXIT(
        {
            ::setenv("XDG_DATA_HOME", dir.File("xdg").c_str(), 1);
            engine::AppIdentity identity;
            identity.dataFolderName = "some-game";
            engine::Application::SetIdentity(identity);
            PlayerPrefs::SetStorage({.folder = dir.File("mount/game"), .flush = {}});
            PlayerPrefs::SetInt("level", 2);
            bool saved = static_cast<bool>(PlayerPrefs::Save());
            bool there = PlayerPrefs::Path() == dir.File("mount/game/prefs.sqlite") &&
                         std::filesystem::exists(dir.File("mount/game/prefs.sqlite"));
            bool untouched = !std::filesystem::exists(dir.File("xdg"));
            std::filesystem::remove_all(dir.Path());  // _Exit skips the folder's destructor
            std::_Exit(saved && there && untouched ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
