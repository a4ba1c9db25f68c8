// Times kept in the save file as signed 64-bit numbers with a local-time marker.
#include "engine/store/stored_time.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <memory>

#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "support/temp_dir.h"

namespace {
using namespace std::chrono_literals;

// Checks how instants are coded as negative 64-bit numbers and how they pass through the
// preference store of a running engine. Each test starts with an engine opened on its own
// temporary directory, and reopening it there shows what reached the disk. Odd values go in by SQL
// or as plain strings and come back through GetTime, with the engine's log as a second witness.
// The UTC offset is static, so it is reset after each test.
class StoredTimeTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override {
        engine_.reset();
        engine::WallClock::fixedUtcOffset.reset();
    }
    // The old engine goes first, since make_unique alone would build the new one while the old
    // still had the directory in use. A reference taken from Store() earlier dies with it.
    void Open() {
        engine_.reset();
        engine::Engine::Options options;
        options.dataDir = data_.Path();
        engine_ = std::make_unique<engine::Engine>(options);
    }
    engine::PreferenceStore& Store() { return engine_->Preferences(); }

    testing_support::TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(StoredTimeTest, NewYear2020IsStoredAsTheKnownNumber) {
    engine::Instant newYear = engine::UtcInstant(2020, 1, 1);
    // Adding 2^63 gives 637134336000000000, the count of 100 ns steps from the start of year 1 to
    // 2020.
    EXPECT_EQ(engine::EncodeLocalTime(newYear), -8586237700854775807LL - 1);
    EXPECT_EQ(engine::ParseStoredTime("-8586237700854775808"), newYear);
    EXPECT_LT(engine::EncodeLocalTime(engine::kUnixEpoch), 0) << "the local marker makes every stored time negative";
}

TEST_F(StoredTimeTest, TheSameInstantRoundTripsWhateverTheLocalOffset) {
    engine::Instant at = engine::UtcInstant(2026, 3, 29, 1, 30) + engine::Ticks{1234567};
    const std::int64_t inUtc = engine::EncodeLocalTime(at);
    // The added minutes give all four the same duration type, which the braced list needs.
    for (auto offset : {-8h - 0min, 0h + 0min, 5h + 30min, 14h + 0min}) {
        engine::WallClock::fixedUtcOffset = std::chrono::duration_cast<std::chrono::seconds>(offset);
        EXPECT_EQ(engine::EncodeLocalTime(at), inUtc) << "offset " << offset.count() << " min";
        EXPECT_EQ(engine::DecodeLocalTime(engine::EncodeLocalTime(at)), at);
    }
}

TEST_F(StoredTimeTest, AStoredTimeIsDurableAndReadBack) {
    engine::Instant at = engine::UtcInstant(2026, 12, 24, 18);
    engine::StoreTime(Store(), "WHEN", at);
    Open();
    EXPECT_EQ(engine::GetTime(Store(), "WHEN", engine::kUnixEpoch), at);
}

TEST_F(StoredTimeTest, AbsentEmptyAndGarbageTimesReadAsTheDefault) {
    const engine::Instant fallback = engine::UtcInstant(2001, 2, 3);
    EXPECT_EQ(engine::GetTime(Store(), "ABSENT", fallback), fallback);
    // Has to come before the loops below, whose log messages contain these same words.
    EXPECT_FALSE(engine_->LogContains("is not a time")) << "an absent time is no fault";

    // Stored by hand or by another program: each reads as the default, and is said in the log.
    int odd = 0;
    for (const char* value : {"''", "637000000000000000", "6.37e17", "x'00ff'", "NULL"}) {
        SCOPED_TRACE(value);
        const std::string key = "ODD" + std::to_string(++odd);
        const std::string sql = "INSERT INTO prefs (key, value) VALUES ('" + key + "', " + value + ")";
        ASSERT_EQ(sqlite3_exec(Store().Database(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(engine::GetTime(Store(), key, fallback), fallback);
        EXPECT_TRUE(engine_->LogContains(key + " is not a time"));
    }

    // The third is a valid time but for its last character; the last exceeds the signed 64-bit
    // limit of about 9.2e18.
    for (const char* garbage : {"tomorrow", "12 34", "-8586237700854775808x", "99999999999999999999"}) {
        Store().SetString("GARBAGE", garbage);
        EXPECT_EQ(engine::GetTime(Store(), "GARBAGE", fallback), fallback) << garbage;
        EXPECT_EQ(Store().GetString("GARBAGE"), garbage) << "left for the caller to replace";
    }
    EXPECT_TRUE(engine_->LogContains("GARBAGE is not a time"));
}

}  // namespace
