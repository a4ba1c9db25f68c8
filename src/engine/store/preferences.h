#pragma once
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integers and strings by key, stored in "<dataDir>/preferences.db".
// Every write is committed at once (WAL journal); Flush() makes it durable on disk.
// Used from the main thread only; the statements are cached and not shared across threads.
class PreferenceStore {
public:
    // Never throws; creates dataDir if missing. An empty dataDir keeps everything in memory.
    explicit PreferenceStore(const std::string& dataDir);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void Flush();                       // make every committed write durable (wal checkpoint / fsync)

    const std::string& Path() const;    // the database file (the intended one, even when running in memory)
    bool IsPersistent() const;          // false when even the fallback failed and we run in memory
    sqlite3* Database() const;          // shared with the local leaderboard service (its own tables)

private:
    struct OpenResult {
        int code = 0;                   // SQLite result code, 0 when the database is ready
        std::string message;
    };

    OpenResult OpenAndPrepare(const std::string& location);
    void OpenInMemory();
    bool MoveAside(const std::string& backup);
    void CloseDatabase(bool checkpointOnClose);
    void ReportError(const char* operation, std::string_view key, int code) const;

    std::string path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectValue_ = nullptr;
    sqlite3_stmt* upsertValue_ = nullptr;
    sqlite3_stmt* deleteValue_ = nullptr;
    // Error codes already reported, so a failing write every frame logs only once.
    mutable std::set<int> reportedErrors_;
};

}  // namespace engine
