/*
 * Keeps typed key/value preferences in memory and stores them in one SQLite file. Open() checks
 * the file, then merges its rows under the changes still waiting; getters and setters touch only
 * the map, and setters and deletes record what the next Save() must write. dirty_, deleted_ and
 * clearAll_ are that record, shared by Open(), Put(), DeleteKey(), DeleteAll() and PrefsSaver, and
 * cleared once a commit succeeds. Every step against the file yields a Status: Failed leaves the
 * file where it is, Corrupt gets it renamed so a fresh one can take its place.
 */
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>
#include "engine/text/NumberChars.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// How long SQLite retries while another connection holds the lock. After that the step ends in
// SQLITE_BUSY, which counts as Failed, so a file that is merely in use is not moved aside.
constexpr int BUSY_TIMEOUT_MS = 2000;
// Written to user_version when the table is created. CheckFile judges a file by its columns and
// triggers, not by this number.
constexpr int SCHEMA_VERSION = 1;
constexpr const char* APPLICATION_ID = "1414679636";  // 0x54524C54, "TRLT"

// `value` has no declared type on purpose: SQLite then stores each value as it was bound.
// CheckFile compares the column names and types with this text, so a change here must be made in
// COLUMNS too.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* SELECT_ALL = "SELECT key, type, value FROM prefs";
// Replaces type and value together, so a key that changes from int to string leaves no stale tag
// behind. ON CONFLICT (key) needs the primary key, so preparing this also proves the key column is
// unique.
constexpr const char* UPSERT =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DELETE_ONE = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM prefs";

// These tags are part of the file format. A row whose tag is none of the three loads as
// PrefType::Other, so renaming one would make rows already saved unreadable to the typed getters.
constexpr const char* TAG_INT = "int";
constexpr const char* TAG_FLOAT = "float";
constexpr const char* TAG_STRING = "string";

// ---- small SQLite wrappers -------------------------------------------------------------------------

struct Db {
    // Owns the connection, hence no copies: two owners would close it twice. Null means not open,
    // which OpenChecked uses to decide whether a new file is needed.
    sqlite3* handle = nullptr;
    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() { Close(); }
    void Close() {
        // The v2 form accepts statements that are still unfinalized and delays the real close
        // until they are gone.
        if (handle) sqlite3_close_v2(handle);
        handle = nullptr;
    }
    explicit operator bool() const { return handle != nullptr; }
};

struct Stmt {
    sqlite3_stmt* handle = nullptr;
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    // Finalizing a null handle does nothing, so a Stmt whose prepare failed needs no special case.
    ~Stmt() { sqlite3_finalize(handle); }
};

bool IsCorruptCode(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_SHORT_READ is 522, and
    // 522 & 0xff is 10, SQLITE_IOERR.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsIoCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL ||
           primary == SQLITE_READONLY || primary == SQLITE_PERM;
}

// SQLite's message for the last failure on `db`, with the OS's reason when the failure was an I/O one.
std::string DbMessage(sqlite3* db, int code) {
    // Without a connection there is no stored message, so the generic text for the code has to do.
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (db && IsIoCode(code)) {
        // The main file's own last errno first: the connection-wide one is plain errno, often reset by the
        // rollback that follows a failed write.
        int sys = 0;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &sys);
        if (sys == 0) sys = sqlite3_system_errno(db);
        if (sys != 0) {
            const char* reason = std::strerror(sys);
            // Added only when SQLite's message does not already contain the same reason.
            if (msg.find(reason) == std::string::npos) msg += std::string(" (") + reason + ")";
        }
    }
    return msg;
}

// Outcome of one step against the file.
struct Status {
    // The kind decides what happens to the user's file. Corrupt is a verdict on the contents and
    // leads to a rename; Failed covers locks, permissions, a full disk and the like, where the
    // data may be good and must stay in place.
    enum Kind { Ok, Corrupt, Failed } kind = Ok;
    std::string message;
    bool ok() const { return kind == Ok; }
};

// Call it right after the failing call: the message is read from the connection, and another
// SQLite call on it could replace it. Any code that is not a corruption code becomes Failed, so
// use it for failures only.
Status FromCode(sqlite3* db, int code, std::string_view what) {
    Status s;
    s.kind = IsCorruptCode(code) ? Status::Corrupt : Status::Failed;
    s.message = std::string(what) + ": " + DbMessage(db, code);
    return s;
}

// The SQL itself becomes the start of the error message, so a failed COMMIT reads "COMMIT: ...".
Status Exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FromCode(db, sqlite3_extended_errcode(db), sql);
    return {};
}

Status Prepare(sqlite3* db, const char* sql, Stmt& stmt) {
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt.handle, nullptr);
    if (rc != SQLITE_OK) return FromCode(db, sqlite3_extended_errcode(db), sql);
    return {};
}

