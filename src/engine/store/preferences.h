#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace engine {

// Integers and strings by key, stored in "<dataDir>/preferences.db".
// Every write is committed at once (WAL journal); Flush() makes it durable on disk.
// Used from the main thread only; the statements are cached and not shared across threads.
//
// The file is only ever moved aside when SQLite says it is damaged (not a database, malformed).
// When the medium is at fault instead (a full disk, an I/O error, a read-only file, a lock held
// by another copy of the game) the file is kept as it is: what could be read from it is held in
// memory together with this session's changes, which are written to the file once it takes
// writes again (tried on a write at most every couple of seconds, on Flush and on closing).
// A file of another program is never changed; the store then lives in memory only.
class PreferenceStore {
public:
    enum class Storage {
        File,     // reads and writes go straight to the file
        Waiting,  // the file takes no writes right now; changes wait in memory to be written to it
        Memory,   // nothing is saved: no data directory, or the file is not the game's to change
    };

    // Never throws; creates dataDir if missing. An empty dataDir keeps everything in memory.
    explicit PreferenceStore(const std::string& dataDir);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A stored value that reads as a whole number in the int range (an int, a real such as 0.0, a
    // text such as "50") is that number. Anything else is logged once and reads as the default;
    // the stored value is left as it is until the game writes the key again.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    // For values that only grow (the best score, unlocked levels, achievement progress): stores the
    // larger of value and the int already stored (as GetInt reads it), decided by the database in
    // one statement, so a larger value another copy of the game wrote meanwhile is never lowered.
    // Returns the value stored now, always as an int; a stored value GetInt cannot read is replaced.
    int SetIntMax(std::string_view key, int value);
    // For counts and balances that two copies of the game may change at once (coins, games played):
    // adds delta to the int stored (defaultValue when there is none, or one GetInt cannot read)
    // inside one statement, so what another copy added meanwhile is kept. The sum stops at the ends
    // of the int range. Returns the value stored now, another copy's changes included.
    int AddToInt(std::string_view key, int delta, int defaultValue = 0);
    // A purchase: takes price off the int stored under key (defaultValue when there is none) and
    // stores 1 under itemKey, both in one transaction, but only when the stored value is at least
    // price; then returns the value left. Refused, nothing changes and the result is empty.
    std::optional<int> SpendForItem(std::string_view key, int price, int defaultValue, std::string_view itemKey);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Makes every committed write durable (wal checkpoint / fsync); while waiting for the file,
    // first tries to write the changes held in memory to it.
    void Flush();

    // Counts this store's writes (any key), so that a value read every frame can be read again
    // only after something was written; another copy of the game's writes are not counted.
    uint64_t WriteCount() const { return writeCount_; }

    const std::string& Path() const;    // the database file (the intended one, even when running in memory)
    bool IsPersistent() const;          // true while the values go straight to the file (Storage::File)
    Storage CurrentStorage() const;
    bool HasUnsavedChanges() const;     // changes held in memory that the file has not got yet
    sqlite3* Database() const;          // the connection the values are read from: the file's, or the in-memory one

private:
    struct Connection {
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* upsertMax = nullptr;
        sqlite3_stmt* add = nullptr;
        sqlite3_stmt* spend = nullptr;
        sqlite3_stmt* remove = nullptr;
    };
    enum class Verdict { Ready, Damaged, Foreign, Unavailable };
    struct Attempt {
        Verdict verdict = Verdict::Ready;
        int code = 0;                   // SQLite result code, 0 when the database is ready
        std::string message;
    };
    enum class WriteKind { Set, SetMax, Add, Spend, Delete };
    // What a write stores: an int, a text, or a value read from another connection. Add and Spend
    // take number as the amount and fallback as the value of a key not stored yet.
    struct WriteValue {
        int number = 0;
        int fallback = 0;
        std::string_view text;
        bool isText = false;
        sqlite3_value* copied = nullptr;
    };

    // Opens location (a file, or ":memory:") for the store, and on disk only when the file is the game's
    // (or new), passes its quick check and writes nothing before those checks.
    static Attempt Open(const std::string& location, int busyTimeoutMs, Connection& conn);
    static void Close(Connection& conn, bool checkpointOnClose);
    // A write's SQLite result; returned gets the stored value of a write that reports it (SetMax,
    // Add, and a Spend that was not refused).
    static int Execute(Connection& conn, WriteKind kind, std::string_view key, const WriteValue& value,
                       std::optional<int>* returned);
    static int ExecuteSpend(Connection& conn, std::string_view key, const WriteValue& price, std::string_view itemKey,
                            std::optional<int>* left);

    void StartInMemory(Storage storage);
    void StartWaiting(const Attempt& why);
    void WaitForTheFile(int code);
    bool TrySavingChanges(int busyTimeoutMs);
    struct Change;
    bool CopyChange(const std::string& key, const Change& change, Connection& file);
    void RetryWhenDue();
    void NoteChange(std::string_view key, WriteKind kind, const WriteValue& value);
    // Runs write on the file, or on the memory copy while waiting for it (noting the change then).
    int Write(const char* operation, std::string_view key, const std::function<int(Connection&)>& write,
              const std::function<void()>& noteChanges);
    int WriteOne(const char* operation, WriteKind kind, std::string_view key, const WriteValue& value, std::optional<int>* returned);
    void TakeBackIfNew(const std::string& justMovedAside);
    bool MoveAside(const std::string& backup);
    void ReportError(const char* operation, std::string_view key, int code) const;
    void ReportUnreadable(std::string_view key) const;

    std::string path_;
    uint64_t writeCount_ = 0;
    Storage storage_ = Storage::Memory;
    Connection conn_;
    // A key changed while waiting for the file, and how it goes to the file: only ever raised
    // (SetIntMax) keeps a larger value another copy stored meanwhile, only ever added to goes as
    // the sum of this session's amounts, so the file keeps what another copy added; anything else
    // goes with this session's value as it is.
    struct Change {
        WriteKind kind = WriteKind::Set;
        long long added = 0;  // the sum of the amounts, for Add
        int fallback = 0;     // the value of a key the file does not hold yet, for Add
    };
    std::map<std::string, Change, std::less<>> changes_;
    std::chrono::steady_clock::time_point nextRetry_{};
    // Error codes already reported, so a failing write every frame logs only once.
    mutable std::set<int> reportedErrors_;
    // Keys whose stored value GetInt could not read, each logged once.
    mutable std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace engine
