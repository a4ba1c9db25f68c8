// The daily course follows from the date alone: three fixed days give the same seed, look,
// ruggedness and wind on every machine and build (the figures were worked out apart from the
// game, from the rule written beside CourseFor), and only real days are taken.
#include <gtest/gtest.h>

#include "daily/daily_course.h"

namespace {

using daily::Date;
using progression::Theme;

TEST(DailyCourse, ThreeFixedDaysGiveTheirOwnCourse) {
    struct Day {
        const char* text;
        std::uint64_t seed;
        Theme look;
        int ruggedness;
        float maxWind;
    };
    for (const Day& day : {Day{"2027-01-05", 0xfc0e69fcba6e91f1ull, Theme::Snow, 9, 4.0f},
                           Day{"2028-02-29", 0x34a02d4913f9aa86ull, Theme::Desert, 6, 4.0f},
                           Day{"2099-12-31", 0xdef7bfbad454aac4ull, Theme::Desert, 7, 3.5f}}) {
        SCOPED_TRACE(day.text);
        std::optional<Date> date = daily::ParseDate(day.text);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->Text(), day.text);
        const daily::DailyCourse course = daily::CourseFor(*date);
        EXPECT_EQ(course.seed, day.seed);
        EXPECT_EQ(course.look, day.look);
        EXPECT_EQ(course.ruggedness, day.ruggedness);
        EXPECT_EQ(course.minWind, 1.0f);
        EXPECT_EQ(course.maxWind, day.maxWind);
    }
    EXPECT_EQ(daily::DailyCourse::kHoles, 9);
    EXPECT_EQ(daily::DailyCourse::kPickUpStrokes, 10);
}

TEST(DailyCourse, OnlyRealDaysAreTaken) {
    for (const char* bad : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "1999-12-31", "2027-1-05",
                            "2027/01/05", "+027-01-05", "2027-01-05x", ""})
        EXPECT_FALSE(daily::ParseDate(bad)) << bad;
    for (const char* good : {"2000-02-29", "2024-02-29", "2027-12-31"}) EXPECT_TRUE(daily::ParseDate(good)) << good;
}

TEST(DailyCourse, TheUtcDayOfAClock) {
    struct Case {
        std::int64_t seconds;
        Date date;
    };
    for (const Case& c : {Case{0, {1970, 1, 1}}, Case{-1, {1969, 12, 31}}, Case{1798761599, {2026, 12, 31}},
                          Case{1798761600, {2027, 1, 1}}, Case{1835395200, {2028, 2, 29}}, Case{4102444800, {2100, 1, 1}}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(daily::DateOfUnixTime(c.seconds), c.date);
    }
}

}  // namespace
