// The save under faults that are not its own: a full disk, a write-protected file, another
// program's database in its place, a second copy of the game writing the same file; and the
// backups of damaged files, which are offered back.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/preferences.h"
#include "services/service_database.h"
#include "support/full_disk_vfs.h"
#include "support/save_files.h"
#include "support/small_tmpfs.h"
#include "support/sqlite_queries.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {
namespace fs = std::filesystem;
using engine::PreferenceStore;
using Storage = engine::PreferenceStore::Storage;
using namespace testing_support;

// leaveLog: the program quits without folding its WAL into the file, as when it is killed.
void WriteDatabase(const std::string& path, const char* sql, bool leaveLog = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, sql);
    // SQLite normally folds the log in and deletes it when the last connection closes. Without WAL
    // mode, which the SQL has to switch on, there is no log to leave.
    if (leaveLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// A save the way the game leaves it on quitting: preferences and a leaderboard score, WAL folded in.
void WriteSave(const std::string& dir, int best) {
    {
        // The scope closes the store before the leaderboard opens the same file. A failed ASSERT
        // returns only from this helper, so the calling test goes on and fails at its own checks.
        PreferenceStore store(dir);
        ASSERT_TRUE(store.IsPersistent());
        store.SetIntMax("HIGHSCORE", best);
        store.SetString("player", "Robin");
        store.SetInt("volume", 7);
    }
    services::ServiceDatabase services(dir + "/preferences.db");
    ASSERT_TRUE(services.IsPersistent());
    // The leaderboard lives in the same file as the preferences. Giving it the same number as
    // HIGHSCORE lets later tests see whether the whole file survived or only the preferences.
    ASSERT_TRUE(services.AddScore("Score", best, 1700000000));
}

// ---- values that only grow

struct MaxCase {
    const char* name;
    const char* stored;  // SQL that puts the stored value in place, or nullptr for none
    int value;
    // Both the answer of SetIntMax and what GetInt reads afterwards.
    int expected;
};

// A stored value counts as GetInt reads it: a best score left as the text '900' is not lowered.
TEST(PreferenceStoreMax, TheLargerNumberWinsAndAnythingUnreadableIsReplaced) {
    // A stored value outside the int range is discarded, not clamped: 2147483648 loses to 5, and
    // does not become the largest int. The fraction 1500.5 is likewise dropped for 5, while the
    // whole real 1500.0 counts as 1500 and wins.
    const MaxCase cases[] = {
        {"nothing stored", nullptr, 5, 5},
        {"a larger int stored", "INSERT INTO prefs VALUES ('k', 10)", 5, 10},
        {"a smaller int stored", "INSERT INTO prefs VALUES ('k', 10)", 12, 12},
        {"negative ints", "INSERT INTO prefs VALUES ('k', -3)", -7, -3},
        {"the largest int", "INSERT INTO prefs VALUES ('k', 2147483647)", 0, INT_MAX},
        {"digits as text", "INSERT INTO prefs VALUES ('k', '900')", 5, 900},
        {"smaller digits as text", "INSERT INTO prefs VALUES ('k', '3')", 5, 5},
        {"words", "INSERT INTO prefs VALUES ('k', 'lots')", 5, 5},
        {"above the int range", "INSERT INTO prefs VALUES ('k', 2147483648)", 5, 5},
        {"below the int range", "INSERT INTO prefs VALUES ('k', -2147483649)", -5, -5},
        {"a whole real", "INSERT INTO prefs VALUES ('k', 1500.0)", 5, 1500},
        {"a fraction", "INSERT INTO prefs VALUES ('k', 1500.5)", 5, 5},
        {"null", "INSERT INTO prefs VALUES ('k', NULL)", 5, 5},
    };
    for (const MaxCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PreferenceStore store(dir.Path());
        if (c.stored != nullptr) Exec(store.Database(), c.stored);
        EXPECT_EQ(store.SetIntMax("k", c.value), c.expected);
        EXPECT_EQ(store.GetInt("k", -1), c.expected);
        // The row ends up as an integer even when the stored value wins: the text '900' against 5
        // stays 900 but is stored as a number from then on.
        EXPECT_EQ(QueryText(store.Database(), "SELECT typeof(value) FROM prefs WHERE key = 'k'"), "integer");
    }
}

// ---- two copies of the game on one data directory

TEST(PreferenceStoreTwoCopies, InterleavedBestScoresKeepTheMaximum) {
    TempDir dir;
    // Two connections to one file, both open throughout, stand in for two running copies.
    PreferenceStore first(dir.Path()), second(dir.Path());
    ASSERT_TRUE(first.IsPersistent());
    ASSERT_TRUE(second.IsPersistent());
    struct Step {
        PreferenceStore* copy;
        int value;
        // The answer expected from this step, and what both copies must read after it.
        int stored;
    };
    // The third step is the telling one: the first copy last wrote 900 and now offers 950, but the
    // second has saved 1000 in the meantime, so 1000 must stay and be the answer.
    const Step steps[] = {
        {&first, 900, 900}, {&second, 1000, 1000}, {&first, 950, 1000}, {&first, 1100, 1100}, {&second, 1050, 1100},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        EXPECT_EQ(step.copy->SetIntMax("HIGHSCORE", step.value), step.stored);
        // Both copies are asked, since the one that did not write must also see the new best and
        // not a value it remembers.
        EXPECT_EQ(first.GetInt("HIGHSCORE"), step.stored);
        EXPECT_EQ(second.GetInt("HIGHSCORE"), step.stored);
    }
}

// Each copy raises the best from its own stale idea of it, both at once; the file ends at the
// largest value either wrote, and no copy is ever told of a best below its own value.
TEST(PreferenceStoreTwoCopies, ConcurrentCopiesNeverLowerTheBest) {
    TempDir dir;
    { PreferenceStore(dir.Path()).SetInt("HIGHSCORE", 0); }
    constexpr int kWrites = 400;
    // A repeatable sequence: seed is taken by value, so the same seed gives the same numbers on
    // each call, and the parent can work out what the child wrote. The shift by 12 leaves 20 bits,
    // at most 1048575, so the cast to int stays positive and the results lie between 0 and 99999.
    auto values = [](unsigned seed) {
        std::vector<int> v(kWrites);
        for (int& x : v) x = static_cast<int>((seed = seed * 1103515245u + 12345u) >> 12) % 100000;
        return v;
    };
    // Returns the number of answers below the value written or below an earlier answer.
    auto play = [&](unsigned seed) {
        // The store is opened here, after the fork, so that each process has a connection of its
        // own. SQLite connections must not be carried across a fork.
        PreferenceStore store(dir.Path());
        // A copy that cannot open the file counts all its writes as wrong, so the test cannot pass
        // without the two copies really competing.
        if (!store.IsPersistent()) return kWrites;
        int wrong = 0, last = 0;
        for (int v : values(seed)) {
            const int stored = store.SetIntMax("HIGHSCORE", v);
            // One answer adds at most one, even if it breaks both rules. The best may rise between
            // two calls through the other copy, but it may not fall.
            wrong += stored < v || stored < last;
            last = stored;
        }
        return wrong;
    };
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // An exit status keeps only its low 8 bits, so 256 wrong answers would read as 0; the cap of
    // 100 prevents that. _exit keeps the child out of gtest's reporting and the parent's exit
    // handlers.
    if (child == 0) _exit(std::min(play(2), 100));
    const int wrongHere = play(1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "answers below the best in the second copy";
    EXPECT_EQ(wrongHere, 0);

    // Recomputes both sequences from their seeds, because the child's values never reach the
    // parent directly.
    int expected = 0;
    for (unsigned seed : {1u, 2u})
        for (int v : values(seed)) expected = std::max(expected, v);
    EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("HIGHSCORE"), expected);
}

// ---- a full disk, simulated with an SQLite file system that runs out of room on demand

class FullDisk : public ::testing::Test {
protected:
    std::string File() const { return dir_.File("preferences.db"); }

    TempDir dir_;
    // Fixture members outlive the test body, so stores created as locals in a test are closed
    // while this file system is still there.
    FullDiskVfs vfs_;
};

// Goes through the whole life of a waiting store: opened without room, used from memory, flushed
// in vain, then flushed with room. Reopening at the end shows what really reached the file.
TEST_F(FullDisk, OpeningOnAFullDiskKeepsTheSaveAndWritesTheChangesOnceThereIsRoom) {
    WriteSave(dir_.Path(), 1000);
    const std::string saved = ReadBytes(File());

    vfs_.SetFull(true);
    testing::internal::CaptureStderr();
    // Held by pointer so that the test can close the store with reset() before it reopens the
    // file.
    auto store = std::make_unique<PreferenceStore>(dir_.Path());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->CurrentStorage(), Storage::Waiting);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(CountOccurrences(log, "[prefs]"), 1) << log;
    EXPECT_NE(log.find(File()), std::string::npos) << log;
    // Even reading a database in WAL mode can need room, because SQLite keeps a shared index file
    // beside it. This code reports that the index could not be enlarged, and the log must carry
    // the number.
    EXPECT_NE(log.find(std::to_string(SQLITE_IOERR_SHMSIZE)), std::string::npos) << log;

    // The game goes on with what the file holds, and with what it writes meanwhile.
    EXPECT_EQ(store->GetInt("HIGHSCORE"), 1000);
    EXPECT_EQ(store->GetString("player"), "Robin");
    // The 1000 can only have come from the file, so the maximum is taken over the saved value as
    // well as over this session's writes.
    EXPECT_EQ(store->SetIntMax("HIGHSCORE", 900), 1000);
    EXPECT_EQ(store->SetIntMax("HIGHSCORE", 1200), 1200);
    store->DeleteKey("player");
    const int opensBefore = vfs_.DatabaseOpens();
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 500; ++frame) store->SetInt("volume", frame);
    log = testing::internal::GetCapturedStderr();
    // Trying the file again means opening it, so the count of opens shows whether the 500 writes
    // stayed in memory.
    EXPECT_EQ(vfs_.DatabaseOpens() - opensBefore, 0) << "the file is not tried again on every write";
    EXPECT_EQ(CountOccurrences(log, "[prefs]"), 0) << log;
    EXPECT_EQ(store->GetInt("volume"), 499);
    EXPECT_FALSE(store->HasKey("player"));
    EXPECT_TRUE(store->HasUnsavedChanges());

    store->Flush();  // still no room
    EXPECT_EQ(store->CurrentStorage(), Storage::Waiting);
    // The vain Flush must leave no trace: the file is compared with its bytes from before the disk
    // filled up.
    EXPECT_EQ(ReadBytes(File()), saved);
    EXPECT_TRUE(BackupsIn(dir_.Path()).empty());

    vfs_.SetFull(false);
    testing::internal::CaptureStderr();
    store->Flush();
    log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->CurrentStorage(), Storage::File);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_NE(log.find("takes writes again"), std::string::npos) << log;
    store->SetInt("after", 1);  // straight to the file now
    store.reset();

    PreferenceStore reopened(dir_.Path());
    ASSERT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("HIGHSCORE"), 1200);
    EXPECT_EQ(reopened.GetInt("volume"), 499);
    EXPECT_EQ(reopened.GetInt("after"), 1);
    // Deletions have to wait and be carried over like other changes; otherwise the old "Robin"
    // would be back after a restart.
    EXPECT_FALSE(reopened.HasKey("player"));
    EXPECT_EQ(QueryText(reopened.Database(), "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(BackupsIn(dir_.Path()).empty());
}

TEST_F(FullDisk, ADiskThatFillsDuringPlayKeepsTheChangesAndTheNextWriteLaterSavesThem) {
    auto store = std::make_unique<PreferenceStore>(dir_.Path());
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("volume", 1);

    vfs_.SetFull(true);
    const std::string longName(20000, 'x');  // needs new pages in the log
    testing::internal::CaptureStderr();
    // This write hits the full disk itself. The value that failed must be kept along with the two
    // writes after it, not only what comes once the store is waiting.
    store->SetString("name", longName);
    store->SetIntMax("HIGHSCORE", 40);
    store->SetInt("volume", 2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->CurrentStorage(), Storage::Waiting);
    EXPECT_EQ(CountOccurrences(log, "[prefs]"), 1) << log;
    EXPECT_EQ(store->GetString("name"), longName);
    EXPECT_EQ(store->GetInt("HIGHSCORE"), 40);
    EXPECT_EQ(store->GetInt("volume"), 2);

    vfs_.SetFull(false);
    store->SetInt("volume", 3);  // too soon after the failure: still kept in memory
    EXPECT_EQ(store->CurrentStorage(), Storage::Waiting);
    // Has to outlast the pause the store keeps between two tries at the file. If that pause is
    // made longer, this sleep must grow with it.
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    testing::internal::CaptureStderr();
    store->SetInt("volume", 4);  // the game never calls Flush; a later write is what saves
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->CurrentStorage(), Storage::File);
    EXPECT_EQ(store->GetInt("volume"), 4);

    // Opened while the first store is still alive, so the values must already be in the file and
    // not depend on closing it. The name and the best score were not written again after the
    // failure; the write of volume brought them along.
    PreferenceStore other(dir_.Path());
    EXPECT_EQ(other.GetString("name"), longName);
    EXPECT_EQ(other.GetInt("HIGHSCORE"), 40);
    EXPECT_EQ(other.GetInt("volume"), 4);
}

