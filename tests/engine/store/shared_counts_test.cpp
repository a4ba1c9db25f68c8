// Counts and balances that two copies of the game change on one save: amounts are added in the
// file, a purchase is decided by the stored balance, and a save another program holds locked is
// read with its newest writes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "engine/store/preferences.h"
#include "support/save_files.h"
#include "support/sqlite_queries.h"
#include "support/temp_dir.h"

namespace {
using engine::PreferenceStore;
using Storage = engine::PreferenceStore::Storage;
using namespace testing_support;

struct AddCase {
    const char* name;
    const char* stored;  // SQL that puts the stored value in place, or nullptr for none
    int delta;
    int expected;
};

TEST(PreferenceStoreAdd, AmountsAreAddedToTheStoredIntAndStopAtTheIntRange) {
    const AddCase cases[] = {
        {"nothing stored: the default and the amount", nullptr, 25, 125},
        {"an int stored", "INSERT INTO prefs VALUES ('k', 500)", 21, 521},
        {"a debit", "INSERT INTO prefs VALUES ('k', 500)", -200, 300},
        {"digits as text", "INSERT INTO prefs VALUES ('k', '40')", 2, 42},
        {"words: the default instead", "INSERT INTO prefs VALUES ('k', 'lots')", 1, 101},
        {"at the top of the range", "INSERT INTO prefs VALUES ('k', 2147483647)", 40, INT_MAX},
        {"near the top", "INSERT INTO prefs VALUES ('k', 2147483600)", 100, INT_MAX},
        {"at the bottom", "INSERT INTO prefs VALUES ('k', -2147483648)", -1, INT_MIN},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PreferenceStore store(dir.Path());
        if (c.stored != nullptr) Exec(store.Database(), c.stored);
        EXPECT_EQ(store.AddToInt("k", c.delta, 100), c.expected);
        EXPECT_EQ(store.GetInt("k", -1), c.expected);
        EXPECT_EQ(QueryText(store.Database(), "SELECT typeof(value) FROM prefs WHERE key = 'k'"), "integer");
    }
}

TEST(PreferenceStoreAdd, APurchaseIsDecidedByTheStoredBalance) {
    TempDir dir;
    PreferenceStore shop(dir.Path()), other(dir.Path());
    ASSERT_EQ(shop.AddToInt("COINS", 250), 250);
    // The other copy spends first: the shop's 250 are no longer there.
    ASSERT_EQ(other.SpendForItem("COINS", 200, 0, "BALL_A"), std::optional<int>(50));
    EXPECT_EQ(shop.SpendForItem("COINS", 200, 0, "BALL_B"), std::nullopt);
    EXPECT_FALSE(shop.HasKey("BALL_B")) << "bought without the coins";
    EXPECT_EQ(shop.GetInt("COINS"), 50);
    // Enough: the coins go and the item comes, together.
    EXPECT_EQ(shop.SpendForItem("COINS", 50, 0, "BALL_B"), std::optional<int>(0));
    EXPECT_EQ(other.GetInt("BALL_B"), 1);
    EXPECT_EQ(other.GetInt("COINS"), 0);
    // A balance never stored counts as the default.
    TempDir fresh;
    PreferenceStore newcomer(fresh.Path());
    EXPECT_EQ(newcomer.SpendForItem("COINS", 60, 50, "BALL_C"), std::nullopt);
    EXPECT_FALSE(newcomer.HasKey("COINS"));
    EXPECT_EQ(newcomer.SpendForItem("COINS", 60, 100, "BALL_C"), std::optional<int>(40));
}

// Two processes on one save, at once: every coin each adds is kept, and together they never
// buy more than the balance holds (they try for more than it ever has).
TEST(PreferenceStoreTwoCopies, CreditsAndPurchasesOfTwoProcessesAddUp) {
    TempDir dir;
    { PreferenceStore(dir.Path()).SetInt("COINS", 500); }
    constexpr int kRounds = 200, kPrice = 10;
    // Returns the items bought, or -1 when the store did not use the file or a balance went below 0.
    auto play = [&](const char* who) {
        PreferenceStore store(dir.Path());
        if (!store.IsPersistent()) return -1;
        int bought = 0;
        for (int i = 0; i < kRounds; ++i) {
            store.AddToInt("COINS", 1);
            if (std::optional<int> left = store.SpendForItem("COINS", kPrice, 0, std::string(who) + std::to_string(i))) {
                if (*left < 0) return -1;
                ++bought;
            }
        }
        return bought;
    };
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) _exit(play("child") + 1);
    const int boughtHere = play("parent");
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    const int boughtThere = WEXITSTATUS(status) - 1;
    ASSERT_GE(boughtHere, 0);
    ASSERT_GE(boughtThere, 0);

