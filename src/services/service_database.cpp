#include "services/service_database.h"

#include <sqlite3.h>

#include <cstdio>

#include "engine/store/commit_watch.h"
#include "engine/store/save_file.h"

namespace services {
namespace {

constexpr int kBusyTimeoutMs = 1000;  // the preference store writes to the same file

constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS services_leaderboard_scores ("
    " id INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL, score INTEGER NOT NULL, reported_at INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS services_leaderboard_scores_order"
    " ON services_leaderboard_scores (leaderboard, score DESC, reported_at, id)",
    "CREATE TABLE IF NOT EXISTS services_achievements ("
    " id TEXT PRIMARY KEY NOT NULL, unlocked_at INTEGER NOT NULL) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS services_rating_prompts ("
    " id INTEGER PRIMARY KEY, shown_at INTEGER NOT NULL, outcome TEXT)",
};

// One prepared statement, finalised when it goes out of scope. Values are always bound as
// parameters, never pasted into the SQL.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db) rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text) {
        if (Ok()) rc_ = sqlite3_bind_text64(stmt_, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        if (Ok()) rc_ = sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // SQLITE_ROW while rows come, SQLITE_DONE at the end, an error code otherwise.
    int Step() {
        if (!Ok()) return rc_ == SQLITE_OK ? SQLITE_MISUSE : rc_;
        rc_ = sqlite3_step(stmt_);
        return rc_;
    }
    bool Run() { return Step() == SQLITE_DONE; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    bool Ok() const { return stmt_ != nullptr && (rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE); }
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_MISUSE;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

ServiceDatabase::ServiceDatabase(const std::string& path) {
    if (path != kInMemory && OpenAt(path)) {
        persistent_ = true;
        return;
    }
    if (path != kInMemory)
        std::fprintf(stderr, "[services] cannot use %s; leaderboards, achievements and rating prompts are kept in memory\n",
                     path.c_str());
    if (!OpenAt(kInMemory)) std::fprintf(stderr, "[services] even an in-memory database failed; nothing is recorded\n");
}

ServiceDatabase::~ServiceDatabase() { sqlite3_close_v2(db_); }

bool ServiceDatabase::OpenAt(const std::string& path) {
    const bool onDisk = path != kInMemory;
    // Looked at read-only first: another program's database gets no tables of ours, no switch to
    // WAL, and not even the -wal and -shm a connection opened for writing would leave beside it.
    if (onDisk) {
        const engine::SaveFileSchema peek = engine::PeekSaveFileSchema(path);
        if (peek.code == SQLITE_OK && peek.owner == engine::SaveFileOwner::Foreign) {
            std::fprintf(stderr, "[services] %s is another program's database (it holds %s); the services' tables are not added to it\n",
                         path.c_str(), peek.otherTables.c_str());
            return false;
        }
    }
    bool ok = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    const char* refusal = nullptr;  // why a file that opened is still not used, for the log
    if (ok) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // A write-protected file opens read-only; every record would fail, and nothing about it may change.
        if (sqlite3_db_readonly(db_, "main") != 0) refusal = "the file is read-only";
    }
    if (ok && !refusal && onDisk) {
        // Asked again now that the file is surely read, still before a byte is written.
        const engine::SaveFileSchema schema = engine::ReadSaveFileSchema(db_);
        if (schema.code != SQLITE_OK) {
            ok = false;
        } else if (schema.owner == engine::SaveFileOwner::Foreign) {
            std::fprintf(stderr, "[services] %s is another program's database (it holds %s); the services' tables are not added to it\n",
                         path.c_str(), schema.otherTables.c_str());
            refusal = "another program's database";
        }
    }
    if (ok && !refusal && onDisk) {
        // WAL lets the preference store and this connection write the same file one after the other
        // without either blocking the other's readers; NORMAL loses nothing a commit returned on a crash.
        ok = Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=NORMAL");
        engine::WatchCommits(db_);
    }
    if (!refusal) {
        for (const char* sql : kSchema) ok = ok && Exec(db_, sql);
    }
    if (!ok || refusal) {
        if (db_) std::fprintf(stderr, "[services] opening %s failed: %s\n", path.c_str(), refusal ? refusal : sqlite3_errmsg(db_));
        // A file that is not used is closed as it was found: a log beside it is not folded into it.
        if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

void ServiceDatabase::Report(const char* operation) const {
    std::fprintf(stderr, "[services] %s failed: %s\n", operation, db_ ? sqlite3_errmsg(db_) : "no database");
}

bool ServiceDatabase::AddScore(std::string_view leaderboard, std::int64_t value, std::int64_t reportedAt) {
    if (!db_) return false;
    if (!Exec(db_, "BEGIN IMMEDIATE")) {
        Report("AddScore");
        return false;
    }
    bool ok = Statement(db_, "INSERT INTO services_leaderboard_scores (leaderboard, score, reported_at) VALUES (?1, ?2, ?3)")
                  .Bind(1, leaderboard).Bind(2, value).Bind(3, reportedAt).Run();
    ok = ok && Statement(db_,
                         "DELETE FROM services_leaderboard_scores WHERE leaderboard = ?1 AND id NOT IN ("
                         " SELECT id FROM services_leaderboard_scores WHERE leaderboard = ?1"
                         " ORDER BY score DESC, reported_at, id LIMIT ?2)")
                   .Bind(1, leaderboard).Bind(2, static_cast<std::int64_t>(kKeptScoresPerLeaderboard)).Run();
    if (ok && Exec(db_, "COMMIT")) return true;
    Report("AddScore");
    Exec(db_, "ROLLBACK");
    return false;
}

std::optional<LeaderboardScore> ServiceDatabase::BestScore(std::string_view leaderboard) const {
    std::vector<LeaderboardScore> best = TopScores(leaderboard, 1);
    if (best.empty()) return std::nullopt;
    return best.front();
}

std::vector<LeaderboardScore> ServiceDatabase::TopScores(std::string_view leaderboard, int limit) const {
    std::vector<LeaderboardScore> scores;
    Statement query(db_,
                    "SELECT score, reported_at FROM services_leaderboard_scores WHERE leaderboard = ?1"
                    " ORDER BY score DESC, reported_at, id LIMIT ?2");
    query.Bind(1, leaderboard).Bind(2, static_cast<std::int64_t>(limit));
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW)
        scores.push_back({std::string(leaderboard), query.Int(0), query.Int(1), static_cast<int>(scores.size()) + 1});
    if (rc != SQLITE_DONE && db_) Report("TopScores");
    return scores;
}

bool ServiceDatabase::UnlockAchievement(std::string_view id, std::int64_t unlockedAt) {
    // An achievement already unlocked keeps the date it was first earned.
    bool ok = Statement(db_, "INSERT INTO services_achievements (id, unlocked_at) VALUES (?1, ?2) ON CONFLICT (id) DO NOTHING")
                  .Bind(1, id).Bind(2, unlockedAt).Run();
    if (!ok && db_) Report("UnlockAchievement");
    return ok;
}

std::optional<std::int64_t> ServiceDatabase::AchievementUnlockedAt(std::string_view id) const {
    Statement query(db_, "SELECT unlocked_at FROM services_achievements WHERE id = ?1");
    query.Bind(1, id);
    if (query.Step() == SQLITE_ROW) return query.Int(0);
    return std::nullopt;
}

std::vector<StoredAchievement> ServiceDatabase::UnlockedAchievements() const {
    std::vector<StoredAchievement> unlocked;
    Statement query(db_, "SELECT id, unlocked_at FROM services_achievements ORDER BY unlocked_at, id");
    while (query.Step() == SQLITE_ROW) unlocked.push_back({query.Text(0), query.Int(1)});
    return unlocked;
}

std::int64_t ServiceDatabase::RecordRatingPrompt(std::int64_t shownAt) {
    if (!Statement(db_, "INSERT INTO services_rating_prompts (shown_at) VALUES (?1)").Bind(1, shownAt).Run()) {
        if (db_) Report("RecordRatingPrompt");
        return 0;
    }
    return sqlite3_last_insert_rowid(db_);
}

void ServiceDatabase::SetRatingPromptOutcome(std::int64_t promptId, std::string_view outcome) {
    if (!Statement(db_, "UPDATE services_rating_prompts SET outcome = ?2 WHERE id = ?1").Bind(1, promptId).Bind(2, outcome).Run() &&
        db_)
        Report("SetRatingPromptOutcome");
}

int ServiceDatabase::RatingPromptsSince(std::int64_t since) const {
    Statement query(db_, "SELECT COUNT(*) FROM services_rating_prompts WHERE shown_at >= ?1");
    query.Bind(1, since);
    return query.Step() == SQLITE_ROW ? static_cast<int>(query.Int(0)) : 0;
}

bool ServiceDatabase::HasRatingOutcome(std::string_view outcome) const {
    Statement query(db_, "SELECT 1 FROM services_rating_prompts WHERE outcome = ?1 LIMIT 1");
    query.Bind(1, outcome);
    return query.Step() == SQLITE_ROW;
}

}  // namespace services
