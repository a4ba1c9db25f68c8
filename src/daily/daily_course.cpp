/*
 * Derives a course's settings from a calendar date alone, so the same date gives the same course.
 * Dates come from text, a packed number or Unix time; the first two pass through ParseDate, which
 * refuses impossible days. CourseFor then hashes the date into a seed and reads each setting from
 * different bits of it.
 */
#include "daily/daily_course.h"

#include <charconv>
#include <cstdio>

namespace daily {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The loop refuses a minus sign, which from_chars would accept; empty text fails in from_chars.
bool Digits(std::string_view text, int& out) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

}  // namespace

std::string Date::Text() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

std::optional<Date> ParseDate(std::string_view text) {
    Date d;
    // The length is tested first, which keeps the indexing and the substr calls below in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!Digits(text.substr(0, 4), d.year) || !Digits(text.substr(5, 2), d.month) || !Digits(text.substr(8, 2), d.day))
        return std::nullopt;
    // The month's range is tested before DaysIn uses it as an index.
    if (d.year < 2000 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) return std::nullopt;
    return d;
}

Date DateOfUnixTime(std::int64_t secondsSinceEpoch) {
    // Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm), floor division for times before it.
    std::int64_t days = secondsSinceEpoch / 86400 - (secondsSinceEpoch % 86400 < 0 ? 1 : 0);
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March here, which puts the leap day at the end of the year; January and
    // February therefore add 1 to the year below. Second 0 gives doy 306 and mp 10, hence
    // 1970-01-01.
    const std::int64_t mp = (5 * doy + 2) / 153;
    Date d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

// Every step can be undone, so different inputs never share a result.
std::uint64_t SplitMix64(std::uint64_t x) {
    std::uint64_t z = x + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// 20240229 splits into 2024, 2 and 29; going through the text applies ParseDate's checks, so
// 20230229 yields nothing.
std::optional<Date> DateOfNumber(std::uint32_t number) {
    const Date d{static_cast<int>(number / 10000), static_cast<int>(number / 100 % 100), static_cast<int>(number % 100)};
    return ParseDate(d.Text());
}

// Returns a reference to the one shared value, empty until a caller sets it.
std::optional<DailyCourse>& ChosenCourse() {
    static std::optional<DailyCourse> chosen;
    return chosen;
}

DailyCourse CourseFor(const Date& date) {
    DailyCourse c;
    c.date = date;
    c.seed = SplitMix64(date.Number());
    c.look = (c.seed >> 8) & 1 ? progression::Theme::Snow : progression::Theme::Desert;
    // The remainder is 0 to 5, so ruggedness runs from 5 to 10; the wind limit below runs from 2
    // to 4 in halves.
    c.ruggedness = 5 + static_cast<int>((c.seed >> 16) % 6);
    c.maxWind = 2.0f + 0.5f * static_cast<float>((c.seed >> 24) % 5);
    return c;
}

}  // namespace daily