// The waiting copy holds 1200 and the other saves 1500 before the changes go in. A raise has to be
// repeated as a raise, max(1500, 1200) = 1500; writing the remembered 1200 as a plain value would
// lose the better score.
TEST_F(FullDisk, ChangesWaitingForRoomNeverLowerABestAnotherCopySaved) {
    WriteSave(dir_.Path(), 1000);
    vfs_.SetFull(true);
    testing::internal::CaptureStderr();
    PreferenceStore waiting(dir_.Path());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(waiting.CurrentStorage(), Storage::Waiting);
    EXPECT_EQ(waiting.SetIntMax("HIGHSCORE", 1200), 1200);
    waiting.SetInt("volume", 2);

    vfs_.SetFull(false);
    {
        PreferenceStore other(dir_.Path());  // a second copy, started once there was room
        ASSERT_TRUE(other.IsPersistent());
        other.SetIntMax("HIGHSCORE", 1500);
        other.SetInt("volume", 9);
    }
    testing::internal::CaptureStderr();
    // Here the changes made in memory meet a file that has changed since they were made.
    waiting.Flush();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(waiting.CurrentStorage(), Storage::File);
    EXPECT_EQ(waiting.GetInt("HIGHSCORE"), 1500) << "the better best of the other copy stays";
    EXPECT_EQ(waiting.GetInt("volume"), 2) << "a plain setting is this copy's last word";
}

