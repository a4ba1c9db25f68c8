#include "engine/store/preferences.h"

#include <sqlite3.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/store/commit_watch.h"
#include "engine/store/save_file.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kFileName = "preferences.db";
constexpr const char* kInMemory = ":memory:";
constexpr const char* kBackupInfix = ".corrupt-";
constexpr std::uintmax_t kSqliteHeaderBytes = 100;
// Files SQLite keeps beside a database; they belong to it, so they travel with it when it is moved aside.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
// Long enough to ride out a second copy of the game touching the file, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 1000;
// While the file takes no writes, a write tries it again at most this often, and then waits only
// briefly for a lock: a frame must not stall on a file that keeps refusing.
constexpr auto kRetryInterval = std::chrono::seconds(2);
constexpr int kRetryBusyTimeoutMs = 100;

// The value column has no declared type on purpose: SQLite then keeps exactly the type we bound,
// which is how a string stored under a key asked for as an int is told apart from a real int.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// The larger value wins inside the one statement, whatever another connection stored just before.
// The stored value counts as GetInt reads it (stored_int, below); one it cannot read is replaced.
constexpr const char* kUpsertMaxSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value ="
    " CASE WHEN stored_int(value) IS NOT NULL"
    " THEN max(stored_int(value), excluded.value) ELSE excluded.value END"
    " RETURNING value";
// Adds ?2 to the stored int (?3 when there is none, or one stored_int cannot read) in the one
// statement, so an amount another copy added just before is kept; the sum stops at the int range.
#define FAIRWAY_CLAMPED_INT(x) "max(-2147483648, min(2147483647, " x "))"
constexpr const char* kAddSql =
    "INSERT INTO prefs (key, value) VALUES (?1, " FAIRWAY_CLAMPED_INT("?3 + ?2") ") ON CONFLICT (key) DO UPDATE SET value = "
    FAIRWAY_CLAMPED_INT("coalesce(stored_int(value), ?3) + ?2") " RETURNING value";
// Takes ?2 off the stored int only when it is at least ?2, decided in the same statement: no
// row comes back when it is refused.
constexpr const char* kSpendSql =
    "INSERT INTO prefs (key, value) SELECT ?1, " FAIRWAY_CLAMPED_INT("?3 - ?2")
    " WHERE ?3 >= ?2 OR EXISTS (SELECT 1 FROM prefs WHERE key = ?1)"
    " ON CONFLICT (key) DO UPDATE SET value = " FAIRWAY_CLAMPED_INT("coalesce(stored_int(value), ?3) - ?2")
    " WHERE coalesce(stored_int(value), ?3) >= ?2 RETURNING value";
#undef FAIRWAY_CLAMPED_INT
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelectAllSql = "SELECT key, value FROM prefs";
// A file made just now: the preference table alone, and empty.
constexpr const char* kIsNewSql =
    "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table') = 1 AND NOT EXISTS (SELECT 1 FROM prefs)";