Status OpenDb(const std::string& path, bool create, Db& db) {
    // NOMUTEX drops SQLite's own locking on the connection, so one connection must not be used by
    // two threads at once. Without the CREATE flag a missing file is an error instead of a new
    // empty database.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
#ifdef SQLITE_OPEN_EXRESCODE
    // Makes the open call itself return extended codes; the call after a successful open covers
    // the rest on versions without this flag.
    flags |= SQLITE_OPEN_EXRESCODE;
#endif
    if (create) flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &db.handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message must be taken
        // from it first, and then it still has to be closed.
        Status s = FromCode(db.handle, rc, "cannot open");
        s.kind = Status::Failed;  // opening reads nothing yet: never a verdict on the contents
        db.Close();
        return s;
    }
    sqlite3_extended_result_codes(db.handle, 1);
    sqlite3_busy_timeout(db.handle, BUSY_TIMEOUT_MS);
    return {};
}

// SQLite takes some files too short to hold its header for empty databases, and would write over them. After
// SQLite has rolled back any half-done transaction, a non-empty file must start with SQLite's magic header.
// Read through SQLite's own handle: closing a second descriptor of the file would drop SQLite's POSIX locks.
Status CheckHeader(sqlite3* db, const std::string& path) {
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', 0};
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods) {
        return {Status::Failed, "cannot read the file header"};
    }
    // Not xFileSize: SQLite reports a 1-byte file as empty (an old OS X workaround).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {Status::Failed, std::string("cannot stat: ") + std::strerror(errno)};
    // An empty file is a valid empty database for SQLite, so it passes here; CheckFile then finds
    // no table and the next save creates it.
    if (st.st_size == 0) return {};
    // Twenty bytes cover the 16-byte magic and the write version at offset 18. On a shorter file
    // xRead reports SQLITE_IOERR_SHORT_READ, which falls through to the Corrupt result at the end:
    // a 1-byte file is damage, not an I/O failure.
    char head[20] = {};
    int rc = file->pMethods->xRead(file, head, sizeof(head), 0);
    if (rc == SQLITE_OK && std::memcmp(head, kMagic, sizeof(kMagic)) == 0) {
        // A write version above 2 makes SQLite open the file read-only: every save would fail on it.
        if (static_cast<unsigned char>(head[18]) > 2)
            return {Status::Corrupt, "file format write version " +
                                         std::to_string(static_cast<unsigned char>(head[18])) +
                                         " cannot be written"};
        return {};
    }
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return {Status::Failed, "cannot read the file header"};
    return {Status::Corrupt, "file is not a database (no SQLite header)"};
}

// SQLite answers a plain SQLITE_ERROR for files it cannot make sense of ("unsupported file format", a
// schema it cannot parse): a verdict on the contents like SQLITE_CORRUPT. Left as a failure, every later
// save would fail on it and progress would never be written. The integrity check of a small damaged file
// can also end in SQLITE_NOMEM or SQLITE_TOOBIG (a record claiming a huge size); `checking` counts those too.
Status ContentStatus(sqlite3* db, std::string_view what, bool checking = false) {
    // FromCode already recognises the corruption codes; this only widens Corrupt. A busy or I/O
    // error stays Failed, so a locked file does not lose its place.
    int code = sqlite3_extended_errcode(db);
    Status s = FromCode(db, code, what);
    int primary = code & 0xff;
    if (primary == SQLITE_ERROR || (checking && (primary == SQLITE_NOMEM || primary == SQLITE_TOOBIG)))
        s.kind = Status::Corrupt;
    return s;
}

