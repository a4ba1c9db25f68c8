// The record of the days played: each day's fewest strokes, and the streak of days in a row on
// which the day's own round was finished, broken once a whole day goes by without one.
#include <gtest/gtest.h>

#include "daily/daily_record.h"
#include "engine/store/preferences.h"

namespace {

daily::Date Day(const char* text) { return *daily::ParseDate(text); }

TEST(DailyRecord, TheDaysBestIsItsFewestStrokes) {
    engine::PreferenceStore store("");
    daily::DailyRecord record(store);
    const daily::Date day = Day("2027-01-05");
    EXPECT_FALSE(record.Best(day));
    EXPECT_TRUE(record.RoundFinished(day, 30, day));
    EXPECT_FALSE(record.RoundFinished(day, 34, day)) << "a worse round is no new best";
    EXPECT_EQ(record.Best(day), 30);
    EXPECT_TRUE(record.RoundFinished(day, 27, day));
    EXPECT_EQ(record.Best(day), 27);
    EXPECT_FALSE(record.Best(Day("2027-01-06"))) << "each day has its own";
    store.SetString(daily::DailyRecord::BestKey(day), "many");
    EXPECT_FALSE(record.Best(day)) << "a damaged best reads as none";
}

TEST(DailyRecord, TheStreakCountsDaysInARow) {
    struct Step {
        const char* played;  // the day a round of its own course was finished on
        const char* today;   // the day the streak is read
        int streak;
    };
    const Step steps[] = {
        {"2027-12-30", "2027-12-30", 1},
        {"2027-12-30", "2027-12-30", 1},  // a second round the same day adds nothing
        {"2027-12-31", "2028-01-01", 2},  // read the next day: not broken yet
        {"2028-01-01", "2028-01-01", 3},  // across the new year
        {nullptr, "2028-01-03", 0},       // a whole day without a round breaks it
        {"2028-01-03", "2028-01-03", 1},
        {"2028-02-28", "2028-02-29", 1},  // weeks later: a new streak, not broken the next day
        {"2028-02-29", "2028-02-29", 2},  // the leap day follows on from it
        {"2028-03-01", "2028-03-01", 3},
    };
    engine::PreferenceStore store("");
    daily::DailyRecord record(store);
    for (const Step& s : steps) {
        if (s.played) record.RoundFinished(Day(s.played), 40, Day(s.played));
        EXPECT_EQ(record.Streak(Day(s.today)), s.streak)
            << "played " << (s.played ? s.played : "none") << ", read " << s.today;
    }
}

TEST(DailyRecord, AnotherDaysCourseCountsForItsBestOnly) {
    engine::PreferenceStore store("");
    daily::DailyRecord record(store);
    const daily::Date today = Day("2027-03-10");
    EXPECT_TRUE(record.RoundFinished(Day("2027-01-05"), 25, today));
    EXPECT_EQ(record.Streak(today), 0);
    EXPECT_EQ(record.Best(Day("2027-01-05")), 25);
}

TEST(DailyRecord, TheDayBeforeCrossesMonthsYearsAndLeapDays) {
    EXPECT_EQ(daily::DayBefore(Day("2027-01-01")), Day("2026-12-31"));
    EXPECT_EQ(daily::DayBefore(Day("2028-03-01")), Day("2028-02-29"));
    EXPECT_EQ(daily::DayBefore(Day("2027-03-01")), Day("2027-02-28"));
    EXPECT_EQ(daily::DayBefore(Day("2027-07-15")), Day("2027-07-14"));
}

}  // namespace
