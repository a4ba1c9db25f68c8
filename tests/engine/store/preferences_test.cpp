/*
 * Checks the integer and string store against real SQLite files, each test in its own temporary
 * directory. Tests write through the store or plant rows and damaged files behind its back, then
 * look at the answers, the captured stderr log, the raw database and the backups left in the
 * directory. Persistence is checked by closing one store, usually at the end of a scope, and
 * opening another on the same path. The last test forks a child and kills it in mid-write, so it
 * needs a POSIX system.
 */
#include "engine/store/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/save_files.h"
#include "support/sqlite_queries.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using engine::PreferenceStore;

using namespace testing_support;

// Builds an SQLite file the way another program could have left it.
void WriteForeignDatabase(const std::string& path, const char* sql) {
    // ASSERT_EQ leaves only this helper, not the test that called it, so callers carry on after a
    // failed open and have to check the file themselves.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, sql);
    sqlite3_close(db);
}

// Steps on by one character after each hit, so overlapping matches count too: "aa" is found twice
// in "aaa". An empty needle would match at each position.
int CountOccurrences(const std::string& text, const std::string& needle) {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

TEST(PreferenceStore, IntsRoundTripAcrossTheWholeRange) {
    TempDir dir;
    PreferenceStore store(dir.Path());
    ASSERT_TRUE(store.IsPersistent());
    const std::vector<std::pair<std::string, int>> cases = {
        {"zero", 0}, {"one", 1}, {"minus", -1}, {"max", INT_MAX}, {"min", INT_MIN}, {"volume", 80}};
    for (const auto& [key, value] : cases) store.SetInt(key, value);
    // The default 12345 is none of the stored values, so a key that was lost cannot pass as a
    // correct read.
    for (const auto& [key, value] : cases) EXPECT_EQ(store.GetInt(key, 12345), value) << key;

    store.SetInt("volume", 35);  // overwriting replaces, it does not add a second row
    EXPECT_EQ(store.GetInt("volume"), 35);
    // Seven SetInt calls over six different keys must leave six rows.
    EXPECT_EQ(QueryText(store.Database(), "SELECT count(*) FROM prefs"), std::to_string(cases.size()));
}

TEST(PreferenceStore, StringsRoundTripByteForByte) {
    TempDir dir;
    PreferenceStore store(dir.Path());
    // The explicit length 3 keeps the bytes after the zero, where a plain literal would end at
    // "a". The utf8 literal is split before the "e" because that letter is a hex digit and would
    // be taken into the \x9F escape. The entries with quotes and SQL, one of them a key, come back
    // intact only if keys and values are not pasted into the statement text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"name", "Ace Putter"},
        {"utf8", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x9B\xB3"},
        {"nul", std::string("a\0b", 3)},
        {"quotes", "it's \"quoted\"; DROP TABLE prefs; --"},
        {"long", std::string(20000, 'x')},
        {"'); DELETE FROM prefs; --", "key full of SQL"},
    };
    for (const auto& [key, value] : cases) store.SetString(key, value);
    for (const auto& [key, value] : cases) EXPECT_EQ(store.GetString(key, "default"), value) << key;

    // A default-constructed view has no data pointer; it must still store "" and not SQL NULL.
    store.SetString("unset view", std::string_view{});
    // HasKey alone would not tell "" from NULL; the GetString check does, since a stored NULL
    // reads as the default.
    EXPECT_TRUE(store.HasKey("unset view"));
    EXPECT_EQ(store.GetString("unset view", "default"), "");
}

TEST(PreferenceStore, MissingAndDeletedKeysGiveTheDefault) {
    TempDir dir;
    PreferenceStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("best_score"));
    EXPECT_EQ(store.GetInt("best_score"), 0);
    EXPECT_EQ(store.GetInt("best_score", -7), -7);
    EXPECT_EQ(store.GetString("player"), "");
    EXPECT_EQ(store.GetString("player", "Guest"), "Guest");

    store.SetInt("best_score", 9);
    store.SetString("player", "Robin");
    EXPECT_TRUE(store.HasKey("best_score"));
    EXPECT_TRUE(store.HasKey("player"));

    store.DeleteKey("best_score");
    store.DeleteKey("never_there");  // deleting a missing key is harmless
    EXPECT_FALSE(store.HasKey("best_score"));
    EXPECT_EQ(store.GetInt("best_score", -7), -7);
    // Deleting one key must leave the other rows alone.
    EXPECT_EQ(store.GetString("player"), "Robin");
}

