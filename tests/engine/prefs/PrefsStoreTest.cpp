// PrefsStore basics: typed values, defaults, keys, deletes, the file round trip, odd rows, the facade.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using engine::PlayerPrefs;
using engine::PrefsStore;
using engine::PrefType;
using prefs_test::TempDir;

namespace {

// Saves `store`, then reads the file back into a fresh store.
PrefsStore Reloaded(PrefsStore& store) {
    // A failed save or open is reported with EXPECT rather than ASSERT, because gtest's ASSERT
    // macros return without a value and cannot be used in a function that returns a PrefsStore.
    // Saving here also clears the caller's pending changes, so each call in a test writes only
    // what was changed since the call before.
    engine::SaveResult saved = store.Save();
    EXPECT_TRUE(saved) << saved.error;
    PrefsStore again;
    engine::SaveResult opened = again.Open(store.Path());
    EXPECT_TRUE(opened) << opened.error;
    return again;
}

}  // namespace

// No file is opened here, so the store has to answer from memory alone. Both the built-in defaults
// (0 and the empty string) and a caller's own default are checked.
TEST(PrefsStore, AbsentKeysReadAsTheDefault) {
    PrefsStore store;
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(store.GetString("missing"), "");
    // GetType and GetRaw are the calls that tell an absent key from a stored value that happens to
    // equal the default.
    EXPECT_EQ(store.GetType("missing"), PrefType::None);
    EXPECT_FALSE(store.GetRaw("missing").has_value());
}

// A getter answers only for its own type and never converts: the int 42 read with GetFloat gives
// the default 9.5, not 42.0. Every default differs from the stored value, so a hidden conversion
// or a lost value would show.
TEST(PrefsStore, TypedValuesAndWrongTypeReadsGiveTheDefault) {
    PrefsStore store;
    store.SetInt("i", 42);
    store.SetFloat("f", 1.25f);
    store.SetString("s", "hello");

    EXPECT_EQ(store.GetInt("i", -1), 42);
    EXPECT_EQ(store.GetFloat("i", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("i", "d"), "d");

    EXPECT_EQ(store.GetFloat("f", 0.0f), 1.25f);
    EXPECT_EQ(store.GetInt("f", -3), -3);
    EXPECT_EQ(store.GetString("f", "d"), "d");

    EXPECT_EQ(store.GetString("s", "d"), "hello");
    EXPECT_EQ(store.GetInt("s", 5), 5);
    EXPECT_EQ(store.GetFloat("s", 0.5f), 0.5f);

    EXPECT_EQ(store.GetType("i"), PrefType::Int);
    EXPECT_EQ(store.GetType("f"), PrefType::Float);
    EXPECT_EQ(store.GetType("s"), PrefType::String);
    // The raw form is text whatever the type is, and needs no default because absence is an empty
    // optional.
    EXPECT_EQ(store.GetRaw("i"), "42");
    EXPECT_EQ(store.GetRaw("f"), "1.25");
    EXPECT_EQ(store.GetRaw("s"), "hello");

    // Setting another type replaces the value and its type.
    store.SetString("i", "now text");
    // A key holds one value, not one per type, so after the string is set the old 42 can no longer
    // be reached and GetInt falls back to 11.
    EXPECT_EQ(store.GetType("i"), PrefType::String);
    EXPECT_EQ(store.GetInt("i", 11), 11);
    EXPECT_EQ(store.GetString("i"), "now text");
}

// One store is saved again and again while its keys change. Each fresh store shows what reached
// the file, as opposed to what the first store still holds in memory.
TEST(PrefsStore, HasKeyDeleteKeyDeleteAll) {
    TempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.File("prefs.sqlite")));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    EXPECT_TRUE(store.HasKey("a"));
    store.DeleteKey("a");
    // Deleting a key that does not exist must leave the others alone; the key list below would
    // show any harm.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    // The vectors are compared element by element, so the order of Keys() is part of what is
    // tested, not just its contents.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"b", "c"}));

    PrefsStore again = Reloaded(store);
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"b", "c"}));

    // A saved key deleted later is gone from the file too.
    store.DeleteKey("b");
    // By now "b" is a row in the file, so this save has to remove it there. Dropping it from
    // memory alone would let it come back on reload.
    PrefsStore third = Reloaded(store);
    EXPECT_EQ(third.Keys(), (std::vector<std::string>{"c"}));

    // DeleteAll empties the file, and keys set after it survive.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_TRUE(store.Keys().empty());
    // The clear and the new key are both pending in a single save. The save has to apply the clear
    // first, or "after" would be wiped along with "c".
    store.SetInt("after", 9);
    PrefsStore fourth = Reloaded(store);
    EXPECT_EQ(fourth.Keys(), (std::vector<std::string>{"after"}));
    EXPECT_EQ(fourth.GetInt("after"), 9);

    // Set then delete before saving: nothing of it reaches the file.
    store.SetInt("ghost", 1);
    store.DeleteKey("ghost");
    PrefsStore fifth = Reloaded(store);
    EXPECT_FALSE(fifth.HasKey("ghost"));
}

