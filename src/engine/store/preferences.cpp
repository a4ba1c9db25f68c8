#include "engine/store/preferences.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr const char* kFileName = "preferences.db";
constexpr const char* kInMemory = ":memory:";
// Files SQLite keeps beside a database; they belong to it, so they travel with it when it is moved aside.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
// Long enough to ride out a second copy of the game touching the file, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 1000;

// The value column has no declared type on purpose: SQLite then keeps exactly the type we bound,
// which is how a string stored under a key asked for as an int is told apart from a real int.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";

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

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL, so an empty default-constructed view still stores "".
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Errors that say nothing about the file itself; moving a healthy file aside for these would hide the player's settings.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return true;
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
    const std::string stem = path + ".corrupt-" + Timestamp();
    for (int counter = 1;; ++counter) {
        std::string candidate = counter == 1 ? stem : stem + "-" + std::to_string(counter);
        bool taken = PathExists(candidate);
        for (const char* suffix : kCompanionSuffixes) taken = taken || PathExists(candidate + suffix);
        if (!taken) return candidate;
    }
}

}  // namespace

PreferenceStore::PreferenceStore(const std::string& dataDir) {
    if (dataDir.empty()) {
        // No data directory (tests, benchmarks): nothing is written anywhere.
        path_ = kInMemory;
        OpenInMemory();
        return;
    }
    std::error_code ec;
    fs::path dir(dataDir);
    // A failure here shows up as a failure to open the file just below, which is handled there.
    fs::create_directories(dir, ec);
    path_ = (dir / kFileName).string();

    OpenResult opened = OpenAndPrepare(path_);
    if (opened.code == SQLITE_OK) {
        persistent_ = true;
        return;
    }
    CloseDatabase(false);

    if (IsTransient(opened.code)) {
        std::fprintf(stderr,
                     "[prefs] cannot use %s right now (%s); the file is left untouched and this session's "
                     "preferences are kept in memory only\n",
                     path_.c_str(), opened.message.c_str());
        OpenInMemory();
        return;
    }

    bool anythingThere = PathExists(path_);
    for (const char* suffix : kCompanionSuffixes) anythingThere = anythingThere || PathExists(path_ + suffix);
    if (anythingThere) {
        const std::string backup = FreeBackupName(path_);
        if (!MoveAside(backup)) {
            std::fprintf(stderr,
                         "[prefs] %s is unusable (%s) and could not be moved aside; it is left as it is and "
                         "preferences are kept in memory only\n",
                         path_.c_str(), opened.message.c_str());
            OpenInMemory();
            return;
        }
        std::fprintf(stderr, "[prefs] %s is unusable (%s); moved it to %s and starting with empty preferences\n",
                     path_.c_str(), opened.message.c_str(), backup.c_str());
        opened = OpenAndPrepare(path_);
        if (opened.code == SQLITE_OK) {
            persistent_ = true;
            return;
        }
        CloseDatabase(false);
    }

    std::fprintf(stderr, "[prefs] cannot create %s (%s); preferences are kept in memory and will not be saved\n",
                 path_.c_str(), opened.message.c_str());
    OpenInMemory();
}

PreferenceStore::~PreferenceStore() { CloseDatabase(true); }