// ---- a real full disk: a small tmpfs filled to the brim

class FilledTmpfs : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests can count on a
        // mounted disk and a dir_ that exists.
        if (!disk_.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk_.Error() << "); FullDisk covers this";
        dir_ = disk_.Path() + "/save";
        fs::create_directory(dir_);
    }
    std::string File() const { return dir_ + "/preferences.db"; }

    SmallTmpfs disk_{256 * 1024};
    std::string dir_;
};

TEST_F(FilledTmpfs, ASaveOnAFullDiskIsReadKeptAndWrittenOnceSpaceIsFreed) {
    WriteSave(dir_, 1000);
    // Taken before the disk is filled, to compare with the file while both the store and the
    // leaderboard have it in use.
    const std::string saved = ReadBytes(File());
    ASSERT_TRUE(disk_.Fill());

    testing::internal::CaptureStderr();
    {
        PreferenceStore store(dir_);
        EXPECT_EQ(store.CurrentStorage(), Storage::Waiting);
        EXPECT_EQ(store.GetInt("HIGHSCORE"), 1000);
        EXPECT_EQ(store.GetString("player"), "Robin");
        EXPECT_EQ(store.SetIntMax("HIGHSCORE", 1200), 1200);
        store.SetInt("volume", 3);
        EXPECT_EQ(store.GetInt("volume"), 3);
        services::ServiceDatabase services(File());  // the leaderboard cannot use the file either
        EXPECT_FALSE(services.IsPersistent());
        // Without the file the leaderboard is still open for use; it just does not persist.
        EXPECT_TRUE(services.IsOpen());
        EXPECT_EQ(ReadBytes(File()), saved);
        EXPECT_TRUE(BackupsIn(dir_).empty());

        // The space has to be freed before the scope ends: the store's destructor runs at the
        // brace below, and this test makes no Flush call that could save the changes instead.
        disk_.Free();
    }  // closing the game is a last chance to write the changes
    testing::internal::GetCapturedStderr();

    PreferenceStore reopened(dir_);
    ASSERT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("HIGHSCORE"), 1200);
    EXPECT_EQ(reopened.GetInt("volume"), 3);
    EXPECT_EQ(reopened.GetString("player"), "Robin");
    EXPECT_EQ(QueryText(reopened.Database(), "PRAGMA integrity_check"), "ok");
    services::ServiceDatabase services(File());
    ASSERT_TRUE(services.IsPersistent());
    ASSERT_TRUE(services.BestScore("Score").has_value());
    // Still 1000, not 1200: the better score was set only in the preferences, and writing those
    // must not touch the leaderboard in the same file.
    EXPECT_EQ(services.BestScore("Score")->value, 1000);
    EXPECT_TRUE(BackupsIn(dir_).empty());
}