// Checks that `db` is a sound SQLite file and, when it holds a `prefs` table, that the table is ours.
// Reading here also rolls back a transaction that a crashed writer left half done (hot journal).
Status CheckFile(sqlite3* db, const std::string& path, bool* hasTable) {
    *hasTable = false;
    {
        // This check runs before CheckHeader because its first read makes SQLite roll back a
        // leftover journal. Looking at the header earlier could condemn a file that the rollback
        // would have repaired.
        Stmt stmt;
        const char* sql = "PRAGMA quick_check(1)";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt.handle, nullptr) != SQLITE_OK)
            return ContentStatus(db, sql, true);
        int rc = sqlite3_step(stmt.handle);
        if (rc != SQLITE_ROW) return ContentStatus(db, "integrity check", true);
        const unsigned char* verdict = sqlite3_column_text(stmt.handle, 0);
        // quick_check(1) gives one row: "ok", or the first problem found. The text belongs to the
        // statement, so it is copied into the message before stmt is finalized.
        if (!verdict || std::strcmp(reinterpret_cast<const char*>(verdict), "ok") != 0) {
            return {Status::Corrupt, std::string("integrity check: ") +
                                         (verdict ? reinterpret_cast<const char*>(verdict) : "failed")};
        }
    }
    if (Status s = CheckHeader(db, path); !s.ok()) return s;
    std::string kind;
    {
        Stmt stmt;
        const char* sql = "SELECT type FROM sqlite_master WHERE name = 'prefs'";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt.handle, nullptr) != SQLITE_OK)
            return ContentStatus(db, sql);
        int rc = sqlite3_step(stmt.handle);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(stmt.handle, 0);
            // Takes whatever kind of object has the name, so a view or an index called 'prefs' is
            // reported as such further down instead of passing for a missing table.
            kind = t ? reinterpret_cast<const char*>(t) : "";
        } else if (rc != SQLITE_DONE) {
            return ContentStatus(db, "reading the schema");
        }
    }
    if (kind.empty()) {
        // SQLite names tables by their CREATE text; a sqlite_master row naming it otherwise ("pRefs") is
        // damage. Left alone, saves would go to a table that the next open never reads.
        Stmt probe;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM prefs", -1, &probe.handle, nullptr) == SQLITE_OK)
            return {Status::Corrupt, "damaged schema: a 'prefs' table that sqlite_master does not name"};
        // A sound database without the table is accepted with hasTable false: Open() loads nothing
        // from it and Save() adds the table.
        return {};
    }
    if (kind != "table")
        return {Status::Corrupt, "not a prefs store: 'prefs' is a " + kind + ", not a table"};
    // The statements we run must fit the table as it is.
    for (const char* sql : {SELECT_ALL, UPSERT, DELETE_ONE}) {
        Stmt stmt;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt.handle, nullptr);
        if (rc != SQLITE_OK) {
            int code = sqlite3_extended_errcode(db);
            Status s = FromCode(db, code, "not a prefs store (table 'prefs' has another shape)");
            // A plain SQLITE_ERROR from prepare means a missing column or no unique key, which
            // will not go away by itself. Other codes, such as busy, keep their kind.
            if ((code & 0xff) == SQLITE_ERROR) s.kind = Status::Corrupt;
            return s;
        }
    }
    // Fitting is not enough: a typed value column turns saved texts into numbers, a trigger can undo a
    // save. Either way a save would report ok and the next open would not give the value back.
    {
        Stmt stmt;
        const char* sql = "SELECT name, type FROM pragma_table_info('prefs')";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt.handle, nullptr) != SQLITE_OK)
            return ContentStatus(db, sql);
        // The expected columns in order, with "" for no declared type. With an INTEGER value
        // column, the saved string "007" would be stored as 7 and come back as Other, not as
        // String.
        static const char* const COLUMNS[][2] = {{"key", "TEXT"}, {"type", "TEXT"}, {"value", ""}};
        int n = 0;
        int rc;
        while ((rc = sqlite3_step(stmt.handle)) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(stmt.handle, 0);
            const unsigned char* type = sqlite3_column_text(stmt.handle, 1);
            // `n < 3` must come first: it keeps a fourth column from indexing past COLUMNS and
            // rejects the table.
            bool same = n < 3 && name && type &&
                        std::strcmp(reinterpret_cast<const char*>(name), COLUMNS[n][0]) == 0 &&
                        std::strcmp(reinterpret_cast<const char*>(type), COLUMNS[n][1]) == 0;
            if (!same) return {Status::Corrupt, "not a prefs store (table 'prefs' has other columns)"};
            ++n;
        }
        if (rc != SQLITE_DONE) return ContentStatus(db, "reading the table's columns");
        // Reached with n below 3 when the table lists fewer columns than expected.
        if (n != 3) return {Status::Corrupt, "not a prefs store (table 'prefs' has other columns)"};
    }
    {
        Stmt stmt;
        // Looks for triggers anywhere in the file, not just on 'prefs'.
        const char* sql = "SELECT 1 FROM sqlite_master WHERE type = 'trigger'";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt.handle, nullptr) != SQLITE_OK)
            return ContentStatus(db, sql);
        int rc = sqlite3_step(stmt.handle);
        if (rc == SQLITE_ROW) return {Status::Corrupt, "not a prefs store (it has triggers)"};
        if (rc != SQLITE_DONE) return ContentStatus(db, "reading the schema");
    }
    *hasTable = true;
    return {};
}