// Values SetInt could never have written, left by an older build or a hand-edited file: what
// reads as a whole number in the int range is that number; anything else is the default, said
// once in the log, and stays stored as it was.
TEST(PreferenceStore, StoredValuesReadAsIntsWhenTheyAreWholeNumbers) {
    const struct {
        const char* name;
        const char* sql;  // the stored value, as SQL
        std::optional<int> read;  // nothing: unreadable, the default
    } cases[] = {
        {"an int", "42", 42},
        {"digits as text", "'50'", 50},
        {"negative digits as text", "'-7'", -7},
        {"digits with spaces", "' 12 '", 12},
        {"a whole real", "0.0", 0},
        {"a whole real as text", "'1500.0'", 1500},
        {"the largest int as text", "'2147483647'", INT_MAX},
        {"a fraction", "1.5", std::nullopt},
        {"a fraction as text", "'2.5'", std::nullopt},
        {"above the int range", "9000000000", std::nullopt},
        {"digits above the int range", "'2147483648'", std::nullopt},
        {"words", "'fifty'", std::nullopt},
        {"digits and words", "'50 holes'", std::nullopt},
        {"empty text", "''", std::nullopt},
        {"a blob", "x'00ff'", std::nullopt},
        {"null", "NULL", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PreferenceStore store(dir.Path());
        // The value is pasted in as SQL source so that each case controls the stored type as well
        // as the content, which the setters would not allow.
        Exec(store.Database(), (std::string("INSERT INTO prefs (key, value) VALUES ('k', ") + c.sql + ")").c_str());
        // quote() shows the type along with the content: the text '50' comes out in quotes and the
        // integer 50 without them. A read that quietly converted the stored value would therefore
        // show up in the comparison below.
        const std::string before = QueryText(store.Database(), "SELECT quote(value) FROM prefs WHERE key = 'k'");
        testing::internal::CaptureStderr();
        // Two reads, because an unreadable value must give the default both times but be logged
        // just once. -99 is none of the readable values, so the default cannot be mistaken for a
        // real read.
        const int first = store.GetInt("k", -99), second = store.GetInt("k", -99);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first, c.read.value_or(-99));
        EXPECT_EQ(second, first);
        EXPECT_EQ(CountOccurrences(log, "\"k\" is not a whole number"), c.read ? 0 : 1) << log;
        EXPECT_EQ(QueryText(store.Database(), "SELECT quote(value) FROM prefs WHERE key = 'k'"), before)
            << "reading changes nothing";
    }
}

TEST(PreferenceStore, IntsAndStringsAreReadByTheirOwnKind) {
    TempDir dir;
    PreferenceStore store(dir.Path());
    store.SetInt("number", 42);
    // The number is not turned into the text "42". The kinds are not symmetrical: GetInt accepts
    // text that spells a whole number, but GetString does not accept an integer.
    EXPECT_EQ(store.GetString("number", "default"), "default");
    // Writing another kind under the same key replaces the kind too.
    store.SetString("number", "forty-two");
    EXPECT_EQ(store.GetString("number"), "forty-two");
    store.SetInt("number", 7);
    EXPECT_EQ(store.GetString("number", "default"), "default");
    EXPECT_EQ(store.GetInt("number"), 7);
    // Rows of kinds that neither setter writes, put in directly to show that GetString gives the
    // default for each of them.
    Exec(store.Database(), "INSERT INTO prefs (key, value) VALUES ('real', 1.5), ('blob', x'00ff'), ('null', NULL)");
    for (const char* key : {"real", "blob", "null"}) EXPECT_EQ(store.GetString(key, "default"), "default") << key;
}