// Hands a cached statement back clean when a call is done with it: reset, and no bindings left
// pointing at the caller's (by then gone) string views.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// A stored value read as an int: an int in range, a whole real (0.0), or a text that spells such
// a number ("50", as an older build or a hand-edited file may have left it). Nothing for anything else.
std::optional<int> WholeNumber(double number) {
    if (!std::isfinite(number) || number != std::trunc(number) || number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

std::optional<int> StoredInt(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 n = sqlite3_value_int64(value);
            if (n < INT_MIN || n > INT_MAX) return std::nullopt;
            return static_cast<int>(n);
        }
        case SQLITE_FLOAT:
            return WholeNumber(sqlite3_value_double(value));
        case SQLITE_TEXT: {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
            if (chars == nullptr) return std::nullopt;
            std::string_view text(chars, static_cast<size_t>(sqlite3_value_bytes(value)));
            while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
            while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
            if (text.empty()) return std::nullopt;
            const char* end = text.data() + text.size();
            long long whole = 0;
            if (auto r = std::from_chars(text.data(), end, whole); r.ec == std::errc{} && r.ptr == end) {
                if (whole < INT_MIN || whole > INT_MAX) return std::nullopt;
                return static_cast<int>(whole);
            }
            double real = 0;
            if (auto r = std::from_chars(text.data(), end, real); r.ec == std::errc{} && r.ptr == end)
                return WholeNumber(real);
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// stored_int(value) in SQL: the same reading, NULL where GetInt would use its default.
void StoredIntFunction(sqlite3_context* ctx, int, sqlite3_value** args) {
    if (std::optional<int> n = StoredInt(args[0]))
        sqlite3_result_int(ctx, *n);
    else
        sqlite3_result_null(ctx);
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL, so an empty default-constructed view still stores "".
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Failures of a write that say the file cannot take it now, not that the write was wrong; the
// change is then kept in memory and written later. A plain SQLITE_READONLY on a connection opened
// for writing means the connection was told not to write (query_only): waiting would not change
// that, so such a write is refused and reported.
bool FileTakesNoWrites(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        case SQLITE_READONLY:
            return code != SQLITE_READONLY;
        default:
            return false;
    }
}

// Runs a statement without parameters (a pragma or DDL) and keeps the first column of its first row, if any.
int RunStatement(sqlite3* db, const char* sql, std::string* firstColumn = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && firstColumn != nullptr) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        firstColumn->assign(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                            static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    return !ec && status.type() != fs::file_type::not_found;
}

// A directory (or anything else that is not a file) where the database belongs.
bool IsSomethingOtherThanAFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return fs::exists(status) && !fs::is_regular_file(status);
}

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

bool MayWrite(const std::string& path) {
#ifdef _WIN32
    return _access(path.c_str(), 2) == 0;
#else
    return access(path.c_str(), W_OK) == 0;
#endif
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A backup name that collides with nothing already there, neither the database nor its companions,
// so an earlier backup is never overwritten.
std::string FreeBackupName(const std::string& path) {
    const std::string stem = path + kBackupInfix + Timestamp();
    for (int counter = 1;; ++counter) {
        std::string candidate = counter == 1 ? stem : stem + "-" + std::to_string(counter);
        bool taken = PathExists(candidate);
        for (const char* suffix : kCompanionSuffixes) taken = taken || PathExists(candidate + suffix);
        if (!taken) return candidate;
    }
}

// The databases FreeBackupName made beside path ("<stamp>" or "<stamp>-<n>"), newest first.
std::vector<std::string> BackupsNewestFirst(const std::string& path) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + kBackupInfix;
    constexpr size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
    std::vector<std::tuple<std::string, long, std::string>> found;  // stamp, counter, path
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        bool companion = false;
        for (const char* suffix : kCompanionSuffixes) companion = companion || name.ends_with(suffix);
        std::error_code typeError;
        if (companion || !it->is_regular_file(typeError)) continue;
        const std::string rest = name.substr(prefix.size());
        long counter = 1;
        if (rest.size() > kStampLength + 1 && rest[kStampLength] == '-')
            counter = std::strtol(rest.c_str() + kStampLength + 1, nullptr, 10);
        found.emplace_back(rest.substr(0, kStampLength), counter, it->path().string());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<std::string> paths;
    for (auto& entry : found) paths.push_back(std::move(std::get<2>(entry)));
    return paths;
}

// A read-only connection to a file that passes its quick check and holds the preference table;
// otherwise null, and why. logUnread: as for OpenSaveFileToRead.
sqlite3* OpenToRead(const std::string& path, std::string* why, std::string* logUnread = nullptr) {
    sqlite3* db = OpenSaveFileToRead(path, why, logUnread);
    if (db == nullptr) return nullptr;
    std::string verdict;
    const int rc = RunStatement(db, "PRAGMA quick_check(1)", &verdict);
    if (rc == SQLITE_OK && verdict == "ok") {
        const SaveFileSchema schema = ReadSaveFileSchema(db);
        if (schema.code == SQLITE_OK && schema.hasPrefs) return db;
        *why = schema.code != SQLITE_OK ? sqlite3_errmsg(db) : "it holds no preferences";
    } else {
        *why = rc != SQLITE_OK ? sqlite3_errmsg(db) : "quick_check: " + verdict;
    }
    sqlite3_close_v2(db);
    return nullptr;
}

// Whether a file is another program's database, told from a read-only look before the store opens
// it for writing. False when the look fails: opening the file properly then finds out what is
// wrong with it.
bool IsForeignDatabase(const std::string& path, std::string* tables) {
    if (SizeOf(path) == 0) return false;
    const SaveFileSchema schema = PeekSaveFileSchema(path);
    if (schema.code != SQLITE_OK) return false;
    *tables = schema.otherTables;
    return schema.owner == SaveFileOwner::Foreign;
}

// Copies every preference of `from` through `upsert` (a statement of another connection), each
// value with its own type. Returns how many were copied.
int CopyPreferences(sqlite3* from, sqlite3_stmt* upsert) {
    if (upsert == nullptr) return 0;
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(from, kSelectAllSql, -1, &all, nullptr) != SQLITE_OK) return 0;
    int copied = 0;
    while (sqlite3_step(all) == SQLITE_ROW) {
        StatementUse use(upsert);
        if (sqlite3_bind_value(upsert, 1, sqlite3_column_value(all, 0)) == SQLITE_OK &&
            sqlite3_bind_value(upsert, 2, sqlite3_column_value(all, 1)) == SQLITE_OK && sqlite3_step(upsert) == SQLITE_DONE)
            ++copied;
    }
    sqlite3_finalize(all);
    return copied;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::string& dataDir) {
    if (dataDir.empty()) {
        // No data directory (tests, benchmarks): nothing is written anywhere.
        path_ = kInMemory;
        StartInMemory(Storage::Memory);
        return;
    }
    std::error_code ec;
    fs::path dir(dataDir);
    // A failure here shows up as a failure to open the file just below, which is handled there.
    fs::create_directories(dir, ec);
    path_ = (dir / kFileName).string();

    Connection file;
    Attempt opened = Open(path_, kBusyTimeoutMs, file);
    std::string movedTo;
    if (opened.verdict == Verdict::Damaged) {
        Close(file, false);
        const std::string backup = FreeBackupName(path_);
        if (!MoveAside(backup)) {
            std::fprintf(stderr,
                         "[prefs] %s is damaged (%s) and could not be moved aside; it is left as it is and "
                         "preferences are kept in memory only\n",
                         path_.c_str(), opened.message.c_str());
            StartInMemory(Storage::Memory);
            return;
        }
        std::fprintf(stderr, "[prefs] %s is damaged (%s); moved it to %s, where it is kept, and starting with empty preferences\n",
                     path_.c_str(), opened.message.c_str(), backup.c_str());
        movedTo = backup;
        opened = Open(path_, kBusyTimeoutMs, file);
    }

    switch (opened.verdict) {
        case Verdict::Ready:
            conn_ = std::exchange(file, Connection{});
            storage_ = Storage::File;
            TakeBackIfNew(movedTo);
            return;
        case Verdict::Foreign:
            Close(file, false);
            std::fprintf(stderr,
                         "[prefs] %s is another program's database (%s); it is left untouched and preferences are kept "
                         "in memory only\n",
                         path_.c_str(), opened.message.c_str());
            StartInMemory(Storage::Memory);
            return;
        case Verdict::Damaged:
            // Damaged again right after the move aside: something keeps putting a bad file there.
            Close(file, false);
            std::fprintf(stderr, "[prefs] cannot create %s (%s); preferences are kept in memory and will not be saved\n",
                         path_.c_str(), opened.message.c_str());
            StartInMemory(Storage::Memory);
            return;
        case Verdict::Unavailable:
            Close(file, false);
            StartWaiting(opened);
            return;
    }
}

PreferenceStore::~PreferenceStore() {
    if (HasUnsavedChanges() && !TrySavingChanges(kBusyTimeoutMs)) {
        std::fprintf(stderr, "[prefs] the changes of this session (%zu) could not be written to %s; it keeps what it had\n",
                     changes_.size(), path_.c_str());
    }
    Close(conn_, storage_ == Storage::File);
}

PreferenceStore::Attempt PreferenceStore::Open(const std::string& location, int busyTimeoutMs, Connection& conn) {
    const bool onDisk = location != kInMemory;
    sqlite3*& db = conn.db;
    auto failure = [&db](int code, const std::string& what) {
        std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        if (code == SQLITE_OK) code = SQLITE_ERROR;
        return Attempt{IsDamagedFileCode(code) ? Verdict::Damaged : Verdict::Unavailable, code,
                       what + ": " + detail + ", code " + std::to_string(code)};
    };
    // Something other than a file where the database belongs (a directory, say) can never be opened;
    // it is moved aside like a damaged file, which keeps whatever it holds.
    if (onDisk && IsSomethingOtherThanAFile(location)) return Attempt{Verdict::Damaged, SQLITE_CANTOPEN, "it is not a file"};
    // A file shorter than SQLite's 100-byte header is no database, but SQLite takes some of them
    // (a single byte) for an empty one and writes over it: it is kept like any damaged file.
    if (const std::uintmax_t size = onDisk ? SizeOf(location) : 0; size > 0 && size < kSqliteHeaderBytes)
        return Attempt{Verdict::Damaged, SQLITE_NOTADB,
                       "only " + std::to_string(size) + (size == 1 ? " byte" : " bytes") + " long, shorter than any database"};
    std::string foreignTables;
    if (onDisk && IsForeignDatabase(location, &foreignTables))
        return Attempt{Verdict::Foreign, SQLITE_OK, "it holds " + foreignTables + " and none of the game's tables"};

    int rc = sqlite3_open_v2(location.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite quietly opens a write-protected file read-only, and reading through that connection would
    // leave -wal and -shm files beside it; such a file is read another way (OpenToRead).
    if (sqlite3_db_readonly(db, "main") == 1) return Attempt{Verdict::Unavailable, SQLITE_READONLY, "the file is read-only"};

    if (onDisk) {
        std::string verdict;
        // Checked before anything is written, so a damaged file is moved aside exactly as it was found.
        if ((rc = RunStatement(db, "PRAGMA quick_check(1)", &verdict)) != SQLITE_OK) return failure(rc, "quick_check");
        if (verdict != "ok") return Attempt{Verdict::Damaged, SQLITE_CORRUPT, "quick_check: " + verdict};
        // Asked again now that the file is surely read: another program's database stays exactly as it
        // is, no table added and no switch to WAL.
        const SaveFileSchema schema = ReadSaveFileSchema(db);
        if (schema.code != SQLITE_OK) return failure(schema.code, "schema");
        if (schema.owner == SaveFileOwner::Foreign)
            return Attempt{Verdict::Foreign, SQLITE_OK, "it holds " + schema.otherTables + " and none of the game's tables"};
    }

    if ((rc = RunStatement(db, kCreateTable)) != SQLITE_OK) return failure(rc, "schema");
    rc = sqlite3_create_function_v2(db, "stored_int", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                    nullptr, StoredIntFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "schema");
    const struct {
        const char* sql;
        sqlite3_stmt** stmt;
    } statements[] = {{kSelectSql, &conn.select}, {kUpsertSql, &conn.upsert}, {kUpsertMaxSql, &conn.upsertMax},
                      {kAddSql, &conn.add}, {kSpendSql, &conn.spend}, {kDeleteSql, &conn.remove}};
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) return failure(rc, "schema");
    }

    if (onDisk) {
        std::string mode;
        if ((rc = RunStatement(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failure(rc, "journal_mode");
        if (mode != "wal") {
            std::fprintf(stderr, "[prefs] %s stays in journal mode '%s' (WAL unavailable); writes still commit at once\n",
                         location.c_str(), mode.c_str());
        }
        // With WAL, NORMAL loses nothing a returned write committed when the game is killed; only power loss could.
        if ((rc = RunStatement(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failure(rc, "synchronous");
        WatchCommits(db);
    }

    return Attempt{};
}

void PreferenceStore::Close(Connection& conn, bool checkpointOnClose) {
    for (sqlite3_stmt** stmt : {&conn.select, &conn.upsert, &conn.upsertMax, &conn.add, &conn.spend, &conn.remove}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (conn.db == nullptr) return;
    // A file that failed its checks keeps its WAL untouched, so the backup holds what was really there.
    if (!checkpointOnClose) sqlite3_db_config(conn.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // close_v2 waits for statements a caller may still hold on Database().
    sqlite3_close_v2(conn.db);
    conn.db = nullptr;
}

void PreferenceStore::StartInMemory(Storage storage) {
    Close(conn_, false);
    storage_ = storage;
    Attempt opened = Open(kInMemory, kBusyTimeoutMs, conn_);
    if (opened.verdict == Verdict::Ready) return;
    Close(conn_, false);
    std::fprintf(stderr, "[prefs] even an in-memory store failed (%s); preferences fall back to their defaults\n",
                 opened.message.c_str());
}

void PreferenceStore::StartWaiting(const Attempt& why) {
    StartInMemory(Storage::Waiting);
    nextRetry_ = Clock::now() + kRetryInterval;
    if (!PathExists(path_)) {
        std::fprintf(stderr,
                     "[prefs] cannot create %s (%s); preferences are kept in memory and written to it once it can be "
                     "made\n",
                     path_.c_str(), why.message.c_str());
        return;
    }
    std::string unreadable, logUnread;
    sqlite3* source = OpenToRead(path_, &unreadable, &logUnread);
    if (!logUnread.empty()) {
        // The file alone may miss its newest writes: coins and counts go back to it only as the
        // amounts this session added, never as totals worked out from such a read.
        std::fprintf(stderr, "[prefs] the log beside %s could not be read (%s); the file alone is read, which may miss its newest writes\n",
                     path_.c_str(), logUnread.c_str());
    }
    if (source == nullptr) {
        std::fprintf(stderr,
                     "[prefs] %s takes no writes right now (%s) and cannot be read either (%s); it is left as it is, "
                     "and this session's preferences are kept in memory until it takes writes again\n",
                     path_.c_str(), why.message.c_str(), unreadable.c_str());
        return;
    }
    const int read = CopyPreferences(source, conn_.upsert);
    sqlite3_close_v2(source);
    std::fprintf(stderr,
                 "[prefs] %s takes no writes right now (%s); it is left as it is, its %d preferences are read from it, "
                 "and this session's changes are kept in memory until it takes writes again\n",
                 path_.c_str(), why.message.c_str(), read);
}

void PreferenceStore::WaitForTheFile(int code) {
    const std::string reason = conn_.db != nullptr ? sqlite3_errmsg(conn_.db) : sqlite3_errstr(code);
    Connection file = std::exchange(conn_, Connection{});
    StartInMemory(Storage::Waiting);
    CopyPreferences(file.db, conn_.upsert);
    Close(file, true);
    nextRetry_ = Clock::now() + kRetryInterval;
    std::fprintf(stderr,
                 "[prefs] %s takes no writes right now (%s, code %d); this session's changes are kept in memory and "
                 "written to it once it takes writes again\n",
                 path_.c_str(), reason.c_str(), code);
}

void PreferenceStore::RetryWhenDue() {
    if (Clock::now() < nextRetry_) return;
    TrySavingChanges(kRetryBusyTimeoutMs);
}

bool PreferenceStore::TrySavingChanges(int busyTimeoutMs) {
    nextRetry_ = Clock::now() + kRetryInterval;
    // A file that is still write-protected is not even opened: nothing about it may change.
    if (PathExists(path_) && !MayWrite(path_)) return false;
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);

    Connection file;
    if (Open(path_, busyTimeoutMs, file).verdict != Verdict::Ready) {
        Close(file, false);
        return false;
    }
    // All of the session's changes go in together, or none of them.
    bool saved = RunStatement(file.db, "BEGIN IMMEDIATE") == SQLITE_OK;
    for (auto it = changes_.begin(); saved && it != changes_.end(); ++it) saved = CopyChange(it->first, it->second, file);
    if (saved) saved = RunStatement(file.db, "COMMIT") == SQLITE_OK;
    if (!saved) {
        RunStatement(file.db, "ROLLBACK");
        Close(file, false);
        return false;
    }

    sqlite3_busy_timeout(file.db, kBusyTimeoutMs);
    std::fprintf(stderr, "[prefs] %s takes writes again; the changes kept in memory (%zu) are written to it\n",
                 path_.c_str(), changes_.size());
    Close(conn_, false);
    conn_ = std::exchange(file, Connection{});
    storage_ = Storage::File;
    changes_.clear();
    reportedErrors_.clear();
    return true;
}

bool PreferenceStore::CopyChange(const std::string& key, const Change& change, Connection& file) {
    WriteValue value;
    if (change.kind == WriteKind::Add) {
        // Only ever added to: the file keeps what another copy added meanwhile.
        value.number = static_cast<int>(std::clamp<long long>(change.added, INT_MIN, INT_MAX));
        value.fallback = change.fallback;
        return Execute(file, WriteKind::Add, key, value, nullptr) == SQLITE_DONE;
    }
    StatementUse use(conn_.select);
    if (BindText(conn_.select, 1, key) != SQLITE_OK) return false;
    const int rc = sqlite3_step(conn_.select);
    if (rc == SQLITE_DONE) return Execute(file, WriteKind::Delete, key, value, nullptr) == SQLITE_DONE;
    if (rc != SQLITE_ROW) return false;
    if (change.kind == WriteKind::SetMax && sqlite3_column_type(conn_.select, 0) == SQLITE_INTEGER) {
        // Only ever raised this session: the file keeps its own value when another copy raised it further.
        value.number = sqlite3_column_int(conn_.select, 0);
        return Execute(file, WriteKind::SetMax, key, value, nullptr) == SQLITE_DONE;
    }
    value.copied = sqlite3_column_value(conn_.select, 0);
    return Execute(file, WriteKind::Set, key, value, nullptr) == SQLITE_DONE;
}

void PreferenceStore::NoteChange(std::string_view key, WriteKind kind, const WriteValue& value) {
    Change next;
    next.kind = kind == WriteKind::Spend ? WriteKind::Add : kind;
    if (next.kind == WriteKind::Add) {
        next.added = kind == WriteKind::Spend ? -static_cast<long long>(value.number) : value.number;
        next.fallback = value.fallback;
    }
    auto it = changes_.find(key);
    if (it == changes_.end()) {
        changes_.emplace(std::string(key), next);
        return;
    }
    Change& noted = it->second;
    if (noted.kind == WriteKind::Add && next.kind == WriteKind::Add) {
        noted.added = std::clamp<long long>(noted.added + next.added, 2LL * INT_MIN, 2LL * INT_MAX);
    } else if (noted.kind != next.kind || noted.kind == WriteKind::Delete) {
        // Changed in more than one way: the key goes to the file with this session's value as it is.
        noted.kind = WriteKind::Set;
    }
}

int PreferenceStore::Execute(Connection& conn, WriteKind kind, std::string_view key, const WriteValue& value,
                             std::optional<int>* returned) {
    sqlite3_stmt* stmt = nullptr;
    switch (kind) {
        case WriteKind::Set: stmt = conn.upsert; break;
        case WriteKind::SetMax: stmt = conn.upsertMax; break;
        case WriteKind::Add: stmt = conn.add; break;
        case WriteKind::Spend: stmt = conn.spend; break;
        case WriteKind::Delete: stmt = conn.remove; break;
    }
    if (stmt == nullptr) return SQLITE_MISUSE;
    StatementUse use(stmt);
    int rc = BindText(stmt, 1, key);
    if (rc == SQLITE_OK && kind != WriteKind::Delete) {
        if (value.copied != nullptr) {
            rc = sqlite3_bind_value(stmt, 2, value.copied);
        } else if (value.isText) {
            rc = BindText(stmt, 2, value.text);
        } else {
            rc = sqlite3_bind_int(stmt, 2, value.number);
        }
    }
    if (rc == SQLITE_OK && (kind == WriteKind::Add || kind == WriteKind::Spend)) rc = sqlite3_bind_int(stmt, 3, value.fallback);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    // The value stored comes back as a row (RETURNING); the write is done once the statement is.
    if (rc == SQLITE_ROW) {
        if (returned != nullptr) *returned = sqlite3_column_int(stmt, 0);
        rc = sqlite3_step(stmt);
    }
    return rc;
}

int PreferenceStore::ExecuteSpend(Connection& conn, std::string_view key, const WriteValue& price, std::string_view itemKey,
                                  std::optional<int>* left) {
    if (conn.db == nullptr) return SQLITE_MISUSE;
    int rc = RunStatement(conn.db, "SAVEPOINT purchase");
    if (rc != SQLITE_OK) return rc;
    rc = Execute(conn, WriteKind::Spend, key, price, left);
    if (rc == SQLITE_DONE && left->has_value()) {
        WriteValue bought;
        bought.number = 1;
        rc = Execute(conn, WriteKind::Set, itemKey, bought, nullptr);
    }
    if (rc != SQLITE_DONE) {
        left->reset();
        RunStatement(conn.db, "ROLLBACK TO purchase");
    }
    const int released = RunStatement(conn.db, "RELEASE purchase");
    return rc == SQLITE_DONE && released != SQLITE_OK ? released : rc;
}

int PreferenceStore::Write(const char* operation, std::string_view key, const std::function<int(Connection&)>& write,
                           const std::function<void()>& noteChanges) {
    ++writeCount_;
    if (storage_ == Storage::Waiting) RetryWhenDue();
    int rc = write(conn_);
    if (rc != SQLITE_DONE && storage_ == Storage::File && FileTakesNoWrites(rc)) {
        WaitForTheFile(rc);
        rc = write(conn_);
    }
    if (rc != SQLITE_DONE) {
        ReportError(operation, key, rc);
        return rc;
    }
    if (storage_ == Storage::Waiting) noteChanges();
    return rc;
}

void PreferenceStore::TakeBackIfNew(const std::string& justMovedAside) {
    std::string isNew;
    if (RunStatement(conn_.db, kIsNewSql, &isNew) != SQLITE_OK || isNew != "1") return;
    std::string unread;  // earlier saves that could not be taken back, for the log
    for (const std::string& backup : BackupsNewestFirst(path_)) {
        std::string why;
        sqlite3* source = OpenToRead(backup, &why);
        if (source == nullptr) {
            // The one just moved aside was reported a moment ago.
            if (backup != justMovedAside) unread += (unread.empty() ? "" : ", ") + backup + " (" + why + ")";
            continue;
        }
        // The whole file comes back, the services' records with it; when that cannot be done (pages of
        // another size), the preferences are copied in.
        sqlite3_backup* copy = sqlite3_backup_init(conn_.db, "main", source, "main");
        const bool whole = copy != nullptr && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
        if (copy != nullptr) sqlite3_backup_finish(copy);
        if (!whole) CopyPreferences(source, conn_.upsert);
        sqlite3_close_v2(source);
        std::string count = "?";
        RunStatement(conn_.db, "SELECT count(*) FROM prefs", &count);
        std::fprintf(stderr, "[prefs] took back the save kept at %s (%s preferences%s); that file stays where it is\n",
                     backup.c_str(), count.c_str(), whole ? " and the rest of the file" : "");
        return;
    }
    if (!unread.empty()) {
        std::fprintf(stderr, "[prefs] earlier saves are kept at %s; none of them could be taken back\n", unread.c_str());
    }
}

bool PreferenceStore::MoveAside(const std::string& backup) {
    std::error_code ec;
    if (PathExists(path_)) {
        fs::rename(path_, backup, ec);
        if (ec) return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path_ + suffix;
        if (!PathExists(companion)) continue;
        fs::rename(companion, backup + suffix, ec);
        // A stray WAL left beside a fresh database would be replayed into it, so this counts as failure too.
        if (ec) return false;
    }
    return true;
}

void PreferenceStore::ReportError(const char* operation, std::string_view key, int code) const {
    if (!reportedErrors_.insert(code).second) return;
    const char* detail = conn_.db != nullptr ? sqlite3_errmsg(conn_.db) : sqlite3_errstr(code);
    std::fprintf(stderr, "[prefs] %s(\"%.*s\") failed: %s (code %d); further failures of this kind are not reported\n",
                 operation, static_cast<int>(key.size()), key.data() != nullptr ? key.data() : "", detail, code);
}

void PreferenceStore::ReportUnreadable(std::string_view key) const {
    if (!reportedKeys_.emplace(key).second) return;
    std::string message = "Stored value under \"";
    message.append(key).append("\" is not a whole number in the int range; the default is used and the value kept");
    if (Runtime::Exists())
        Runtime::Get().LogWarning(message);
    else
        std::fprintf(stderr, "[prefs] %s\n", message.c_str());
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    if (conn_.select == nullptr) return defaultValue;
    StatementUse use(conn_.select);
    int rc = BindText(conn_.select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(conn_.select);
    if (rc == SQLITE_ROW) {
        if (std::optional<int> value = StoredInt(sqlite3_column_value(conn_.select, 0))) return *value;
        ReportUnreadable(key);
        return defaultValue;
    }
    if (rc != SQLITE_DONE) ReportError("GetInt", key, rc);
    return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (conn_.select == nullptr) return std::string(defaultValue);
    StatementUse use(conn_.select);
    int rc = BindText(conn_.select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(conn_.select);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(conn_.select, 0) != SQLITE_TEXT) return std::string(defaultValue);
        const unsigned char* text = sqlite3_column_text(conn_.select, 0);
        if (text == nullptr) return std::string(defaultValue);  // out of memory while converting
        return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(conn_.select, 0)));
    }
    if (rc != SQLITE_DONE) ReportError("GetString", key, rc);
    return std::string(defaultValue);
}

int PreferenceStore::WriteOne(const char* operation, WriteKind kind, std::string_view key, const WriteValue& value,
                              std::optional<int>* returned) {
    return Write(
        operation, key, [&](Connection& conn) { return Execute(conn, kind, key, value, returned); },
        [&] { NoteChange(key, kind, value); });
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    WriteValue number;
    number.number = value;
    WriteOne("SetInt", WriteKind::Set, key, number, nullptr);
}

int PreferenceStore::SetIntMax(std::string_view key, int value) {
    WriteValue number;
    number.number = value;
    std::optional<int> stored;
    // Even when nothing could be written, the caller has reached value.
    if (WriteOne("SetIntMax", WriteKind::SetMax, key, number, &stored) != SQLITE_DONE || !stored)
        return std::max(value, GetInt(key, value));
    return *stored;
}

int PreferenceStore::AddToInt(std::string_view key, int delta, int defaultValue) {
    WriteValue amount;
    amount.number = delta;
    amount.fallback = defaultValue;
    std::optional<int> stored;
    // Read first only so that a stored value that cannot be read is logged before it is replaced.
    GetInt(key, defaultValue);
    if (WriteOne("AddToInt", WriteKind::Add, key, amount, &stored) != SQLITE_DONE || !stored) {
        // Nothing could be written, not even in memory: what the caller would have had.
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(GetInt(key, defaultValue)) + delta, INT_MIN, INT_MAX));
    }
    return *stored;
}

std::optional<int> PreferenceStore::SpendForItem(std::string_view key, int price, int defaultValue, std::string_view itemKey) {
    WriteValue amount;
    amount.number = price;
    amount.fallback = defaultValue;
    std::optional<int> left;
    const int rc = Write(
        "SpendForItem", key, [&](Connection& conn) { return ExecuteSpend(conn, key, amount, itemKey, &left); },
        [&] {
            if (!left) return;
            NoteChange(key, WriteKind::Spend, amount);
            NoteChange(itemKey, WriteKind::Set, WriteValue{});
        });
    if (rc != SQLITE_DONE) return std::nullopt;
    return left;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    WriteValue text;
    text.text = value;
    text.isText = true;
    WriteOne("SetString", WriteKind::Set, key, text, nullptr);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (conn_.select == nullptr) return false;
    StatementUse use(conn_.select);
    int rc = BindText(conn_.select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(conn_.select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportError("HasKey", key, rc);
    return rc == SQLITE_ROW;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    WriteOne("DeleteKey", WriteKind::Delete, key, WriteValue{}, nullptr);
}

void PreferenceStore::Flush() {
    if (storage_ == Storage::Waiting) TrySavingChanges(kBusyTimeoutMs);
    if (storage_ != Storage::File || conn_.db == nullptr) return;
    // FULL waits for readers, copies the WAL into the database and syncs both files.
    int rc = sqlite3_wal_checkpoint_v2(conn_.db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) ReportError("Flush", "", rc);
}

const std::string& PreferenceStore::Path() const { return path_; }

bool PreferenceStore::IsPersistent() const { return storage_ == Storage::File; }

PreferenceStore::Storage PreferenceStore::CurrentStorage() const { return storage_; }

bool PreferenceStore::HasUnsavedChanges() const { return storage_ == Storage::Waiting && !changes_.empty(); }

sqlite3* PreferenceStore::Database() const { return conn_.db; }

}  // namespace engine