// A column as bytes: a blob as it is, anything else as SQLite renders it in text (NULL: empty).
std::string ColumnText(sqlite3_stmt* stmt, int col) {
    // The type must be read before the value, since fetching a value as text may convert the
    // column and make its type undefined.
    int type = sqlite3_column_type(stmt, col);
    if (type == SQLITE_NULL) return {};
    const void* bytes = type == SQLITE_BLOB ? sqlite3_column_blob(stmt, col)
                                            : static_cast<const void*>(sqlite3_column_text(stmt, col));
    // The byte count comes after the text or blob call because that call may change the
    // representation. Building the string from the count, not up to the first zero byte, keeps
    // embedded zeros.
    int n = sqlite3_column_bytes(stmt, col);
    if (!bytes || n <= 0) return {};
    return std::string(static_cast<const char*>(bytes), static_cast<size_t>(n));
}

std::string FloatText(float f) {
    char buf[64];
    auto res = engine::ShortestChars(buf, buf + sizeof(buf), f);
    // Built from the range up to res.ptr, so the buffer needs no terminating zero.
    return std::string(buf, res.ptr);
}

bool ParseFloat(const std::string& text, float* out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto res = engine::ParseFloating(begin, end, *out);
    // The parser must succeed and use up the whole text; a number followed by other characters is
    // refused, and the row then loads as Other.
    return res.ec == std::errc() && res.ptr == end;
}

}  // namespace

// Turns a row of the file into an entry; anything that is not one of our three types becomes Other.
struct PrefsRowCodec {
    // Each accepted combination of tag and stored type returns early. Whatever falls through,
    // including a known tag with an unusable value, reaches the Other block at the end, so no row
    // is dropped or bent into a wrong value.
    static void Read(sqlite3_stmt* stmt, std::string* key, PrefsStore::Entry* e) {
        *key = ColumnText(stmt, 0);
        std::string tag = ColumnText(stmt, 1);
        int vt = sqlite3_column_type(stmt, 2);
        if (tag == TAG_INT) {
            if (vt == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                // Checked in 64 bits before narrowing: 3000000000 tagged "int" does not fit and
                // becomes Other instead of wrapping to a negative number.
                if (v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max()) {
                    e->type = PrefType::Int;
                    e->i = static_cast<std::int32_t>(v);
                    return;
                }
            } else if (vt == SQLITE_FLOAT) {
                double d = sqlite3_column_double(stmt, 2);
                // A REAL is taken as an int when it is whole and in range: 5.0 gives 5, 5.5 falls
                // through to Other. The range test comes before the cast because casting an
                // out-of-range double is undefined.
                if (d >= std::numeric_limits<std::int32_t>::min() &&
                    d <= std::numeric_limits<std::int32_t>::max() && std::trunc(d) == d) {
                    e->type = PrefType::Int;
                    e->i = static_cast<std::int32_t>(d);
                    return;
                }
            }
        } else if (tag == TAG_FLOAT) {
            if (vt == SQLITE_FLOAT) {
                double d = sqlite3_column_double(stmt, 2);
                // Infinities convert to float as they are. A finite double beyond the float range,
                // such as 1e300, is kept as Other, since narrowing it is undefined.
                if (!std::isfinite(d) || std::fabs(d) <= std::numeric_limits<float>::max()) {
                    e->type = PrefType::Float;
                    e->f = static_cast<float>(d);
                    return;
                }
            } else if (vt == SQLITE_INTEGER) {
                e->type = PrefType::Float;
                // Large integers round to the nearest float: 16777217 becomes 16777216.
                e->f = static_cast<float>(sqlite3_column_int64(stmt, 2));
                return;
            } else if (vt == SQLITE_TEXT) {
                // The form in which Bind stores NaN; other numbers written as text are accepted
                // too.
                float f = 0.0f;
                if (ParseFloat(ColumnText(stmt, 2), &f)) {
                    e->type = PrefType::Float;
                    e->f = f;
                    return;
                }
            }
        } else if (tag == TAG_STRING) {
            if (vt == SQLITE_TEXT || vt == SQLITE_BLOB) {
                e->type = PrefType::String;
                e->text = ColumnText(stmt, 2);
                return;
            }
        }
        e->type = PrefType::Other;
        // Keeps the tag and the value's text so that Bind can write the row again under its own
        // tag, which happens when all of memory goes to a fresh file. The value is text from then
        // on: an "int" of 3000000000 returns as the text "3000000000" and loads as Other again.
        e->tag = tag;
        e->text = ColumnText(stmt, 2);
    }