TEST(PreferenceStore, ValuesSurviveReopeningAndTheDirectoryIsCreated) {
    TempDir dir;
    // Neither "save" nor "nested" exists yet, so the store has to create both levels.
    const std::string dataDir = dir.File("save/nested");
    {
        // The scope closes this store before the file is checked and reopened, so the values below
        // must come from disk and not from a live connection.
        PreferenceStore store(dataDir);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Path(), dataDir + "/preferences.db");
        store.SetInt("holes_played", 18);
        store.SetString("club", "wedge");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.Flush();
        store.SetInt("after_flush", 3);  // committed, just not checkpointed yet
    }
    EXPECT_TRUE(fs::is_regular_file(dataDir + "/preferences.db"));
    PreferenceStore reopened(dataDir);
    ASSERT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("holes_played"), 18);
    EXPECT_EQ(reopened.GetString("club"), "wedge");
    EXPECT_EQ(reopened.GetInt("after_flush"), 3);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(QueryText(reopened.Database(), "PRAGMA journal_mode"), "wal");
    // An ordinary close and reopen must not be taken for damage, which would set the save aside.
    EXPECT_TRUE(BackupsIn(dataDir).empty());
}

// One way to spoil a save: make leaves the damaged file at path, and name labels the case in
// failure messages.
struct DamagedFile {
    const char* name;
    void (*make)(const std::string& path);
};

// The cases run from files that are no database at all to one that opens and reads normally. The
// last one is caught only by a store that checks the file's structure and does not rely on SQLite
// reporting an error on opening.
const DamagedFile kDamagedFiles[] = {
    {"garbage bytes", [](const std::string& path) { WriteBytes(path, Garbage(4096, 1)); }},
    {"a few bytes", [](const std::string& path) { WriteBytes(path, "not a db"); }},
    {"database with its pages overwritten",
     [](const std::string& path) {
         WriteForeignDatabase(path, "CREATE TABLE t(x); INSERT INTO t VALUES (randomblob(3000)), (randomblob(3000));");
         std::string bytes = ReadBytes(path);
         // The noise is 100 bytes shorter than the file, the length of the SQLite header, so the
         // replacement below ends exactly at the old end and the size stays the same. A file of
         // 12288 bytes gets 12188 bytes of noise.
         std::string noise = Garbage(bytes.size() - 100, 2);
         bytes.replace(100, noise.size(), noise);  // keep the valid header, wreck everything after it
         WriteBytes(path, bytes);
     }},
    {"database that reads fine but fails its quick check",
     [](const std::string& path) {
         // Dropping the table's schema row behind SQLite's back leaves its pages orphaned.
         WriteForeignDatabase(path,
                              "CREATE TABLE t(x); INSERT INTO t VALUES (randomblob(3000));"
                              "PRAGMA writable_schema=ON; DELETE FROM sqlite_schema WHERE name = 't';");
     }},
};

TEST(PreferenceStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const DamagedFile& damaged : kDamagedFiles) {
        SCOPED_TRACE(damaged.name);
        TempDir dir;
        const std::string path = dir.File("preferences.db");
        damaged.make(path);
        const std::string original = ReadBytes(path);
        // Confirms that make really produced a file, since a failed ASSERT inside
        // WriteForeignDatabase does not stop this test.
        ASSERT_FALSE(original.empty());

        testing::internal::CaptureStderr();
        {
            PreferenceStore store(dir.Path());
            // The capture ends right after the constructor, so the log holds only what opening the
            // damaged file reported.
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.Path(), path);
            EXPECT_FALSE(store.HasKey("a"));
            store.SetInt("fresh", 5);
            EXPECT_EQ(store.GetInt("fresh"), 5);

            const std::vector<std::string> backups = BackupsIn(dir.Path());
            ASSERT_EQ(backups.size(), 1u);
            // Moved aside means byte for byte: the backup has to be the damaged file itself, not a
            // repaired or shortened copy.
            EXPECT_EQ(ReadBytes(backups[0]), original);
            EXPECT_EQ(CountOccurrences(log, "[prefs]"), 1) << log;
            EXPECT_NE(log.find(backups[0]), std::string::npos) << log;
        }
        EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("fresh"), 5);  // the fresh store is a real file
    }
}