TEST(PrefsStore, ValuesRoundTripExactlyThroughTheFile) {
    TempDir dir;
    // A constructor has no result to return, so a failed open can only be seen through
    // LastError(), which is empty on success.
    PrefsStore store(dir.File("prefs.sqlite"));
    EXPECT_EQ(store.LastError(), "");
    // Keys are built from positions in this list, so the raw checks at the end depend on its
    // order: f1 is -0.0f, f2 is 0.1f and f11 is positive infinity. Insert new values at the end.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       3.14159265f,
                                       -123456.789f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::epsilon(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    for (size_t n = 0; n < floats.size(); ++n)
        store.SetFloat("f" + std::to_string(n), floats[n]);
    // NaN is kept out of the list because it never compares equal, not even to itself, so the
    // loop's EXPECT_EQ would fail on a correct round trip.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    const std::vector<std::int32_t> ints = {0, 1, -1, std::numeric_limits<std::int32_t>::max(),
                                            std::numeric_limits<std::int32_t>::min()};
    for (size_t n = 0; n < ints.size(); ++n)
        store.SetInt("i" + std::to_string(n), ints[n]);
    // 1 << 20 is 1,048,576 characters, enough to show a size limit or a cut somewhere on the way
    // to the file.
    const std::string big(1 << 20, 'x');
    store.SetString("big", big);
    store.SetString("utf8", "Grüße, 世界 🚀 \"quoted\" 'single' \\ back");
    // The length 3 is given because a string built from the bare literal stops at the zero byte
    // and would hold only "a".
    store.SetString("nul", std::string("a\0b", 3));
    store.SetString("empty", "");

    PrefsStore again = Reloaded(store);
    for (size_t n = 0; n < floats.size(); ++n) {
        // The default 99 is not among the stored floats, so a value that was lost or came back
        // with another type cannot pass for a correct one.
        float got = again.GetFloat("f" + std::to_string(n), 99.0f);
        EXPECT_EQ(got, floats[n]) << n;
        // -0.0f == 0.0f is true, so the comparison above cannot see a lost minus sign; the sign
        // bit can.
        EXPECT_EQ(std::signbit(got), std::signbit(floats[n])) << n;
        EXPECT_EQ(again.GetType("f" + std::to_string(n)), PrefType::Float);
    }
    EXPECT_TRUE(std::isnan(again.GetFloat("nan", 0.0f)));
    EXPECT_EQ(again.GetType("nan"), PrefType::Float);
    for (size_t n = 0; n < ints.size(); ++n)
        EXPECT_EQ(again.GetInt("i" + std::to_string(n), 7), ints[n]);
    EXPECT_EQ(again.GetString("big"), big);
    EXPECT_EQ(again.GetString("utf8"), "Grüße, 世界 🚀 \"quoted\" 'single' \\ back");
    EXPECT_EQ(again.GetString("nul"), std::string("a\0b", 3));
    // An empty string is a stored value, not an absent key: HasKey is true and the default "d" is
    // not used.
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_EQ(again.GetString("empty", "d"), "");
    // The raw text is short and still reads back to the same float: 0.1f appears as "0.1", without
    // the digits of its nearest binary value.
    EXPECT_EQ(again.GetRaw("f1"), "-0");
    EXPECT_EQ(again.GetRaw("f2"), "0.1");
    EXPECT_EQ(again.GetRaw("f11"), "inf");
}