    // Fills the three parameters of UPSERT and returns the first SQLite code that is not OK.
    // SQLITE_STATIC means SQLite keeps pointers to key and e, so both must stay alive and
    // unchanged until the step is done; WriteRows steps at once with strings the store owns.
    static int Bind(sqlite3_stmt* stmt, const std::string& key, const PrefsStore::Entry& e) {
        int rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (rc != SQLITE_OK) return rc;
        switch (e.type) {
            case PrefType::Int:
                rc = sqlite3_bind_text(stmt, 2, TAG_INT, -1, SQLITE_STATIC);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, e.i);
                return rc;
            case PrefType::Float:
                rc = sqlite3_bind_text(stmt, 2, TAG_FLOAT, -1, SQLITE_STATIC);
                if (rc != SQLITE_OK) return rc;
                if (std::isnan(e.f)) {  // SQLite turns a NaN REAL into NULL: keep it as text
                    std::string text = FloatText(e.f);
                    // `text` is gone when this returns, so SQLite has to make its own copy here,
                    // unlike the other bindings.
                    return sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()),
                                             SQLITE_TRANSIENT);
                }
                return sqlite3_bind_double(stmt, 3, static_cast<double>(e.f));  // exact: float ⊂ double
            case PrefType::String:
                rc = sqlite3_bind_text(stmt, 2, TAG_STRING, -1, SQLITE_STATIC);
                if (rc == SQLITE_OK) {
                    rc = sqlite3_bind_text(stmt, 3, e.text.data(), static_cast<int>(e.text.size()),
                                           SQLITE_STATIC);
                }
                return rc;
            default:
                rc = sqlite3_bind_text(stmt, 2, e.tag.data(), static_cast<int>(e.tag.size()), SQLITE_STATIC);
                if (rc == SQLITE_OK) {
                    rc = sqlite3_bind_text(stmt, 3, e.text.data(), static_cast<int>(e.text.size()),
                                           SQLITE_STATIC);
                }
                return rc;
        }
    }
};

namespace {

enum class FileState { Missing, Present, Error };

FileState Probe(const std::string& path, std::string* error) {
    struct stat st {};
    // Present means that something is at the path, not that it is a regular file or readable;
    // opening it settles that.
    if (::stat(path.c_str(), &st) == 0) return FileState::Present;
    // ENOTDIR means that part of the path is a plain file, so nothing can exist below it. Open()
    // treats that as no file yet; Save() reports it when it tries to make the folder.
    if (errno == ENOENT || errno == ENOTDIR) return FileState::Missing;
    *error = "cannot read '" + path + "': " + std::strerror(errno);
    return FileState::Error;
}

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat, not stat: a dangling symlink also occupies the name, and a rename onto it would
    // replace it.
    return ::lstat(path.c_str(), &st) == 0;
}

// Renames a corrupt file (and its journal) to "<path>.corrupt-<n>" with the first free n.
bool MoveAside(const std::string& path, std::string* movedTo, std::string* error) {
    // Both callers close their connection first. A number is free only if none of the four names
    // exists: with "p.corrupt-1-journal" left over, "p" goes to "p.corrupt-2", so the copy is not
    // paired with an older copy's journal.
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        bool taken = false;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            taken = taken || Exists(target + suffix);
        if (taken) continue;
        // The main file goes first: if this fails, nothing has been moved and the file is as it
        // was.
        if (std::rename(path.c_str(), target.c_str()) != 0) {
            *error = std::strerror(errno);
            return false;
        }
        // The side files must follow. A journal left behind under the old name could be rolled
        // back by SQLite into the fresh file created there.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::string side = path + suffix;
            if (Exists(side)) std::rename(side.c_str(), (target + suffix).c_str());
        }
        *movedTo = target;
        return true;
    }
    *error = "too many corrupt copies already";
    return false;
}

std::string Quote(const std::string& path) {
    return "'" + path + "'";
}

}  // namespace

// ---- PrefsStore --------------------------------------------------------------------------------------

const char* ToString(PrefType type) {
    switch (type) {
        case PrefType::None:
            return "none";
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
        case PrefType::Other:
            return "other";
    }
    return "?";
}

// A constructor cannot return Open()'s result; it stays available in lastError_.
PrefsStore::PrefsStore(const std::string& path) {
    Open(path);
}

std::string PrefsStore::DefaultPath() {
    const std::string& folder = Application::Identity().dataFolderName;
    // Without a folder name there is no default place; the empty path then makes Open() report
    // that no path was given.
    if (folder.empty()) return {};
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // Only an absolute XDG_DATA_HOME counts; a relative one is ignored, as the XDG base directory
    // specification asks. With HOME=/home/u, the folder becomes /home/u/.local/share/<folder>.
    // Without HOME the path is relative to the working directory.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = (home && home[0]) ? fs::path(home) / ".local" / "share" : fs::path(".local") / "share";
    }
    return (base / folder / FILE_NAME).string();
}

SaveResult PrefsStore::Finish(SaveResult result) {
    // Open() and Save() return through here, so lastError_ matches the latest result. A successful
    // result can carry text too: the notice about a corrupt file that was moved aside.
    lastError_ = result.error;
    return result;
}