TEST_F(FilledTmpfs, ADiskThatFillsDuringPlayLosesNothing) {
    auto store = std::make_unique<PreferenceStore>(dir_);
    ASSERT_TRUE(store->IsPersistent());
    store->SetIntMax("HIGHSCORE", 10);
    ASSERT_TRUE(disk_.Fill());

    testing::internal::CaptureStderr();
    // Some of these raises may still fit into what room is left. The test does not fix which one
    // fails first, only that the last value, 60, is the one read back.
    for (int hole = 11; hole <= 60; ++hole) store->SetIntMax("HIGHSCORE", hole);
    // Far larger than a raised integer, so if the small writes still found room, this one runs out
    // of it.
    store->SetString("name", std::string(30000, 'n'));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->CurrentStorage(), Storage::Waiting);
    EXPECT_EQ(store->GetInt("HIGHSCORE"), 60);

    disk_.Free();
    testing::internal::CaptureStderr();
    store->Flush();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->CurrentStorage(), Storage::File);
    store.reset();

    PreferenceStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("HIGHSCORE"), 60);
    EXPECT_EQ(reopened.GetString("name"), std::string(30000, 'n'));
    EXPECT_EQ(QueryText(reopened.Database(), "PRAGMA integrity_check"), "ok");
}

// ---- a write-protected save