TEST(PrefsStore, OddKeys) {
    TempDir dir;
    PrefsStore store(dir.File("prefs.sqlite"));
    // The keys cover quotes, SQL text, format marks, non-ASCII text, control characters and great
    // length. The two that begin with "nul" and a zero byte differ only after that byte, so any
    // step that treats keys as C strings would merge them. Their explicit lengths, 10 and 9, keep
    // the part after the zero.
    const std::vector<std::string> keys = {"",
                                           " ",
                                           "'",
                                           "\"",
                                           "'; DROP TABLE prefs; --",
                                           "key with spaces",
                                           "ключ",
                                           "🚀",
                                           "a\nb\tc",
                                           std::string("nul\0inside", 10),
                                           std::string("nul\0other", 9),
                                           "%s%d?1",
                                           std::string(10000, 'k')};
    // Each key gets its own number, 100 to 112 for the 13 keys, so two keys that were mixed up
    // give a wrong value and not just a wrong count.
    for (size_t n = 0; n < keys.size(); ++n)
        store.SetInt(keys[n], static_cast<int>(n) + 100);
    for (size_t n = 0; n < keys.size(); ++n)
        EXPECT_EQ(store.GetInt(keys[n], -1), static_cast<int>(n) + 100);

    PrefsStore again = Reloaded(store);
    // The count catches keys merged or added on the way to the file; the loop after it catches
    // values under the wrong key.
    EXPECT_EQ(again.Keys().size(), keys.size());
    for (size_t n = 0; n < keys.size(); ++n) {
        EXPECT_EQ(again.GetInt(keys[n], -1), static_cast<int>(n) + 100) << n;
    }
    // The part before the zero byte was never set as a key by itself, so finding it would mean
    // that a longer key had been cut.
    EXPECT_FALSE(again.HasKey("nul"));

    store.DeleteKey("'; DROP TABLE prefs; --");
    store.DeleteKey("");
    PrefsStore third = Reloaded(store);
    // Two of the 13 keys were deleted, so 11 remain. The SQL text has to act as a plain key here:
    // it removes its own row and leaves the table alone.
    EXPECT_EQ(third.Keys().size(), keys.size() - 2);
    EXPECT_FALSE(third.HasKey(""));
    EXPECT_TRUE(third.HasKey(" "));
}

// Opening a path with no file, or even no folder, counts as success, as on a first run. The disk
// is touched only by a save that has something to write.
TEST(PrefsStore, MissingFileIsAnEmptyStoreAndIsNotCreatedByOpen) {
    TempDir dir;
    std::string path = dir.File("sub/deeper/prefs.sqlite");
    PrefsStore store;
    engine::SaveResult opened = store.Open(path);
    EXPECT_TRUE(opened) << opened.error;
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(store.Save());  // nothing pending: nothing written
    EXPECT_FALSE(std::filesystem::exists(path));

    store.SetInt("x", 1);
    EXPECT_TRUE(store.HasPendingChanges());
    ASSERT_TRUE(store.Save()) << store.LastError();
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_TRUE(std::filesystem::exists(path));  // parent directories created
    // SQLite names its rollback journal after the database with "-journal" added. One left behind
    // would mean that the write had not been finished properly.
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

TEST(PrefsStore, OpenAnotherFileCarriesOnlyUnsavedChanges) {
    TempDir dir;
    PrefsStore first(dir.File("one.sqlite"));
    first.SetInt("saved-in-one", 1);
    ASSERT_TRUE(first.Save());
    PrefsStore second(dir.File("two.sqlite"));
    second.SetInt("in-two", 2);
    second.SetInt("shared", 20);
    second.SetInt("to-delete", 5);
    ASSERT_TRUE(second.Save());

    // Three kinds of pending change are set up against the second file: a key it lacks, a key it
    // holds with another value (20 there, 30 here), and the removal of a key it holds.
    first.SetInt("unsaved", 3);
    first.SetInt("shared", 30);
    first.DeleteKey("to-delete");
    ASSERT_TRUE(first.Open(dir.File("two.sqlite")));
    // Values already saved belong to the file they were saved in, so this one is dropped on the
    // switch while the pending changes are laid over the new file's rows.
    EXPECT_FALSE(first.HasKey("saved-in-one"));
    EXPECT_EQ(first.GetInt("in-two"), 2);
    EXPECT_EQ(first.GetInt("unsaved"), 3);
    EXPECT_EQ(first.GetInt("shared"), 30);  // the pending change wins over the file
    EXPECT_FALSE(first.HasKey("to-delete"));
    // Opening merges in memory only. The changes stay pending until the save below writes them
    // into the second file.
    EXPECT_TRUE(first.HasPendingChanges());
    ASSERT_TRUE(first.Save());

    PrefsStore two(dir.File("two.sqlite"));
    EXPECT_EQ(two.Keys(), (std::vector<std::string>{"in-two", "shared", "unsaved"}));
    EXPECT_EQ(two.GetInt("shared"), 30);
    // The first file must be just as its own save left it: switching away neither flushed the
    // pending changes into it nor removed anything.
    PrefsStore one(dir.File("one.sqlite"));
    EXPECT_EQ(one.Keys(), (std::vector<std::string>{"saved-in-one"}));
}

// The inner block ends the store's life with a set and a delete still pending. The destructor must
// not save them, so the file keeps "saved" and never sees "unsaved".
TEST(PrefsStore, UnsavedChangesAreDroppedWhenDestroyed) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    {
        PrefsStore store(path);
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("unsaved", 2);
        store.DeleteKey("saved");
    }
    PrefsStore again(path);
    EXPECT_EQ(again.GetInt("saved"), 1);
    EXPECT_FALSE(again.HasKey("unsaved"));
}