SaveResult PrefsStore::Open(const std::string& path) {
    // Set before anything can fail, so a later Save() goes to the new path even when loading from
    // it did not work.
    path_ = path;
    // Unsaved changes follow to the new file; what was saved to the old one stays with it.
    Map kept;
    // dirty_, deleted_ and clearAll_ are left alone, so pending deletes apply to the new file as
    // well.
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        if (it != values_.end()) kept.emplace(key, std::move(it->second));
    }
    values_ = std::move(kept);

    if (path.empty()) return Finish({false, "prefs: no path given"});
    std::string error;
    FileState state = Probe(path, &error);
    // A missing file is a normal first start: nothing is created until a Save() has something to
    // write.
    if (state == FileState::Missing) return Finish({});
    if (state == FileState::Error) {
        Log::Warning("prefs: " + error);
        return Finish({false, "prefs: " + error});
    }

    // Rows are collected apart from values_, so a read that breaks off halfway leaves only the
    // unsaved changes in memory and not a partial load.
    Map loaded;
    Status status;
    {
        // The inner scope closes the connection before the file may be renamed below.
        Db db;
        status = OpenDb(path, false, db);
        bool hasTable = false;
        if (status.ok()) status = CheckFile(db.handle, path, &hasTable);
        if (status.ok() && hasTable) {
            Stmt stmt;
            status = Prepare(db.handle, SELECT_ALL, stmt);
            while (status.ok()) {
                int rc = sqlite3_step(stmt.handle);
                if (rc == SQLITE_DONE) break;
                if (rc != SQLITE_ROW) {
                    status = FromCode(db.handle, sqlite3_extended_errcode(db.handle), "reading");
                    break;
                }
                // SQLite lets a text primary key hold NULL unless NOT NULL is declared, and the
                // column check does not look at that. Such a row has no usable key.
                if (sqlite3_column_type(stmt.handle, 0) == SQLITE_NULL) continue;
                std::string key;
                Entry entry;
                PrefsRowCodec::Read(stmt.handle, &key, &entry);
                loaded.insert_or_assign(std::move(key), std::move(entry));
            }
        }
    }

    if (status.kind == Status::Failed) {
        // The file stays in place. A later save still writes just the pending changes, so rows
        // that could not be loaded now are not wiped by it.
        std::string msg = "prefs: cannot load " + Quote(path) + ": " + status.message;
        Log::Warning(msg);
        return Finish({false, msg});
    }
    if (status.kind == Status::Corrupt) {
        std::string movedTo;
        std::string moveError;
        std::string msg =
            "prefs: " + Quote(path) + " is corrupt or not a prefs store (" + status.message + ")";
        if (MoveAside(path, &movedTo, &moveError)) {
            msg += "; moved it aside to " + Quote(movedTo) + " and started an empty store";
        } else {
            msg += "; could not move it aside (" + moveError +
                   "), so it is left untouched and saving to it fails";
        }
        Log::Warning(msg);
        return Finish({false, msg});
    }

    // Pending changes win over the file. With a=1, b=2, c=3 in the file, a=9 unsaved and b
    // deleted, memory ends up with a=9 and c=3. After DeleteAll() nothing from the file may
    // reappear.
    if (!clearAll_) {
        for (auto& [key, entry] : loaded) {
            if (dirty_.count(key) || deleted_.count(key)) continue;
            values_.insert_or_assign(key, std::move(entry));
        }
    }
    return Finish({});
}

const PrefsStore::Entry* PrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    // Points into values_: use it before the store is changed again.
    return it == values_.end() ? nullptr : &it->second;
}

void PrefsStore::Put(std::string_view key, Entry entry) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(entry));
    } else {
        it->second = std::move(entry);
    }
    // Keeps a key out of deleted_ while it is in dirty_; DeleteKey does the reverse. One upsert
    // replaces the old row, so setting a deleted key needs no separate delete. A key is marked
    // even when the new value equals the old.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
    if (auto d = deleted_.find(key); d != deleted_.end()) deleted_.erase(d);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    // A fresh Entry replaces the old one whole, so a setter may change a key's type.
    Entry e;
    e.type = PrefType::Int;
    e.i = value;
    Put(key, std::move(e));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Entry e;
    e.type = PrefType::Float;
    e.f = value;
    Put(key, std::move(e));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Entry e;
    e.type = PrefType::String;
    e.text = std::string(value);
    Put(key, std::move(e));
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Entry* e = Find(key);
    // No conversion between types: after SetFloat("x", 2.0f), GetInt("x", 7) returns 7.
    return e && e->type == PrefType::Int ? e->i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* e = Find(key);
    return e && e->type == PrefType::Float ? e->f : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* e = Find(key);
    return e && e->type == PrefType::String ? e->text : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    // Also true for an Other entry, for which the typed getters still return their defaults.
    return Find(key) != nullptr;
}

