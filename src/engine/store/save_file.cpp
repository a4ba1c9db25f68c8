#include "engine/store/save_file.h"

#include <sqlite3.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kPrefsTable = "prefs";
constexpr std::string_view kServicesPrefix = "services_";

// The view points into memory owned by the statement, so it is valid only until the next step or
// finalize; copy it to keep it longer.
std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

// The store's table is (key TEXT PRIMARY KEY, value); one of another shape was made by someone else,
// and the store's statements could not work on it anyway.
int PrefsHasTheStoreShape(sqlite3* db, bool* shaped) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int columns = 0;
    bool keyFirst = false, valueSecond = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string_view name = ColumnText(stmt, 0);
        const int pk = sqlite3_column_int(stmt, 1);
        // pk is the column's 1-based place in the primary key and 0 outside it, so a key made of
        // both columns fails on the second one.
        if (columns == 0) keyFirst = name == "key" && pk == 1;
        if (columns == 1) valueSecond = name == "value" && pk == 0;
        ++columns;
    }
    sqlite3_finalize(stmt);
    *shaped = columns == 2 && keyFirst && valueSecond;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// An SQLite URI for a path, every byte outside the plain ones escaped.
std::string FileUri(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    const std::string text = ec ? path : absolute.generic_string();
    std::string uri = "file://";
    if (text.empty() || text.front() != '/') uri += '/';  // a drive letter: file:///C:/...
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            // Three characters and the terminator: a '?' becomes %3F, which keeps it from starting
            // the query part of the URI.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

}  // namespace

SaveFileSchema ReadSaveFileSchema(sqlite3* db) {
    SaveFileSchema schema;
    sqlite3_stmt* stmt = nullptr;
    // A bare underscore in LIKE matches any character, so it is escaped to leave out just SQLite's
    // own tables, such as sqlite_sequence.
    int rc = sqlite3_prepare_v2(db,
                                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                                " ORDER BY name",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        schema.code = rc;
        return schema;
    }
    bool anyTable = false, servicesTable = false, prefsTable = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string_view name = ColumnText(stmt, 0);
        anyTable = true;
        if (name == kPrefsTable) {
            prefsTable = true;
        } else if (name.starts_with(kServicesPrefix)) {
            servicesTable = true;
        } else {
            if (!schema.otherTables.empty()) schema.otherTables += ", ";
            schema.otherTables += name;
        }
    }
    sqlite3_finalize(stmt);
    // A loop that ended on an error has seen only part of the tables, so no owner is derived from
    // it.
    if (rc != SQLITE_DONE) {
        schema.code = rc;
        return schema;
    }

    // Stays true without a prefs table, so that a file with only services_ tables can still count
    // as the game's.
    bool prefsShaped = true;
    if (prefsTable && (rc = PrefsHasTheStoreShape(db, &prefsShaped)) != SQLITE_OK) {
        schema.code = rc;
        return schema;
    }
    schema.hasPrefs = prefsTable && prefsShaped;
    if (prefsTable && !prefsShaped) {
        schema.otherTables = schema.otherTables.empty() ? "prefs of another shape" : "prefs of another shape, " + schema.otherTables;
    }
    if (!anyTable) {
        // Tables of other names alone do not make a file foreign: prefs in the right shape plus
        // "notes" is Game, while a misshapen prefs is Foreign even beside a services_ table.
        schema.owner = SaveFileOwner::Empty;
    } else if (prefsShaped && (schema.hasPrefs || servicesTable)) {
        schema.owner = SaveFileOwner::Game;
    } else {
        schema.owner = SaveFileOwner::Foreign;
    }
    return schema;
}

namespace {

sqlite3* OpenImmutable(const std::string& path, std::string* why) {
    const std::string uri = FileUri(path) + "?immutable=1";
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        return db;
    }
    *why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
}

