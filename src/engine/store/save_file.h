#pragma once
#include <string>

struct sqlite3;

namespace engine {

// Rules about preferences.db shared by everything that keeps tables in it: the preference store
// ("prefs") and the phone services' records (tables named "services_..."). Both ask before they
// write a byte, so a file of another program is never changed.

// Whose database a file is, told from its tables alone.
enum class SaveFileOwner {
    Empty,    // no tables yet: a new file the game may make its own
    Game,     // the game's: a "prefs" table of the store's shape, or the services' tables
    Foreign,  // another program's: tables, none of them the game's (a "prefs" of another shape counts as foreign)
};

struct SaveFileSchema {
    int code = 0;                  // SQLite result code; 0 when the schema could be read
    SaveFileOwner owner = SaveFileOwner::Empty;
    bool hasPrefs = false;         // the preference table is there, in the store's shape
    std::string otherTables;       // names of the tables that are not the game's, for the log
};

// Reads the schema of db's main database without writing anything.
SaveFileSchema ReadSaveFileSchema(sqlite3* db);

// Opens a file that must not change only to read it, and creates nothing beside it. A log
// (-wal) beside it is read too, so the newest committed writes are seen: the file and its log are
// copied to a temporary folder, replayed there and held in memory. Without a log (as after a clean
// exit) the file is read as it lies (immutable: no locks, no -shm). When the log cannot be read
// (no room for the copy) the file alone is read, and logUnread (when given) says why. Null when
// it cannot be opened, and why.
sqlite3* OpenSaveFileToRead(const std::string& path, std::string* why, std::string* logUnread = nullptr);

// The schema of a file, told from such a read-only look; code is not 0 when the look failed
// (no file, not a database). Connections opened for writing would at least leave a -wal and a
// -shm beside another program's WAL database, so this is asked first.
SaveFileSchema PeekSaveFileSchema(const std::string& path);

// SQLite's own word that a file is damaged: not a database at all, or malformed. Every other
// failure (a full disk, I/O errors, no permission, a read-only file, a lock held by another copy
// of the game) is about the medium, and the file itself is fine.
bool IsDamagedFileCode(int code);

}  // namespace engine