PreferenceStore::OpenResult PreferenceStore::OpenAndPrepare(const std::string& location) {
    const bool onDisk = location != kInMemory;
    auto failure = [this](int code, const std::string& what) {
        std::string detail = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return OpenResult{code == SQLITE_OK ? SQLITE_ERROR : code, what + ": " + detail};
    };

    int rc = sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite quietly opens a write-protected file read-only; every later save would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) return OpenResult{SQLITE_READONLY, "the file is read-only"};

    std::string verdict;
    // Checked before anything is written, so a damaged file is moved aside exactly as it was found.
    if ((rc = RunStatement(db_, "PRAGMA quick_check(1)", &verdict)) != SQLITE_OK) return failure(rc, "quick_check");
    if (verdict != "ok") return OpenResult{SQLITE_CORRUPT, "quick_check: " + verdict};

    // The schema goes before the switch to WAL: a file with a clashing table fails here without a single byte changed.
    if ((rc = RunStatement(db_, kCreateTable)) != SQLITE_OK) return failure(rc, "schema");
    const struct {
        const char* sql;
        sqlite3_stmt** stmt;
    } statements[] = {{kSelectSql, &selectValue_}, {kUpsertSql, &upsertValue_}, {kDeleteSql, &deleteValue_}};
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) return failure(rc, "schema");
    }

    if (onDisk) {
        std::string mode;
        if ((rc = RunStatement(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failure(rc, "journal_mode");
        if (mode != "wal") {
            std::fprintf(stderr, "[prefs] %s stays in journal mode '%s' (WAL unavailable); writes still commit at once\n",
                         location.c_str(), mode.c_str());
        }
        // With WAL, NORMAL loses nothing a returned write committed when the game is killed; only power loss could.
        if ((rc = RunStatement(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failure(rc, "synchronous");
    }

    return OpenResult{};
}

void PreferenceStore::OpenInMemory() {
    persistent_ = false;
    OpenResult opened = OpenAndPrepare(kInMemory);
    if (opened.code == SQLITE_OK) return;
    CloseDatabase(false);
    std::fprintf(stderr, "[prefs] even an in-memory store failed (%s); preferences fall back to their defaults\n",
                 opened.message.c_str());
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

void PreferenceStore::CloseDatabase(bool checkpointOnClose) {
    for (sqlite3_stmt** stmt : {&selectValue_, &upsertValue_, &deleteValue_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_ == nullptr) return;
    // A file that failed its checks keeps its WAL untouched, so the backup holds what was really there.
    if (!checkpointOnClose) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // close_v2 waits for statements the leaderboard service may still hold on the shared connection.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::ReportError(const char* operation, std::string_view key, int code) const {
    if (!reportedErrors_.insert(code).second) return;
    const char* detail = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    std::fprintf(stderr, "[prefs] %s(\"%.*s\") failed: %s (code %d); further failures of this kind are not reported\n",
                 operation, static_cast<int>(key.size()), key.data() != nullptr ? key.data() : "", detail, code);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    if (selectValue_ == nullptr) return defaultValue;
    StatementUse use(selectValue_);
    int rc = BindText(selectValue_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(selectValue_);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(selectValue_, 0) != SQLITE_INTEGER) return defaultValue;
        sqlite3_int64 value = sqlite3_column_int64(selectValue_, 0);
        // Something that does not fit an int was not written by SetInt; treat it as the wrong kind.
        if (value < INT_MIN || value > INT_MAX) return defaultValue;
        return static_cast<int>(value);
    }
    if (rc != SQLITE_DONE) ReportError("GetInt", key, rc);
    return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (selectValue_ == nullptr) return std::string(defaultValue);
    StatementUse use(selectValue_);
    int rc = BindText(selectValue_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(selectValue_);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(selectValue_, 0) != SQLITE_TEXT) return std::string(defaultValue);
        const unsigned char* text = sqlite3_column_text(selectValue_, 0);
        if (text == nullptr) return std::string(defaultValue);  // out of memory while converting
        return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(selectValue_, 0)));
    }
    if (rc != SQLITE_DONE) ReportError("GetString", key, rc);
    return std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (upsertValue_ == nullptr) return;
    StatementUse use(upsertValue_);
    int rc = BindText(upsertValue_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsertValue_, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsertValue_);
    if (rc != SQLITE_DONE) ReportError("SetInt", key, rc);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (upsertValue_ == nullptr) return;
    StatementUse use(upsertValue_);
    int rc = BindText(upsertValue_, 1, key);
    if (rc == SQLITE_OK) rc = BindText(upsertValue_, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsertValue_);
    if (rc != SQLITE_DONE) ReportError("SetString", key, rc);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (selectValue_ == nullptr) return false;
    StatementUse use(selectValue_);
    int rc = BindText(selectValue_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(selectValue_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportError("HasKey", key, rc);
    return rc == SQLITE_ROW;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (deleteValue_ == nullptr) return;
    StatementUse use(deleteValue_);
    int rc = BindText(deleteValue_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(deleteValue_);
    if (rc != SQLITE_DONE) ReportError("DeleteKey", key, rc);
}

void PreferenceStore::Flush() {
    if (db_ == nullptr || !persistent_) return;
    // FULL waits for readers, copies the WAL into the database and syncs both files.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) ReportError("Flush", "", rc);
}

const std::string& PreferenceStore::Path() const { return path_; }

bool PreferenceStore::IsPersistent() const { return persistent_; }

sqlite3* PreferenceStore::Database() const { return db_; }

}  // namespace engine