TEST(PreferenceStoreReadOnly, AWriteProtectedSaveIsReadAndLeftByteForByte) {
    TempDir dir;
    WriteSave(dir.Path(), 100);
    const std::string path = dir.File("preferences.db");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const auto before = DirectoryBytes(dir.Path());

    // Root ignores the permission bits, so the body has to run as another user for 0444 to mean
    // anything. Its checks are gathered as text and returned, and the only gtest expectation on
    // them is the one on run.failures at the end.
    const UnprivilegedRun run = RunAsUnprivilegedUser(dir.Path(), [&] {
        Findings found;
        {
            // The inner scope closes the store before the directory is compared, so whatever
            // closing it does to the files is covered too.
            PreferenceStore store(dir.Path());
            found.Expect(store.CurrentStorage() == Storage::Waiting, "the store does not wait for the file");
            found.Expect(store.GetInt("HIGHSCORE") == 100, "best score not read: " + std::to_string(store.GetInt("HIGHSCORE")));
            found.Expect(store.GetString("player") == "Robin", "player not read");
            found.Expect(store.SetIntMax("HIGHSCORE", 20) == 100, "a lower score became the best");
            found.Expect(store.SetIntMax("HIGHSCORE", 120) == 120, "a better score is not kept");
            store.SetInt("volume", 1);
            found.Expect(store.GetInt("volume") == 1, "a setting of this session is not read back");
            store.Flush();
            services::ServiceDatabase services(path);
            found.Expect(!services.IsPersistent(), "the leaderboard uses the read-only file");
        }
        // Compares the whole directory and not just the save, so a log, an index or a backup left
        // beside the file would also be found.
        found.Expect(DirectoryBytes(dir.Path()) == before,
                     "the directory changed while the file was read-only: " + ChangedFiles(before, DirectoryBytes(dir.Path())));

        // Once the file may be written again, the changes waiting in memory go in.
        PreferenceStore store(dir.Path());
        // The 120 of the first store was lost with it, as the file stayed read-only, so this store
        // starts from 100 again and 150 is the new best.
        store.SetIntMax("HIGHSCORE", 150);
        chmod(path.c_str(), 0644);
        store.Flush();
        found.Expect(store.CurrentStorage() == Storage::File, "the file is not used once it is writable");
        // Read through a second store while the first is still open, so the 150 must have been
        // written by Flush and not by closing.
        found.Expect(PreferenceStore(dir.Path()).GetInt("HIGHSCORE") == 150, "the waiting best score was not written");
        return found.Text();
    });
    // When the body could not be run at all, failures holds the reason and no findings, so this
    // has to be asked first.
    if (!run.ran) GTEST_SKIP() << "cannot run as a user without root's rights: " << run.failures;
    EXPECT_EQ(run.failures, "");
}