    PreferenceStore after(dir.Path());
    const int bought = boughtHere + boughtThere;
    EXPECT_EQ(after.GetInt("COINS"), 500 + 2 * kRounds - bought * kPrice);
    EXPECT_EQ(QueryText(after.Database(), "SELECT count(*) FROM prefs WHERE key GLOB 'child*' OR key GLOB 'parent*'"),
              std::to_string(bought));
    EXPECT_LE(bought * kPrice, 500 + 2 * kRounds) << "more bought than there ever were coins";
    EXPECT_GT(bought * kPrice, 500) << "purchases refused with coins enough";
}

// Another program holds the save locked (an exclusive lock, its newest write still in the log).
class LockedSave : public ::testing::Test {
protected:
    void SetUp() override {
        {
            PreferenceStore store(dir_.Path());
            store.SetInt("COINS", 500);
        }
        ASSERT_EQ(sqlite3_open(dir_.File("preferences.db").c_str(), &locker_), SQLITE_OK);
        Exec(locker_, "PRAGMA locking_mode=EXCLUSIVE");
        Exec(locker_, "UPDATE prefs SET value = 900 WHERE key = 'COINS'");
    }
    void TearDown() override { Release(); }
    void Release() {
        sqlite3_close(locker_);
        locker_ = nullptr;
    }

    TempDir dir_;
    sqlite3* locker_ = nullptr;
};

TEST_F(LockedSave, TheNewestWriteIsReadAndCoinsEarnedMeanwhileAreAddedToWhatTheFileHolds) {
    PreferenceStore store(dir_.Path());
    ASSERT_EQ(store.CurrentStorage(), Storage::Waiting);
    EXPECT_EQ(store.GetInt("COINS"), 900) << "the write in the log beside the file was missed";
    EXPECT_EQ(store.AddToInt("COINS", 21), 921);
    // The program goes on writing while it holds the lock: its coins are kept too.
    Exec(locker_, "UPDATE prefs SET value = value + 50 WHERE key = 'COINS'");
    Release();
    store.Flush();
    EXPECT_EQ(store.CurrentStorage(), Storage::File);
    EXPECT_EQ(store.GetInt("COINS"), 971);
    EXPECT_EQ(PreferenceStore(dir_.Path()).GetInt("COINS"), 971);
}

TEST_F(LockedSave, ReadingItLeavesNothingBesideIt) {
    const auto before = DatabaseBytes(dir_.Path());
    { PreferenceStore store(dir_.Path()); EXPECT_EQ(store.GetInt("COINS"), 900); }
    EXPECT_EQ(ChangedFiles(before, DatabaseBytes(dir_.Path())), "");
}

// Shorter than any database: SQLite would take the single byte for a new database and write over it.
TEST(PreferenceStoreDamaged, AFileOfAFewBytesIsMovedAsideAndSaid) {
    for (const std::string bytes : {std::string("x"), std::string(99, 'S')}) {
        SCOPED_TRACE(bytes.size());
        TempDir dir;
        WriteBytes(dir.File("preferences.db"), bytes);
        testing::internal::CaptureStderr();
        {
            PreferenceStore store(dir.Path());
            EXPECT_TRUE(store.IsPersistent());
            store.SetInt("COINS", 3);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("is damaged"), std::string::npos) << log;
        const auto backups = BackupsIn(dir.Path());
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(ReadBytes(backups[0]), bytes);
        EXPECT_EQ(PreferenceStore(dir.Path()).GetInt("COINS"), 3);
    }
}

}  // namespace