// A folder of our own for copies of a save, gone with everything in it when this ends.
class ScratchFolder {
public:
    ScratchFolder() {
        namespace fs = std::filesystem;
        static int made = 0;
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        if (ec) return;
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path candidate = base / ("fairway-save-" + std::to_string(ProcessId()) + "-" + std::to_string(++made));
            if (fs::create_directory(candidate, ec) && !ec) {
                path_ = candidate;
                return;
            }
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool Made() const { return !path_.empty(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    static long ProcessId() {
#ifdef _WIN32
        return static_cast<long>(_getpid());
#else
        return static_cast<long>(getpid());
#endif
    }
    std::filesystem::path path_;
};

// A plain byte copy into a new file, with C's stdio: std::filesystem::copy_file would bring
// iostreams into the browser's download, 27 KB of it.
void CopyFileBytes(const std::string& from, const std::string& to, std::error_code& ec) {
    ec.clear();
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) {
        ec.assign(errno, std::generic_category());
        return;
    }
    std::FILE* out = std::fopen(to.c_str(), "wbx");  // never over a file already there
    if (!out) {
        ec.assign(errno, std::generic_category());
        std::fclose(in);
        return;
    }
    char buffer[16384];
    for (std::size_t got; !ec && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        if (std::fwrite(buffer, 1, got, out) != got) ec = std::make_error_code(std::errc::io_error);
    if (!ec && std::ferror(in)) ec = std::make_error_code(std::errc::io_error);
    if (std::fclose(out) != 0 && !ec) ec = std::make_error_code(std::errc::io_error);
    std::fclose(in);
}

// The save with the writes its log holds, in memory: the file and its log are copied to a folder
// of our own, where SQLite may replay the log, and from there into memory. The save itself and
// the files beside it are only read. Null when that cannot be done, and why.
sqlite3* OpenWithItsLog(const std::string& path, std::string* why) {
    namespace fs = std::filesystem;
    ScratchFolder scratch;
    if (!scratch.Made()) {
        *why = "no room for a copy of it and its log";
        return nullptr;
    }
    const fs::path copy = scratch / "save.db";
    std::error_code ec;
    // The log first: a log copied after the file could hold pages the file got from it meanwhile,
    // which is harmless; the other way round the newest writes could be missed.
    CopyFileBytes(path + "-wal", copy.string() + "-wal", ec);
    if (!ec) CopyFileBytes(path, copy.string(), ec);
    if (ec) {
        *why = "its copy and its log's: " + ec.message();
        return nullptr;
    }
    sqlite3* replayed = nullptr;
    sqlite3* memory = nullptr;
    int rc = sqlite3_open_v2(copy.string().c_str(), &replayed, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", replayed, "main");
        rc = backup != nullptr ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(memory);
        if (backup != nullptr) sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        *why = replayed != nullptr ? sqlite3_errmsg(replayed) : sqlite3_errstr(rc);
        sqlite3_close_v2(memory);
        memory = nullptr;
    } else {
        sqlite3_extended_result_codes(memory, 1);
    }
    sqlite3_close_v2(replayed);
    return memory;
}

}  // namespace

sqlite3* OpenSaveFileToRead(const std::string& path, std::string* why, std::string* logUnread) {
    std::error_code ec;
    const bool hasLog = std::filesystem::file_size(path + "-wal", ec) > 0 && !ec;
    if (!hasLog) return OpenImmutable(path, why);
    std::string unread;
    if (sqlite3* db = OpenWithItsLog(path, &unread)) return db;
    if (logUnread != nullptr) *logUnread = unread;
    return OpenImmutable(path, why);
}

SaveFileSchema PeekSaveFileSchema(const std::string& path) {
    SaveFileSchema schema;
    // This code stands for a path that is not a regular file or does not open; otherwise the
    // schema read replaces it.
    schema.code = SQLITE_CANTOPEN;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return schema;
    std::string why;
    sqlite3* db = OpenSaveFileToRead(path, &why);
    if (db == nullptr) return schema;
    schema = ReadSaveFileSchema(db);
    sqlite3_close_v2(db);
    return schema;
}

bool IsDamagedFileCode(int code) {
    // Extended codes keep the primary one in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace engine