// ---- another program's database in the save's place

struct ForeignFile {
    const char* name;
    const char* sql;
    bool leaveLog = false;
};

TEST(PreferenceStoreForeignFile, AnotherProgramsDatabaseIsNeverChanged) {
    // The second and third rows do have a table named prefs, so the name alone must not make a
    // file the game's own. The third even has the right columns and lacks only the key constraint.
    const ForeignFile files[] = {
        {"a music library", "CREATE TABLE songs(title TEXT, plays INTEGER); INSERT INTO songs VALUES ('Fairway', 3);"},
        {"a prefs table of another shape", "CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES ('a', 1);"},
        {"a prefs table without a key", "CREATE TABLE prefs(key, value); INSERT INTO prefs VALUES ('a', 1);"},
        {"a database in WAL mode", "PRAGMA journal_mode=WAL; CREATE TABLE notes(body); INSERT INTO notes VALUES ('x');"},
        {"a database with its log still beside it",
         "PRAGMA journal_mode=WAL; CREATE TABLE notes(body); INSERT INTO notes VALUES ('x');", true},
    };
    for (const ForeignFile& file : files) {
        SCOPED_TRACE(file.name);
        TempDir dir;
        const std::string path = dir.File("preferences.db");
        WriteDatabase(path, file.sql, file.leaveLog);
        const auto before = DatabaseBytes(dir.Path());
        // Checks the setup: only the last row may have a log beside it. The other WAL database had
        // its log folded in when it was closed.
        ASSERT_EQ(before.count("preferences.db-wal"), file.leaveLog ? 1u : 0u);

        testing::internal::CaptureStderr();
        {
            PreferenceStore store(dir.Path());
            const std::string log = testing::internal::GetCapturedStderr();
            // Memory and not Waiting: the file belongs to someone else, so this store is not
            // holding changes back to write them there later.
            EXPECT_EQ(store.CurrentStorage(), Storage::Memory);
            EXPECT_EQ(CountOccurrences(log, "[prefs]"), 1) << log;
            EXPECT_NE(log.find(path), std::string::npos) << log;
            EXPECT_NE(log.find("another program"), std::string::npos) << log;
            store.SetIntMax("HIGHSCORE", 30);
            EXPECT_EQ(store.GetInt("HIGHSCORE"), 30);
            store.Flush();
        }
        // Compared after the store is closed, so neither Flush nor the destructor may have written
        // to the foreign file or folded its log in.
        EXPECT_EQ(ChangedFiles(before, DatabaseBytes(dir.Path())), "");
        EXPECT_TRUE(BackupsIn(dir.Path()).empty());
    }
}

// ---- backups of damaged files, offered back

struct BackupSituation {
    const char* name;
    std::function<void(const std::string& dir)> make;
    // What GetInt gives with a default of -1, so -1 stands for no stored best score.
    int bestAfter;              // -1: none
    const char* takenBackFrom;  // the backup's suffix after "preferences.db.corrupt-", or nullptr
    bool namesTheBackups;       // the log says where every backup is (none could be taken back)
};

// A healthy save set aside under a backup's name, as the game did with a save on a full disk.
void SetAside(const std::string& dir, int best, const std::string& stamp) {
    // The save is built in a directory of its own so that it never lies at the target's
    // preferences.db. WriteSave has closed it with the log folded in, so moving this one file
    // moves everything.
    TempDir maker;
    WriteSave(maker.Path(), best);
    fs::rename(maker.File("preferences.db"), dir + "/preferences.db.corrupt-" + stamp);
}