TEST(PrefsStore, OddRowsInTheFileAreKeptAndReadableRaw) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    {
        PrefsStore store(path);
        store.SetInt("normal", 1);
        ASSERT_TRUE(store.Save());
    }
    // The first save above creates the table these rows go into. They hold a key, a type name and
    // a value in combinations the typed setters in these tests do not produce.
    ASSERT_EQ(prefs_test::RunSql(path,
                                 "INSERT INTO prefs VALUES ('big', 'int', 3000000000);"
                                 "INSERT INTO prefs VALUES ('bool', 'bool', 1);"
                                 "INSERT INTO prefs VALUES ('nullval', 'string', NULL);"
                                 "INSERT INTO prefs VALUES ('txtfloat', 'float', '1.5');"
                                 "INSERT INTO prefs VALUES ('badfloat', 'float', 'abc');"
                                 "INSERT INTO prefs VALUES ('realint', 'int', 12.0);"
                                 "INSERT INTO prefs VALUES ('intfloat', 'float', 3);"),
              "");
    PrefsStore store(path);
    EXPECT_EQ(store.LastError(), "");
    // 3000000000 is above the 32-bit maximum of 2147483647. The value is neither wrapped nor
    // clamped: the type becomes Other, GetInt gives its default, and the raw text keeps the number
    // whole.
    EXPECT_EQ(store.GetType("big"), PrefType::Other);
    EXPECT_EQ(store.GetInt("big", -1), -1);
    EXPECT_EQ(store.GetRaw("big"), "3000000000");
    EXPECT_EQ(store.GetType("bool"), PrefType::Other);
    EXPECT_EQ(store.GetRaw("bool"), "1");
    EXPECT_EQ(store.GetType("nullval"), PrefType::Other);
    EXPECT_EQ(store.GetString("nullval", "d"), "d");
    // Rows are judged by whether the value fits the named type, not by how it is stored. The text
    // '1.5' reads as a float and the real 12.0 as the int 12, while 'abc' fits no float and
    // becomes Other.
    EXPECT_EQ(store.GetFloat("txtfloat"), 1.5f);
    EXPECT_EQ(store.GetType("badfloat"), PrefType::Other);
    EXPECT_EQ(store.GetRaw("badfloat"), "abc");
    EXPECT_EQ(store.GetInt("realint"), 12);
    EXPECT_EQ(store.GetFloat("intfloat"), 3.0f);

    // Saving other keys leaves the odd rows as they are.
    store.SetInt("normal", 2);
    ASSERT_TRUE(store.Save());
    // A reload shows that the save wrote the changed key and did not drop or rewrite rows the
    // store could not interpret.
    PrefsStore again(path);
    EXPECT_EQ(again.GetInt("normal"), 2);
    EXPECT_EQ(again.GetRaw("big"), "3000000000");
    EXPECT_EQ(again.GetRaw("badfloat"), "abc");
    EXPECT_EQ(again.GetType("bool"), PrefType::Other);
}