PrefType PrefsStore::GetType(std::string_view key) const {
    const Entry* e = Find(key);
    return e ? e->type : PrefType::None;
}

std::optional<std::string> PrefsStore::GetRaw(std::string_view key) const {
    const Entry* e = Find(key);
    // nullopt tells a missing key from one whose text is empty.
    if (!e) return std::nullopt;
    switch (e->type) {
        case PrefType::Int:
            return std::to_string(e->i);
        case PrefType::Float:
            return FloatText(e->f);
        default:
            // String and Other both keep their content in `text`.
            return e->text;
    }
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, entry] : values_)
        keys.push_back(key);
    return keys;
}

void PrefsStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (auto d = dirty_.find(key); d != dirty_.end()) dirty_.erase(d);
    // Recorded even when the key is not in memory, since the file may hold a row that could not be
    // loaded. With clearAll_ set the save empties the table anyway, so there is nothing to record.
    if (!clearAll_ && deleted_.find(key) == deleted_.end()) deleted_.emplace(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    deleted_.clear();
    // Replaces the separate deletes. Keys set afterwards survive, because Write() empties the
    // table before it writes rows.
    clearAll_ = true;
}

// One Save(), phase by phase: the folder, a checked (or fresh) file, the transaction, the rows. A
// corrupt file is moved aside and everything in memory goes to a fresh one.
class PrefsSaver {
public:
    explicit PrefsSaver(PrefsStore& store)
        : store_(store), where_("prefs: cannot save to " + Quote(store.path_) + ": ") {}

    SaveResult Save() {
        if (std::string msg; !MakeFolder(&msg)) {
            Log::Warning(msg);
            return {false, msg};
        }
        // A file can pass the check and still show its damage only when written: then once more, on a fresh
        // file.
        for (int attempt = 0;; ++attempt) {
            // Created anew in each round and closed on every way out, so a retry does not continue
            // on the old connection.
            Db db;
            if (Status s = OpenChecked(db); !s.ok()) return Fail(s);
            sqlite3* h = db.handle;
            if (Status s = Begin(h); !s.ok()) return Fail(s);
            Status s = Write(h);
            if (s.ok()) break;
            // Some errors make SQLite roll back by itself, and then there is no transaction left
            // to end. The message is already in `s`, so the rollback cannot overwrite it.
            if (!sqlite3_get_autocommit(h)) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            // Only damage is worth a second round, and only once; other failures would need
            // something outside to change.
            if (s.kind != Status::Corrupt || attempt > 0) return Fail(s);
            // The connection must be closed before the rename, otherwise it would go on holding
            // the moved file.
            db.Close();
            if (!MoveCorruptAside(s)) return Fail({Status::Corrupt, notice_});
        }
        // Reached only after COMMIT succeeded. The failing returns skip this, so the changes stay
        // pending and the next Save() tries them again.
        store_.dirty_.clear();
        store_.deleted_.clear();
        store_.clearAll_ = false;
        return {true, notice_};
    }

private:
    const std::string& Path() const { return store_.path_; }

    SaveResult Fail(const Status& s) {
        std::string msg = where_ + s.message;
        Log::Warning(msg);
        return {false, msg};
    }

    bool MakeFolder(std::string* error) {
        fs::path parent = fs::path(Path()).parent_path();
        // A bare file name has no parent: it goes in the working directory, which needs no
        // creating.
        if (parent.empty()) return true;
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (!ec) return true;
        *error = where_ + "cannot create directory " + Quote(parent.string()) + ": " + ec.message();
        return false;
    }

    // The file as it is when it passes the check, else (missing, or corrupt and moved aside) a new one.
    Status OpenChecked(Db& db) {
        std::string error;
        FileState state = Probe(Path(), &error);
        if (state == FileState::Error) return {Status::Failed, error};
        if (state == FileState::Present) {
            bool hasTable = false;
            // Opened without CREATE: if the file vanishes after the probe, this reports a failure
            // and does not check a new empty database.
            Status s = OpenDb(Path(), false, db);
            if (s.ok()) s = CheckFile(db.handle, Path(), &hasTable);
            if (s.kind == Status::Failed) return s;
            if (s.kind == Status::Corrupt) {
                db.Close();
                if (!MoveCorruptAside(s)) return {Status::Corrupt, notice_};
            }
        }
        // The handle is null if the file was missing or has just been moved aside; otherwise the
        // checked connection is used as it is.
        if (!db) return OpenDb(Path(), true, db);
        return {};
    }

