#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "progression/level_table.h"

namespace daily {

// A day of the calendar (UTC).
struct Date {
    int year = 2027, month = 1, day = 1;
    bool operator==(const Date&) const = default;
    // The day as the number yyyymmdd: 20270105.
    std::uint32_t Number() const { return static_cast<std::uint32_t>(year * 10000 + month * 100 + day); }
    std::string Text() const;  // "2027-01-05"
};

// "YYYY-MM-DD", a day that exists (leap years counted), from 2000 to 9999; nothing otherwise.
std::optional<Date> ParseDate(std::string_view text);
// The UTC day `secondsSinceEpoch` falls on.
Date DateOfUnixTime(std::int64_t secondsSinceEpoch);

// The day's course, the same for every player everywhere: it follows from the date alone, by
// integer arithmetic another program can repeat:
//   seed       = splitmix64(yyyymmdd), the step of SplitMix64 applied once to the day's number
//   look       = snow when bit 8 of the seed is set, else desert
//   ruggedness = 5 + (seed >> 16) % 6 surface points a segment (world 1's levels have 5, world 2's 10)
//   wind       = from 1 to 2 + 0.5 * ((seed >> 24) % 5) units, each hole's drawn from the seed as a game's are
// Nine holes, counted in strokes: fewest wins, and a hole is picked up after ten and counts ten.
struct DailyCourse {
    static constexpr int kHoles = 9;
    static constexpr int kPickUpStrokes = 10;
    Date date;
    std::uint64_t seed = 0;
    progression::Theme look = progression::Theme::Desert;
    int ruggedness = 5;
    float minWind = 1, maxWind = 2;
};

std::uint64_t SplitMix64(std::uint64_t x);
DailyCourse CourseFor(const Date& date);
// The day of the number yyyymmdd, if it is a real one.
std::optional<Date> DateOfNumber(std::uint32_t number);

// The day's course the game plays, when it plays one: read where the scene is built.
std::optional<DailyCourse>& ChosenCourse();

}  // namespace daily