// One row of the path table. An empty folder means that the application has set no name, and an
// empty expected path means that there is no default file.
struct DefaultPathCase {
    const char* xdg;  // null: unset
    const char* folder;
    std::string expected;
};

// The folder is the application's: the engine adds no name of its own, and without one there is no
// default file for anyone's saved progress to land in.
TEST(PrefsStore, DefaultPathFollowsXdgThenHomeIntoTheApplicationsFolder) {
    // The values are copied into strings at once, because later setenv calls may invalidate what
    // getenv returned. After that the two pointers serve only to tell unset from set.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    std::string savedHome = oldHome ? oldHome : "";
    const engine::AppIdentity savedIdentity = engine::Application::Identity();

    // A relative XDG_DATA_HOME is treated like an unset one, so both give the path under HOME.
    // Without a folder name the result is empty even when XDG_DATA_HOME is usable.
    const DefaultPathCase cases[] = {
        {"/xdg/data", "some-game", "/xdg/data/some-game/prefs.sqlite"},
        {"relative/ignored", "some-game", "/home/player/.local/share/some-game/prefs.sqlite"},
        {nullptr, "some-game", "/home/player/.local/share/some-game/prefs.sqlite"},
        {"/xdg/data", "", ""},
        {nullptr, "", ""},
    };
    ::setenv("HOME", "/home/player", 1);
    for (const DefaultPathCase& c : cases) {
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        engine::AppIdentity identity;
        identity.dataFolderName = c.folder;
        engine::Application::SetIdentity(identity);
        // EXPECT lets the loop run on after a mismatch. An ASSERT would return here and skip the
        // restoring below, leaving a false HOME and identity for later tests in the process.
        EXPECT_EQ(PrefsStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)") << " " << c.folder;
    }

    engine::Application::SetIdentity(savedIdentity);
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST(PlayerPrefs, FacadeUsesOneProcessWideStore) {
    TempDir dir;
    std::string path = dir.File("data/prefs.sqlite");
    // The path is set before any value, so the writes below land in the temporary folder.
    ASSERT_TRUE(PlayerPrefs::SetPath(path));
    EXPECT_EQ(PlayerPrefs::Path(), path);
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "Ada");
    EXPECT_TRUE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(PlayerPrefs::GetType("volume"), PrefType::Float);
    EXPECT_EQ(PlayerPrefs::GetRaw("volume"), "0.75");
    // Two calls must give the same address: the facade hands out one object, not a copy per call.
    EXPECT_EQ(&PlayerPrefs::Store(), &PlayerPrefs::Store());
    ASSERT_TRUE(PlayerPrefs::Save()) << PlayerPrefs::LastError();

    // A separate store reads the file on its own, so these checks cannot be satisfied by values
    // that live only in the facade's memory.
    PrefsStore fromDisk(path);
    EXPECT_EQ(fromDisk.GetInt("level"), 3);
    EXPECT_EQ(fromDisk.GetFloat("volume"), 0.75f);
    EXPECT_EQ(fromDisk.GetString("name"), "Ada");

    PlayerPrefs::DeleteKey("level");
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    // The clear has to reach the file as well, which the fresh store below confirms.
    ASSERT_TRUE(PlayerPrefs::Save());
    PrefsStore emptied(path);
    EXPECT_TRUE(emptied.Keys().empty());

    // --data-dir: another file; the unsaved change follows, the saved values stay behind.
    PlayerPrefs::SetInt("unsaved", 1);
    // SetDataDir takes a folder and adds the file name itself, unlike SetPath, which takes the
    // whole file path.
    ASSERT_TRUE(PlayerPrefs::SetDataDir(dir.File("other")));
    EXPECT_EQ(PlayerPrefs::Path(), dir.File("other/prefs.sqlite"));
    EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PrefsStore(dir.File("other/prefs.sqlite")).GetInt("unsaved"), 1);
    PlayerPrefs::SetPath("");  // leave the process-wide store pointing nowhere real
}