    // Rollback journal + synchronous=FULL: a committed save is on disk, a torn one undone on next open.
    static Status Begin(sqlite3* h) {
        sqlite3_exec(h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        Status s = Exec(h, "PRAGMA synchronous=FULL");
        // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not
        // after some rows have been written.
        if (s.ok()) s = Exec(h, "BEGIN IMMEDIATE");
        return s;
    }

    Status Write(sqlite3* h) {
        // The order matters: the table must exist, old rows go before new ones arrive, and COMMIT
        // comes last so that all of it takes effect or none. An error returns with the transaction
        // still open, for Save() to roll back.
        Status s = MakeTable(h);
        if (s.ok() && store_.clearAll_) s = Exec(h, DELETE_ALL);
        if (s.ok()) s = DeleteRows(h);
        if (s.ok()) s = WriteRows(h);
        if (!s.ok()) return s;
        return Exec(h, "COMMIT");
    }

    static Status MakeTable(sqlite3* h) {
        // Looked up inside the transaction: once the write lock is held, no other process can
        // create the table between this check and the CREATE.
        bool hasTable = false;
        {
            Stmt stmt;
            Status st = Prepare(h, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", stmt);
            if (!st.ok()) return st;
            int rc = sqlite3_step(stmt.handle);
            if (rc == SQLITE_ROW)
                hasTable = true;
            else if (rc != SQLITE_DONE)
                return ContentStatus(h, "reading the schema");
        }
        if (hasTable) return {};
        Status st = Exec(h, CREATE_TABLE);
        // Both marks are part of the file header and so of the same transaction: a rollback undoes
        // them with the table.
        if (st.ok()) st = Exec(h, ("PRAGMA user_version=" + std::to_string(SCHEMA_VERSION)).c_str());
        if (st.ok()) st = Exec(h, (std::string("PRAGMA application_id=") + APPLICATION_ID).c_str());
        return st;
    }

    Status DeleteRows(sqlite3* h) {
        if (store_.deleted_.empty()) return {};
        Stmt del;
        Status st = Prepare(h, DELETE_ONE, del);
        if (!st.ok()) return st;
        for (const std::string& key : store_.deleted_) {
            // A statement must be reset before it can be bound and run again; on the first pass
            // this does nothing.
            sqlite3_reset(del.handle);
            int rc =
                sqlite3_bind_text(del.handle, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (rc == SQLITE_OK) rc = sqlite3_step(del.handle);
            // Deleting a key the file does not have also ends in SQLITE_DONE, so it is no error.
            if (rc != SQLITE_DONE) return ContentStatus(h, "deleting");
        }
        return {};
    }

    Status WriteRows(sqlite3* h) {
        if (store_.dirty_.empty()) return {};
        Stmt up;
        Status st = Prepare(h, UPSERT, up);
        if (!st.ok()) return st;
        for (const std::string& key : store_.dirty_) {
            auto it = store_.values_.find(key);
            // Put() and DeleteKey() keep dirty_ in step with values_; a key without an entry has
            // nothing to write and is passed over.
            if (it == store_.values_.end()) continue;
            sqlite3_reset(up.handle);
            int rc = PrefsRowCodec::Bind(up.handle, key, it->second);
            if (rc == SQLITE_OK) rc = sqlite3_step(up.handle);
            if (rc != SQLITE_DONE) return ContentStatus(h, "writing");
        }
        return {};
    }

    // Everything in memory then goes to the fresh file, even if this save fails.
    bool MoveCorruptAside(const Status& s) {
        std::string movedTo;
        std::string moveError;
        std::string what = Quote(Path()) + " is corrupt or not a prefs store (" + s.message + ")";
        if (!MoveAside(Path(), &movedTo, &moveError)) {
            // No "prefs:" prefix here, because Fail() puts where_ in front. The notice for a
            // successful move below has its own, since Save() returns it directly.
            notice_ = what + " and could not be moved aside (" + moveError + "); not overwriting it";
            return false;
        }
        // Loaded entries were not dirty because the old file held them; now they exist only in
        // memory. With a and b loaded and c changed, just c was pending, and all three must go to
        // the fresh file. It has no rows yet, so pending deletes have no purpose any more.
        for (const auto& [key, entry] : store_.values_)
            store_.dirty_.insert(key);
        store_.deleted_.clear();
        store_.clearAll_ = false;
        notice_ = "prefs: " + what + "; moved it aside to " + Quote(movedTo) + " and wrote a fresh file";
        Log::Warning(notice_);
        return true;
    }

    PrefsStore& store_;
    const std::string where_;
    std::string notice_;  // a corrupt file moved aside, or why it could not be
};

SaveResult PrefsStore::Save() {
    // Nothing pending means success without touching the disk, so no file is created and
    // lastError_ is reset.
    if (!HasPendingChanges()) return Finish({});
    if (path_.empty()) return Finish({false, "prefs: cannot save: no file (Open() a path first)"});
    return Finish(PrefsSaver(*this).Save());
}

}  // namespace engine
