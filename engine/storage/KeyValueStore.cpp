/*
 * Keeps typed preferences in a sorted in-memory map and mirrors changes to an SQLite file. Open()
 * inspects an existing file, then adopts it, moves it aside and starts a fresh one, or falls back
 * to memory alone when the file cannot be used. Reads are answered from the map; writes change the
 * map at once and record the change in `pending`, with `clearAll` standing for a full wipe.
 * Commit() later applies those records in one transaction and forgets them only after it succeeds,
 * so the map equals the file plus the pending changes throughout. With no database handle the same
 * methods work, but nothing is recorded for saving.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// "FROW": marks a prefs file as ours.
constexpr std::int32_t kApplicationId = 0x46524F57;
// Inspect() accepts exactly this number, so raising it without adding a conversion step makes
// Open() move existing files aside and start empty.
constexpr int kSchemaVersion = 1;
constexpr const char* kFileName = "prefs.sqlite3";
// Companions SQLite may keep next to the file; moved aside with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// How long opening waits for a lock another connection holds (e.g. during its recovery).
constexpr int kOpenBusyMs = 2000;
// How long Flush() waits for a lock; CommitFrame() never waits (it runs inside a frame).
constexpr int kFlushBusyMs = 250;

// These numbers are stored in the file and repeated in the table's CHECK constraints, so
// renumbering them would make existing rows load as another type or be skipped.
enum class Type : int { Int = 0, Float = 1, String = 2 };

// Keys are stored as blobs and strings as blobs, so that any bytes round-trip; floats as the
// integer of their bit pattern, so that every float (-0.0, NaN payloads) round-trips exactly.
constexpr const char* kCreateTable =
    "CREATE TABLE kv("
    "key BLOB PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type IN (0, 1, 2)), "
    "value NOT NULL CHECK((type = 2) = (typeof(value) = 'blob'))"
    ") WITHOUT ROWID";

using Map = std::map<std::string, KeyValueStore::Value, std::less<>>;

// sqlite3_bind_blob binds NULL for a null pointer, which an empty string_view may carry.
const void* BlobData(std::string_view s) {
    // A non-null pointer with length 0 binds a zero-length blob; a NULL would be refused by the
    // NOT NULL constraints on key and value.
    return s.empty() ? "" : s.data();
}

// Copies the column out, because SQLite's pointer is valid only until the next step or finalize.
// The blob is fetched before its size, the order SQLite recommends so that the size matches the
// returned form. A zero-length blob comes back as a null pointer and yields an empty string.
std::string ColumnBlob(sqlite3_stmt* stmt, int column) {
    const void* data = sqlite3_column_blob(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Owns one prepared statement for a scope, so that early error returns still finalize it. Copying
// is disabled because two owners would finalize the same handle twice; finalizing a null handle
// does nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// An SQLite failure: the primary result code and the message that goes with it.
struct DbError {
    int code = SQLITE_OK;
    std::string message;
};

// The message is copied into a string here because SQLite's own buffer changes with the next call
// on the connection and is gone after Close(). Masking with 0xff drops the extended part of the
// code: SQLITE_BUSY_RECOVERY is 261, and 261 & 0xff gives 5, SQLITE_BUSY, which is what
// IsTransient() compares against.
DbError ErrorOf(sqlite3* db, int code) {
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return {code & 0xff, std::move(message)};
}

// Runs a statement that has no parameters and whose rows, if any, are ignored.
std::optional<DbError> Run(sqlite3* db, const char* sql) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(db, rc);
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return ErrorOf(db, rc);
    return std::nullopt;
}

// Runs a statement that has no parameters and returns the first column of its first row.
std::optional<DbError> QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(db, rc);
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s.stmt, 0);
        // The text is copied before the next step invalidates it, and SQL NULL becomes an empty
        // string.
        out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        // Stepping on to the end lets an error that comes after the first row still be reported.
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        }
    } else {
        out.clear();
    }
    if (rc != SQLITE_DONE) return ErrorOf(db, rc);
    return std::nullopt;
}

// Goes through QueryText(), so a query with no row, or with text that does not start with a
// number, gives 0.
std::optional<DbError> QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    std::string text;
    if (auto err = QueryText(db, sql, text)) return err;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return std::nullopt;
}

// Takes the pointer by reference and nulls it, so a second Close() on the same variable does
// nothing. Statements should be finalized first: sqlite3_close_v2 otherwise keeps the connection
// alive until the last one is.
void Close(sqlite3*& db) {
    sqlite3_close_v2(db);
    db = nullptr;
}

// Errors that say nothing about the file's content: the file is left where it is.
bool IsTransient(int code) {
    switch (code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_NOLFS:
            return true;
        default:
            // Codes not listed, such as SQLITE_CORRUPT and SQLITE_NOTADB, count as a verdict on
            // the content, and FailDb() turns them into NotOurs, which gets the file moved aside.
            return false;
    }
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Appends to the last path component without a separator or extension handling: "prefs.sqlite3"
// with "-wal" gives "prefs.sqlite3-wal", the name SQLite itself uses.
fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

// UTC to the second, with no characters that are awkward in file names. Two calls within one
// second give the same text, which is why MoveAside() can add a counter.
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// With `withMain` false it looks for the companions alone, which is how Open() detects journals
// left without their database. The error_code overloads keep it from throwing; a path that cannot
// be examined counts as absent.
bool AnyExists(const fs::path& file, bool withMain) {
    std::error_code ec;
    if (withMain && fs::exists(file, ec)) return true;
    for (const char* suffix : kCompanions)
        if (fs::exists(WithSuffix(file, suffix), ec)) return true;
    return false;
}

// Renames `file` and its companions to `<file>.corrupt-<timestamp>[-n]`. Returns the new
// name of the file, or an error message if anything could not be moved.
std::variant<fs::path, std::string> MoveAside(const fs::path& file) {
    std::error_code ec;
    const std::string stamp = Timestamp();
    fs::path aside;
    for (int n = 0;; ++n) {
        aside = WithSuffix(file, ".corrupt-" + stamp + (n == 0 ? "" : "-" + std::to_string(n)));
        // A name is taken only if its companion names are free as well, because rename() on POSIX
        // would silently replace an existing file.
        if (!AnyExists(aside, true)) break;
        if (n > 1000) return std::string("no free name for ") + Quoted(aside);
    }
    // The main file may be missing when only stray companions are being moved; the returned name
    // is then just the prefix they share.
    if (fs::exists(file, ec)) {
        fs::rename(file, aside, ec);
        if (ec) return "cannot rename " + Quoted(file) + ": " + ec.message();
    }
    for (const char* suffix : kCompanions) {
        const fs::path from = WithSuffix(file, suffix);
        if (!fs::exists(from, ec)) continue;
        // The suffix goes after the new base name, so the moved -wal still matches the moved
        // database and SQLite can open the pair together.
        fs::rename(from, WithSuffix(aside, suffix), ec);
        if (ec) return "cannot rename " + Quoted(from) + ": " + ec.message();
    }
    return aside;
}

// What opening an existing file found.
struct Inspection {
    // The verdict steers Open(): Ours keeps the loaded entries, Empty gets our schema, NotOurs is
    // moved aside, and Unavailable leaves the file untouched and falls back to memory.
    enum class Verdict { Ours, Empty, NotOurs, Unavailable } verdict = Verdict::Ours;
    std::string reason;
    Map entries;
    int skipped = 0;  // rows of our table whose content made no sense
};

Inspection Fail(Inspection::Verdict verdict, std::string reason) {
    Inspection result;
    result.verdict = verdict;
    result.reason = std::move(reason);
    return result;
}

// Separates "could not read it now" from "the content is wrong". A busy file must not be renamed
// away, while a corrupt one must not block saving at every start.
Inspection FailDb(const DbError& err) {
    return Fail(
        IsTransient(err.code) ? Inspection::Verdict::Unavailable : Inspection::Verdict::NotOurs,
        err.message);
}

Inspection LoadEntries(sqlite3* db) {
    Inspection result;
    Statement s;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return FailDb(ErrorOf(db, rc));
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        std::string key = ColumnBlob(s.stmt, 0);
        const std::int64_t type = sqlite3_column_int64(s.stmt, 1);
        // The storage class is read before the integer conversion on the next line, because SQLite
        // leaves the reported type undefined once a column has been converted.
        const int storage = sqlite3_column_type(s.stmt, 2);
        const std::int64_t number = sqlite3_column_int64(s.stmt, 2);
        // The value is range-checked before it is narrowed: 2147483648 stored as an Int matches no
        // branch and is counted as skipped instead of wrapping to a negative number.
        if (type == static_cast<int>(Type::Int) && storage == SQLITE_INTEGER &&
            number >= INT32_MIN && number <= INT32_MAX) {
            result.entries.emplace(std::move(key), static_cast<int>(number));
        } else if (type == static_cast<int>(Type::Float) && storage == SQLITE_INTEGER &&
                   number >= 0 && number <= UINT32_MAX) {
            // Reverses the bit-pattern encoding of WriteOne(): a stored 1065353216 (0x3F800000)
            // becomes 1.0f, and 2147483648 (0x80000000) becomes -0.0f.
            result.entries.emplace(std::move(key),
                                   std::bit_cast<float>(static_cast<std::uint32_t>(number)));
        } else if (type == static_cast<int>(Type::String) && storage == SQLITE_BLOB) {
            result.entries.emplace(std::move(key), ColumnBlob(s.stmt, 2));
        } else {
            // A malformed row does not fail the load. It stays in the file, and Open() reports how
            // many there were.
            ++result.skipped;
        }
    }
    // The loop also ends on an error, so a failed read discards the partial result here; otherwise
    // a half-loaded map would pass for the whole file.
    if (rc != SQLITE_DONE) return FailDb(ErrorOf(db, rc));
    return result;
}

// Reads an existing file on an open connection and decides whether it is ours.
Inspection Inspect(sqlite3* db) {
    using V = Inspection::Verdict;
    std::int64_t appId = 0;
    std::int64_t version = 0;
    // SQLite opens files lazily, so this is the first real read. A file that is not a database
    // fails here and FailDb() makes it NotOurs.
    if (auto err = QueryInt(db, "PRAGMA application_id", appId)) return FailDb(*err);
    if (auto err = QueryInt(db, "PRAGMA user_version", version)) return FailDb(*err);

    // Every object in the schema must be our table (or the index SQLite makes for its key).
    bool hasTable = false;
    bool foreignObjects = false;
    {
        Statement s;
        int rc =
            sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &s.stmt, nullptr);
        if (rc != SQLITE_OK) return FailDb(ErrorOf(db, rc));
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1));
            const std::string_view type = t != nullptr ? t : "";
            const std::string_view name = n != nullptr ? n : "";
            if (type == "table" && name == "kv")
                hasTable = true;
            else if (!(type == "index" && name.starts_with("sqlite_autoindex_kv_")))
                foreignObjects = true;
        }
        if (rc != SQLITE_DONE) return FailDb(ErrorOf(db, rc));
    }

    // An SQLite file with nothing in it (zero bytes, or a crash before our first commit):
    // there is nothing to lose, so it is adopted.
    if (!hasTable && !foreignObjects && (appId == 0 || appId == kApplicationId) && version == 0)
        return Fail(V::Empty, "");

    if (appId != kApplicationId)
        return Fail(V::NotOurs, "application_id is " + std::to_string(appId) + ", not ours");
    if (version != kSchemaVersion)
        return Fail(V::NotOurs, "schema version " + std::to_string(version) + ", expected " +
                                    std::to_string(kSchemaVersion));
    if (!hasTable || foreignObjects) return Fail(V::NotOurs, "unexpected tables");

    // A table of the right name but another shape (no primary key, other columns) would pass
    // this far and then fail every write for ever.
    {
        Statement s;
        int rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", -1,
                                    &s.stmt, nullptr);
        if (rc != SQLITE_OK) return FailDb(ErrorOf(db, rc));
        std::string shape;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
            // Builds one "name:pk" item per column in declaration order. Our table gives "key:1
            // type:0 value:0 ", where 1 marks the first primary key column, so a missing key, an
            // extra column or another order all change the text.
            shape += std::string(n != nullptr ? n : "") + ":" + std::to_string(sqlite3_column_int(s.stmt, 1)) + " ";
        }
        if (rc != SQLITE_DONE) return FailDb(ErrorOf(db, rc));
        if (shape != "key:1 type:0 value:0 ") return Fail(V::NotOurs, "the table has another shape");
    }

    std::string check;
    if (auto err = QueryText(db, "PRAGMA quick_check", check)) return FailDb(*err);
    // quick_check returns the single row "ok" for a sound file and problem descriptions otherwise,
    // so the first row is enough to decide.
    if (check != "ok") return Fail(V::NotOurs, "quick_check: " + check);

    return LoadEntries(db);
}

// Creates our schema in an empty file and switches it to WAL.
std::optional<DbError> Initialize(sqlite3* db) {
    // The switch to WAL comes before BEGIN because SQLite cannot enter WAL mode inside a
    // transaction.
    if (auto err = Run(db, "PRAGMA journal_mode=WAL")) return err;
    if (auto err = Run(db, "BEGIN IMMEDIATE")) return err;
    const std::string appId = "PRAGMA application_id=" + std::to_string(kApplicationId);
    const std::string version = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    // The table, both header numbers and the commit form one transaction. A crash before the
    // COMMIT leaves no table and version 0, which Inspect() classes as Empty, so the next start
    // runs this again.
    for (const char* sql : {kCreateTable, appId.c_str(), version.c_str(), "COMMIT"}) {
        if (auto err = Run(db, sql)) {
            // Some errors make SQLite roll back by itself; autocommit is 0 only while the
            // transaction is still open, and ROLLBACK without one would be an error.
            if (sqlite3_get_autocommit(db) == 0) Run(db, "ROLLBACK");
            return err;
        }
    }
    return std::nullopt;
}

// Runs on every file-backed open. WAL mode persists in the file, but the other settings belong to
// the connection and have to be repeated. In WAL mode, synchronous=NORMAL skips the sync on each
// commit: a power cut may lose the latest commits but does not corrupt the file.
std::optional<DbError> Configure(sqlite3* db) {
    if (auto err = Run(db, "PRAGMA journal_mode=WAL")) return err;
    if (auto err = Run(db, "PRAGMA synchronous=NORMAL")) return err;
    // Keep the WAL from staying large after a burst of writes.
    if (auto err = Run(db, "PRAGMA journal_size_limit=1048576")) return err;
    return std::nullopt;
}

// Returns null and fills `error` on failure. With `create` false a missing file is an error, so
// inspecting never makes a new one.
sqlite3* OpenConnection(const fs::path& file, bool create, DbError& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = ErrorOf(db, rc);
        // sqlite3_open_v2 normally hands back a handle even when it fails, and it must be closed;
        // the error text is taken from it first.
        Close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyMs);
    return db;
}

}  // namespace

struct KeyValueStore::Impl {
    Map entries;
    // Changes not yet in the file: a value to write, or nullopt for a delete. When
    // `clearAll` is set the file's table is emptied first.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    // Commit() applies this before `pending`, so entries in `pending` are changes made after the
    // wipe.
    bool clearAll = false;

    fs::path path;  // empty when memory-only
    sqlite3* db = nullptr;
    // Prepared once by Prepare() and reused for each commit; they stay null in a memory-only
    // store.
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    std::string lastError;
    bool failing = false;  // the last commit failed (and was logged)
    int failedCommits = 0;

    ~Impl() {
        // Statements go before the connection they belong to. For a memory-only store all of these
        // are null and the calls do nothing.
        for (sqlite3_stmt* s : {begin, commit, rollback, upsert, remove, removeAll})
            sqlite3_finalize(s);
        Close(db);
    }

    // Needs an open connection that already has the kv table, since SQLite resolves table names
    // while preparing. On failure the statements made so far stay in their fields for DropFile()
    // or the destructor to finalize.
    bool Prepare() {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
            {&upsert,
             "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&remove, "DELETE FROM kv WHERE key = ?1"},
            {&removeAll, "DELETE FROM kv"},
        };
        for (const auto& [stmt, sql] : statements)
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) !=
                SQLITE_OK)
                return false;
        return true;
    }

    // Runs a reusable statement once and readies it for the next use. Bindings are cleared because
    // WriteOne() binds with SQLITE_STATIC, and the statement must not keep pointers into strings
    // that may be freed later.
    bool Step(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) lastError = sqlite3_errmsg(db);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    // SQLITE_STATIC means SQLite does not copy the bytes, so key and value must outlive the step.
    // They do: Commit() passes references into `pending`, which it does not change while writing.
    bool WriteOne(const std::string& key, const std::optional<Value>& value) {
        if (!value) {
            sqlite3_bind_blob64(remove, 1, BlobData(key), key.size(), SQLITE_STATIC);
            return Step(remove);
        }
        sqlite3_bind_blob64(upsert, 1, BlobData(key), key.size(), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&*value)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(Type::Int));
            sqlite3_bind_int64(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(Type::Float));
            // The bits are taken as unsigned and bound as 64-bit, so negative floats give positive
            // numbers: -0.0f is stored as 2147483648, within the range LoadEntries() accepts.
            sqlite3_bind_int64(upsert, 3, std::bit_cast<std::uint32_t>(*f));
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_int(upsert, 2, static_cast<int>(Type::String));
            sqlite3_bind_blob64(upsert, 3, BlobData(s), s.size(), SQLITE_STATIC);
        }
        return Step(upsert);
    }

    // Writes all pending changes or none. Returns true when nothing is left to save, including for
    // a memory-only store; on false the changes stay queued and the next call tries them again.
    bool Commit(int busyMs) {
        if (db == nullptr) {
            pending.clear();
            clearAll = false;
            return true;
        }
        if (pending.empty() && !clearAll) return true;

        // Set on each call because CommitFrame() and Flush() share the connection but wait for
        // different times.
        sqlite3_busy_timeout(db, busyMs);
        // BEGIN IMMEDIATE takes the write lock up front, so a lock held by another connection
        // shows up here, before any row is written.
        bool ok = Step(begin);
        // The wipe has to precede the upserts, or it would delete values set after DeleteAll().
        if (ok && clearAll) ok = Step(removeAll);
        for (auto it = pending.begin(); ok && it != pending.end(); ++it)
            ok = WriteOne(it->first, it->second);
        if (ok) ok = Step(commit);
        if (ok) {
            if (failing)
                log::EngineInfo("preferences: saved to " + Quoted(path) + " again after " +
                                std::to_string(failedCommits) + " failed commits");
            pending.clear();
            clearAll = false;
            failing = false;
            failedCommits = 0;
            return true;
        }

        // Saved before the rollback, whose own Step() could overwrite `lastError` and hide the
        // real cause.
        const std::string message = lastError;
        if (sqlite3_get_autocommit(db) == 0) Step(rollback);
        ++failedCommits;
        // Only the first failure of a run is logged, as commits may be retried every frame. Three
        // failures and then a success give one warning and one message that mentions 3 failed
        // commits.
        if (!failing) {
            failing = true;
            log::EngineWarning("preferences: cannot save to " + Quoted(path) + " (" + message +
                               "); keeping changes to retry");
        }
        return false;
    }

    // Replaces the connection with a memory-only store (values stay in `entries`).
    void DropFile() {
        for (sqlite3_stmt** s : {&begin, &commit, &rollback, &upsert, &remove, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        Close(db);
        path.clear();
        pending.clear();
        clearAll = false;
    }
};

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Makes a last attempt to save while `impl_` and its connection are still alive; changes that fail
// here are lost, hence an error rather than a warning.
KeyValueStore::~KeyValueStore() {
    if (!impl_->Commit(kFlushBusyMs))
        log::EngineError("preferences: " + std::to_string(impl_->pending.size()) +
                         " changes could not be saved to " + Quoted(impl_->path));
}

// A default Impl has no connection and an empty path, which is all that memory-only operation
// takes.
std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Impl>()));
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& dir) {
    auto impl = std::make_unique<Impl>();
    const fs::path file = dir / kFileName;
    // Moves `impl` into the returned store, so it can be called once; every caller returns its
    // result immediately.
    auto memoryOnly = [&](const std::string& why) {
        impl->DropFile();
        log::EngineError("preferences: " + why + "; keeping preferences in memory only");
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
    };

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return memoryOnly("cannot create " + Quoted(dir) + " (" + ec.message() + ")");

    DbError error;
    // Stays true unless an existing file turns out to be Ours, so it covers both a newly created
    // file and an adopted empty one.
    bool needFresh = true;
    if (fs::exists(file, ec)) {
        // Noted before the connection opens, because reading a WAL database can itself create -wal
        // and -shm files. The views point at string constants, so they stay valid.
        std::set<std::string_view> existedBefore;
        for (const char* suffix : kCompanions)
            if (fs::exists(WithSuffix(file, suffix), ec)) existedBefore.insert(suffix);
        sqlite3* db = OpenConnection(file, false, error);
        if (db == nullptr)
            return memoryOnly("cannot open " + Quoted(file) + " (" + error.message + ")");
        // While we do not know whether the file is ours, closing must not checkpoint a WAL
        // into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
        Inspection found = Inspect(db);
        using V = Inspection::Verdict;
        if (found.verdict == V::Ours || found.verdict == V::Empty) {
            // The file is accepted, so normal checkpointing on close is restored and the WAL is
            // folded back into the database when the store goes away.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
            impl->db = db;
            impl->entries = std::move(found.entries);
            needFresh = found.verdict == V::Empty;
            if (found.skipped > 0)
                log::EngineWarning("preferences: ignored " + std::to_string(found.skipped) +
                                   " malformed entries in " + Quoted(file));
        } else {
            // The connection is closed before files are removed or renamed, so SQLite does not go
            // on using them under their old names.
            Close(db);
            if (found.verdict == V::Unavailable)
                return memoryOnly("cannot read " + Quoted(file) + " (" + found.reason + ")");
            // Companions that only our look created (an empty WAL and its index) are ours to
            // remove; the ones that were there before go aside with the file.
            for (const char* suffix : kCompanions) {
                const fs::path companion = WithSuffix(file, suffix);
                if (existedBefore.contains(suffix)) continue;
                const bool isIndex = std::string_view(suffix) == "-shm";
                // The -shm file is an index SQLite can rebuild, so a new one can go whatever its
                // size. A new -wal goes only if empty. For a missing file file_size() reports an
                // error and returns its maximum value, so the test for 0 is false.
                if (isIndex || fs::file_size(companion, ec) == 0) fs::remove(companion, ec);
            }
            auto moved = MoveAside(file);
            if (auto* why = std::get_if<std::string>(&moved))
                return memoryOnly(Quoted(file) + " cannot be used (" + found.reason +
                                  ") and could not be moved aside: " + *why);
            log::EngineWarning("preferences: " + Quoted(file) + " cannot be used (" + found.reason +
                               "); moved it to " + Quoted(std::get<fs::path>(moved)) +
                               " and starting empty");
        }
    } else if (AnyExists(file, false)) {
        // A -wal without its database would be replayed into the fresh file: move it aside.
        auto moved = MoveAside(file);
        if (auto* why = std::get_if<std::string>(&moved))
            return memoryOnly("stray journal files next to " + Quoted(file) +
                              " could not be moved aside: " + *why);
        log::EngineWarning("preferences: " + Quoted(file) +
                           " was missing but its journal files were not; moved them to " +
                           Quoted(std::get<fs::path>(moved)) + "-* and starting empty");
    }

    // Still null if there was no file or it was moved aside; an accepted file keeps the connection
    // it was inspected on.
    if (impl->db == nullptr) {
        impl->db = OpenConnection(file, true, error);
        if (impl->db == nullptr)
            return memoryOnly("cannot create " + Quoted(file) + " (" + error.message + ")");
    }
    if (needFresh) {
        if (auto err = Initialize(impl->db))
            return memoryOnly("cannot create " + Quoted(file) + " (" + err->message + ")");
    }
    if (auto err = Configure(impl->db))
        return memoryOnly("cannot configure " + Quoted(file) + " (" + err->message + ")");
    // The error text is put into the argument before memoryOnly() runs, since DropFile() closes
    // the connection it comes from.
    if (!impl->Prepare())
        return memoryOnly("cannot prepare statements on " + Quoted(file) + " (" +
                          sqlite3_errmsg(impl->db) + ")");
    sqlite3_busy_timeout(impl->db, 0);
    // Set last, so a non-empty path means that opening succeeded in full.
    impl->path = file;
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

// No conversion between types: a key holding a float or a string gives the default here, as a
// missing key does. GetFloat() and GetString() follow the same rule for their types.
int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

namespace {
// Floats are compared by bits because == would mislead both ways: a NaN never equals itself and
// would be written again on each Set(), while 0.0 == -0.0 would drop a real change. The index
// check comes first, so Int 1 and Float 1.0 differ and std::get<float>(b) cannot throw.
bool SameValue(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}
}  // namespace

// Updates memory first, then records the change for the next commit. The map gets a copy, so that
// `value` can still be moved into `pending`.
bool KeyValueStore::Set(std::string_view key, Value value) {
    auto it = impl_->entries.find(key);
    if (it != impl_->entries.end()) {
        // Memory always equals the file plus the pending changes, so an unchanged value
        // needs no write.
        if (SameValue(it->second, value)) return true;
        it->second = value;
    } else {
        it = impl_->entries.emplace(std::string(key), value).first;
    }
    if (impl_->db == nullptr) return true;
    // At most one record per key: a later Set() replaces an earlier value or a pending delete, so
    // ten changes between commits cost one upsert.
    auto p = impl_->pending.find(key);
    if (p != impl_->pending.end())
        p->second = std::move(value);
    else
        impl_->pending.emplace(it->first, std::move(value));
    return true;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return Set(key, value);
}
bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Set(key, value);
}
bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return impl_->entries.find(key) != impl_->entries.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return;  // memory equals file + pending: nothing to do
    if (impl_->db != nullptr) {
        if (impl_->clearAll) {
            // The key was set after the pending DeleteAll: dropping that set is enough.
            impl_->pending.erase(it->first);
        } else {
            // The delete is recorded even if the key never reached the file; the DELETE then
            // matches no row and still succeeds.
            auto p = impl_->pending.find(key);
            if (p != impl_->pending.end())
                p->second.reset();
            else
                impl_->pending.emplace(it->first, std::nullopt);
        }
    }
    // Erased last, because the branches above still use `it->first`.
    impl_->entries.erase(it);
}

// Earlier records are dropped since the wipe covers them. After DeleteAll() and then Set("a", 1),
// a commit empties the table and upserts one row; deleting "a" before that commit leaves just the
// wipe.
void KeyValueStore::DeleteAll() {
    if (impl_->entries.empty()) return;  // memory equals file + pending: already empty
    impl_->entries.clear();
    impl_->pending.clear();
    impl_->clearAll = impl_->db != nullptr;
}

// A false result needs no handling to keep the data: the changes stay pending for the next
// CommitFrame(), Flush() or the destructor.
bool KeyValueStore::CommitFrame() {
    return impl_->Commit(0);
}

bool KeyValueStore::Flush() {
    return impl_->Commit(kFlushBusyMs);
}

// Returns copies in the map's key order, including changes not yet committed; later writes do not
// affect the result.
std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(impl_->entries.size());
    for (const auto& [key, value] : impl_->entries) out.push_back({key, value});
    return out;
}

const fs::path& KeyValueStore::Path() const {
    return impl_->path;
}

// A pending wipe counts as one change however many rows it removes: DeleteAll() followed by one
// Set() gives 2. A memory-only store gives 0.
std::size_t KeyValueStore::PendingChanges() const {
    return impl_->pending.size() + (impl_->clearAll ? 1 : 0);
}

}  // namespace furrow
