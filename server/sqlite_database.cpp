/*
 * Runs SQL on one SQLite connection, which the constructor opens and sets up and the destructor
 * closes. Query prepares, binds, steps and finalizes a statement in one call and returns copies,
 * so its rows outlive the statement. Transaction wraps the Query calls its work makes on the same
 * object. The connection is opened without SQLite's own mutex, so callers must use it from one
 * thread at a time.
 */
#include "sqlite_database.h"

#include <sqlite3.h>

#include "store.h"

namespace server {

namespace {

class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            // A failed open still gives a handle, except when memory ran out. It holds the
            // message, which is copied before the close, and has to be closed here because the
            // destructor does not run when the constructor throws.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, 10'000);  // another process writing the same file
        Query("PRAGMA journal_mode = WAL", {});
        Query("PRAGMA synchronous = FULL", {});
        // SQLite keeps this setting per connection, not in the file, so it is set at every open.
        Query("PRAGMA foreign_keys = ON", {});
    }
    ~SqliteDatabase() override { sqlite3_close(db_); }

    Dialect Kind() const override { return Dialect::Sqlite; }

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* stmt = nullptr;
        // Only the first statement of the text is prepared, so a caller passes one statement a
        // call.
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) Fail("prepare");
        // Fail throws from the binding and the stepping below; the destructor frees the statement
        // on those paths too.
        struct Finalize {
            sqlite3_stmt* s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{stmt};
        // SQLite numbers parameters from 1.
        for (std::size_t i = 0; i < params.size(); ++i) Bind(stmt, static_cast<int>(i + 1), params[i]);
        std::vector<SqlRow> rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) Fail("step");
            SqlRow row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) row.push_back(Column(stmt, c));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void Transaction(const std::function<void()>& work) override {
        // Takes the write lock before work reads anything, so what it reads cannot be changed by
        // another writer before it writes. It stands outside the try because a failed BEGIN leaves
        // nothing to roll back. Transactions do not nest: SQLite refuses a second BEGIN.
        Query("BEGIN IMMEDIATE", {});
        try {
            work();
            Query("COMMIT", {});
        } catch (...) {
            // Not through Query, which would throw: SQLite may have rolled back by itself already,
            // and that error must not replace the one passed on.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // The file's write lock is the schema's lock: each migration step runs in BEGIN IMMEDIATE.
    void LockSchema(const std::function<void()>& work) override { work(); }

private:
    [[noreturn]] void Fail(const char* what) { throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_)); }

    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the value need not outlive this call.
    void Bind(sqlite3_stmt* stmt, int index, const SqlValue& v) {
        int rc = SQLITE_OK;
        if (auto* i = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(stmt, index, *i);
        else if (auto* s = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else if (auto* b = std::get_if<Blob>(&v))
            rc = sqlite3_bind_blob(stmt, index, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
        else rc = sqlite3_bind_null(stmt, index);
        if (rc != SQLITE_OK) Fail("bind");
    }

    static SqlValue Column(sqlite3_stmt* stmt, int c) {
        switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(stmt, c)};
            case SQLITE_TEXT:
                // The length comes from SQLite, so text with a zero byte inside stays whole.
                return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
            case SQLITE_BLOB: {
                // An empty blob comes as a null pointer with length 0, which makes an empty range.
                const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, c));
                return Blob(p, p + sqlite3_column_bytes(stmt, c));
            }
            default: return std::monostate{};
        }
    }

    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& path) { return std::make_unique<SqliteDatabase>(path); }

}  // namespace server