TEST(PreferenceStore, BackupsTakeTheWalAlongAndNeverOverwriteEachOther) {
    TempDir dir;
    const std::string path = dir.File("preferences.db");
    // Different seeds and lengths let the backups be told apart by content.
    const std::string firstDb = Garbage(2048, 3), firstWal = Garbage(1000, 4), secondDb = Garbage(3000, 5);

    WriteBytes(path, firstDb);
    WriteBytes(path + "-wal", firstWal);
    testing::internal::CaptureStderr();
    { PreferenceStore store(dir.Path()); }
    WriteBytes(path, secondDb);  // damaged again, likely within the same second
    { PreferenceStore store(dir.Path()); }
    testing::internal::GetCapturedStderr();

    std::vector<std::string> backups = BackupsIn(dir.Path());
    ASSERT_EQ(backups.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(backups[0]), ReadBytes(backups[1])};
    // Nothing here relies on the order of BackupsIn. Which backup is which is found from its
    // bytes, and the index is flipped for the other one.
    const bool firstIsFirst = contents[0] == firstDb;
    const std::string& firstBackup = backups[firstIsFirst ? 0 : 1];
    EXPECT_EQ(contents[firstIsFirst ? 0 : 1], firstDb);
    EXPECT_EQ(contents[firstIsFirst ? 1 : 0], secondDb);
    // The WAL belongs to the database it came with: it sits beside that backup, not beside the fresh store.
    EXPECT_EQ(ReadBytes(firstBackup + "-wal"), firstWal);
    // SQLite finds a log by name, the database path plus "-wal". An old log left in place would be
    // taken as belonging to the fresh database.
    EXPECT_NE(ReadBytes(path + "-wal"), firstWal);
}

TEST(PreferenceStore, DirectoryInPlaceOfTheFileIsMovedAside) {
    TempDir dir;
    const std::string path = dir.File("preferences.db");
    fs::create_directory(path);
    // With a file inside, the directory can't simply be removed as empty, and the content shows
    // afterwards that it moved as a whole.
    WriteBytes(path + "/keep.txt", "player data");

    testing::internal::CaptureStderr();
    PreferenceStore store(dir.Path());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("k", 1);
    EXPECT_EQ(store.GetInt("k"), 1);
    const std::vector<std::string> backups = BackupsIn(dir.Path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups[0] + "/keep.txt"), "player data");
    EXPECT_NE(log.find("[prefs]"), std::string::npos);
}

TEST(PreferenceStore, UnusableDirectoryFallsBackToMemory) {
    TempDir dir;
    const std::string notADirectory = dir.File("occupied");
    // A plain file where the directory should be stops the store even when the tests run as root,
    // which missing permissions would not.
    WriteBytes(notADirectory, "a file where the save directory should be");

    testing::internal::CaptureStderr();
    PreferenceStore store(notADirectory);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.IsPersistent());
    // The fallback is still an SQLite connection, so code that uses Database() keeps working
    // without a file.
    EXPECT_NE(store.Database(), nullptr);
    EXPECT_NE(log.find("[prefs]"), std::string::npos);
    EXPECT_EQ(ReadBytes(notADirectory), "a file where the save directory should be");

    store.SetInt("shots", 4);
    store.SetString("name", "Robin");
    EXPECT_EQ(store.GetInt("shots"), 4);
    EXPECT_EQ(store.GetString("name"), "Robin");
    // Text that is no number gives the default in memory just as it does in a file.
    EXPECT_EQ(store.GetInt("name", -1), -1);
    store.DeleteKey("shots");
    EXPECT_FALSE(store.HasKey("shots"));
    store.Flush();
}

TEST(PreferenceStore, FileLockedByAnotherCopyOfTheGameIsLeftAlone) {
    TempDir dir;
    { PreferenceStore(dir.Path()).SetInt("saved", 11); }

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("preferences.db").c_str(), &other), SQLITE_OK);
    // The exclusive lock keeps other connections from reading or writing the file, so the store
    // below finds a healthy database it cannot use.
    Exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
    testing::internal::CaptureStderr();
    {
        PreferenceStore store(dir.Path());
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("session", 1);
        EXPECT_EQ(store.GetInt("session"), 1);
    }
    Exec(other, "COMMIT;");
    // In exclusive locking mode the COMMIT alone does not give up the file lock; closing the
    // connection does. The reopening below depends on it.
    sqlite3_close(other);

    // A locked file is not a damaged one. Setting it aside would pull the save away from the copy
    // that is using it.
    EXPECT_TRUE(BackupsIn(dir.Path()).empty());
    PreferenceStore reopened(dir.Path());
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("saved"), 11);
}

