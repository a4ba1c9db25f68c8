// Which files the services' records go into: the game's own save, never another program's.
#include "services/service_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/store/commit_watch.h"
#include "support/save_files.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ChangedFiles;
using testing_support::DatabaseBytes;
using testing_support::TempDir;

struct SaveFileCase {
    const char* name;
    const char* sql;  // what is in the file before, or nullptr for no file
    bool used;        // the records go into the file (otherwise they are kept in memory)
    bool leaveLog = false;  // the program that wrote it quit without folding its WAL into the file
};

TEST(ServiceDatabaseFile, RecordsGoOnlyIntoTheGamesOwnFile) {
    const SaveFileCase cases[] = {
        {"no file yet", nullptr, true},
        {"the preference store's file",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES ('HIGHSCORE', 5);",
         true},
        {"a file with one of the services' tables",
         "CREATE TABLE services_achievements (id TEXT PRIMARY KEY NOT NULL, unlocked_at INTEGER NOT NULL) WITHOUT ROWID;", true},
        {"a music library", "CREATE TABLE songs(title, plays); INSERT INTO songs VALUES ('Fairway', 3);", false},
        {"a prefs table of another shape", "CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES ('a', 1);", false},
        {"another program's database in WAL mode",
         "PRAGMA journal_mode=WAL; CREATE TABLE notes(body); INSERT INTO notes VALUES ('x');", false},
        {"another program's database with its log still beside it",
         "PRAGMA journal_mode=WAL; CREATE TABLE notes(body); INSERT INTO notes VALUES ('x');", false, true},
    };
    for (const SaveFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("preferences.db");
        if (c.sql != nullptr) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            if (c.leaveLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(db);
        }
        const auto before = DatabaseBytes(dir.Path());

        testing::internal::CaptureStderr();
        {
            services::ServiceDatabase records(path);
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(records.IsPersistent(), c.used);
            ASSERT_TRUE(records.IsOpen()) << "in memory at least";
            EXPECT_TRUE(records.AddScore("Score", 10, 1700000000));
            EXPECT_TRUE(records.UnlockAchievement("score_10", 1700000000));
        }
        if (c.used) {
            services::ServiceDatabase reopened(path);
            ASSERT_TRUE(reopened.BestScore("Score").has_value());
            EXPECT_EQ(reopened.BestScore("Score")->value, 10);
        } else {
            EXPECT_EQ(ChangedFiles(before, DatabaseBytes(dir.Path())), "") << "another program's file was changed";
        }
    }
}

TEST(ServiceDatabaseFile, ItsRecordsAreNotedAsCommittedWrites) {
    // The browser copies the save directory out after a frame that committed: a score or an
    // achievement recorded in the services' tables must count as such a frame.
    TempDir dir;
    services::ServiceDatabase records(dir.File("preferences.db"));
    ASSERT_TRUE(records.IsPersistent());
    engine::TakeCommittedWrites();
    EXPECT_TRUE(records.AddScore("Score", 10, 1700000000));
    EXPECT_TRUE(engine::TakeCommittedWrites());
    EXPECT_TRUE(records.UnlockAchievement("first_hole", 1700000000));
    EXPECT_TRUE(engine::TakeCommittedWrites());
}

}  // namespace