TEST(PreferenceStoreBackups, TheNewestCleanBackupIsTakenBackIntoANewStore) {
    const BackupSituation situations[] = {
        {"a clean save set aside, nothing in its place",
         [](const std::string& dir) { SetAside(dir, 1000, "20240101-120000"); }, 1000, "20240101-120000", false},
        {"a damaged save in place, a clean one set aside before",
         [](const std::string& dir) {
             // Opening sets the garbage aside as well, which makes it the newest backup. The store
             // has to pass over it and go back to the clean one.
             SetAside(dir, 1000, "20240101-120000");
             WriteBytes(dir + "/preferences.db", Garbage(4096, 7));
         },
         1000, "20240101-120000", false},
        {"the newest backup damaged, an older one clean",
         [](const std::string& dir) {
             SetAside(dir, 800, "20240101-120000");
             WriteBytes(dir + "/preferences.db.corrupt-20240202-120000", Garbage(4096, 8));
         },
         800, "20240101-120000", false},
        {"two set aside in one second: the later counter is newer",
         [](const std::string& dir) {
             // Compared as text, "-10" would sort before "-2" and the 700 would be taken back. The
             // counter has to be compared as a number.
             SetAside(dir, 700, "20240101-120000-2");
             SetAside(dir, 1000, "20240101-120000-10");
         },
         1000, "20240101-120000-10", false},
        {"only damaged backups",
         [](const std::string& dir) { WriteBytes(dir + "/preferences.db.corrupt-20240101-120000", Garbage(4096, 9)); }, -1,
         nullptr, true},
        {"a store that already holds preferences",
         [](const std::string& dir) {
             // This store has a row but no HIGHSCORE. The backup must still be left alone, because
             // taking it back would replace the player's current settings.
             PreferenceStore(dir).SetInt("volume", 3);
             SetAside(dir, 1000, "20240101-120000");
         },
         -1, nullptr, false},
    };
    for (const BackupSituation& situation : situations) {
        SCOPED_TRACE(situation.name);
        TempDir dir;
        situation.make(dir.Path());
        // Taken before the store opens, so it holds only the backups the situation made and not
        // one the store itself adds while opening.
        std::map<std::string, std::string> backups;
        for (const std::string& backup : BackupsIn(dir.Path())) backups[backup] = ReadBytes(backup);

        testing::internal::CaptureStderr();
        {
            PreferenceStore store(dir.Path());
            const std::string log = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.GetInt("HIGHSCORE", -1), situation.bestAfter);
            if (situation.takenBackFrom != nullptr) {
                const std::string from = dir.File(std::string("preferences.db.corrupt-") + situation.takenBackFrom);
                // The space after the path makes the whole name match; without it, a path ending
                // in "-120000" would also be found inside one ending in "-120000-10".
                EXPECT_NE(log.find("took back the save kept at " + from + " "), std::string::npos) << log;
                EXPECT_EQ(store.GetString("player"), "Robin");
                EXPECT_EQ(QueryText(store.Database(), "PRAGMA journal_mode"), "wal");
            } else {
                EXPECT_EQ(log.find("took back"), std::string::npos) << log;
            }
            for (const auto& [backup, bytes] : backups) {
                // Taking a save back must copy it: the backup stays where it was with the same
                // bytes, whether it was used or passed over.
                EXPECT_EQ(ReadBytes(backup), bytes) << backup << " was changed";
                if (situation.namesTheBackups) {
                    EXPECT_NE(log.find(backup), std::string::npos) << "the log does not say where " << backup << " is";
                }
            }
        }
        if (situation.takenBackFrom != nullptr) {
            // The leaderboard came back with the preferences, and a second start takes nothing back again.
            services::ServiceDatabase services(dir.File("preferences.db"));
            // Checked before it is dereferenced below, since a save that came back without its
            // leaderboard would give an empty optional.
            ASSERT_TRUE(services.BestScore("Score").has_value());
            EXPECT_EQ(services.BestScore("Score")->value, situation.bestAfter);
            testing::internal::CaptureStderr();
            // The store now holds preferences of its own, so this start must read the same best
            // from the file and leave the backup, which is still lying there, unused.
            EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("HIGHSCORE"), situation.bestAfter);
            EXPECT_EQ(testing::internal::GetCapturedStderr().find("took back"), std::string::npos);
        }
    }
}

}  // namespace