TEST(PreferenceStore, FailingWritesAreReportedOncePerKind) {
    TempDir dir;
    PreferenceStore store(dir.Path());
    store.SetInt("before", 1);
    Exec(store.Database(), "PRAGMA query_only=ON");  // every write now fails the same way

    testing::internal::CaptureStderr();
    // 50 rounds of three failing writes make 150 failures, all with the same cause, and may leave
    // only one line in the log.
    for (int frame = 0; frame < 50; ++frame) {
        store.SetInt("score", frame);
        store.SetString("name", "Robin");
        store.DeleteKey("before");
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOccurrences(log, "[prefs]"), 1) << log;
    // Unlike writes that fail for lack of disk space, these are not kept in memory: the new key is
    // absent and the deleted one still there.
    EXPECT_FALSE(store.HasKey("score"));
    EXPECT_EQ(store.GetInt("before"), 1);

    Exec(store.Database(), "PRAGMA query_only=OFF");
    store.SetInt("score", 3);
    EXPECT_EQ(store.GetInt("score"), 3);
}

// Reads one whole int, looping because read may return fewer bytes than asked for. Returns false
// at the end of the pipe or on an error. A partial value may already have been stored in *index by
// then, so its content counts only after true.
bool ReadIndex(int fd, int* index) {
    char* out = reinterpret_cast<char*>(index);
    size_t got = 0;
    while (got < sizeof *index) {
        ssize_t n = read(fd, out + got, sizeof *index - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// The child sends each index through the pipe only after SetInt has returned, and the parent kills
// it in the middle of this. Each index received is thus a promise that the key is in the file.
// This covers the death of the process, not a power failure.
TEST(PreferenceStore, WritesThatReturnedSurviveTheGameBeingKilled) {
    TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child only writes and reports; it must never run gtest code or the parent's exit handlers.
        close(pipeFds[0]);
        PreferenceStore store(dir.Path());
        // The exit codes 2 and 3 tell a store that did not open from a failed pipe write; they
        // show up in the wait status printed below.
        if (!store.IsPersistent()) _exit(2);
        // The limit is far above the 300 indices the parent waits for, so the child normally still
        // has writes to do when the signal comes.
        for (int i = 0; i < 100000; ++i) {
            store.SetInt("k" + std::to_string(i), i);
            if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
        _exit(0);
    }
    // The parent has to close its own write end. While it stays open, the read end never reports
    // end of file, and the loop that drains the pipe after the kill would hang.
    close(pipeFds[1]);

    int last = -1;
    int received = 0;
    while (received < 300 && ReadIndex(pipeFds[0], &last)) ++received;
    kill(child, SIGKILL);
    // Indices still in the pipe were sent after their write returned, so they count too.
    for (int index; ReadIndex(pipeFds[0], &index);) last = index;
    close(pipeFds[0]);
    int status = 0;
    // Waiting for the child makes sure it is gone, along with its file locks, before the save is
    // opened again. It comes before the ASSERT so that a failure leaves no zombie behind.
    waitpid(child, &status, 0);
    ASSERT_EQ(received, 300) << "child stopped early, wait status " << status;

    PreferenceStore store(dir.Path());
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_TRUE(BackupsIn(dir.Path()).empty());
    int missing = 0;
    int firstMissing = -1;
    // last was itself reported, so it is included: with last at 320, the 321 keys k0 to k320 must
    // be there. The default -1 equals none of the indices, so a lost key counts as missing.
    for (int i = 0; i <= last; ++i) {
        if (store.GetInt("k" + std::to_string(i), -1) != i) {
            if (missing++ == 0) firstMissing = i;
        }
    }
    EXPECT_EQ(missing, 0) << "first lost write: k" << firstMissing << " of " << last + 1;
    EXPECT_EQ(QueryText(store.Database(), "PRAGMA integrity_check"), "ok");
}

}  // namespace
