#pragma once
#include <optional>
#include <string>

#include "daily/daily_course.h"

namespace engine {
class PreferenceStore;
}

namespace daily {

// The day's rounds the player has finished, kept in the save: each day's fewest strokes, and
// the streak of days in a row on which the day's own round was finished on that day.
class DailyRecord {
public:
    static constexpr const char* STREAK = "DAILY_STREAK";      // days in a row, up to the last day below
    static constexpr const char* LAST_DAY = "DAILY_LAST_DAY";  // the last such day, as yyyymmdd
    // "DAILY_BEST_20270105": the day's fewest strokes.
    static std::string BestKey(const Date& day);

    explicit DailyRecord(engine::PreferenceStore& store) : store_(store) {}

    std::optional<int> Best(const Date& day) const;
    // The streak as it stands today: broken (0) once a whole day has gone by without a round.
    int Streak(const Date& today) const;
    // A round of `day` was finished with these strokes on `today`; true when it is the day's new
    // best. Only the day's own round played on that day counts for the streak.
    bool RoundFinished(const Date& day, int strokes, const Date& today);

private:
    engine::PreferenceStore& store_;
};

// The UTC day of the calendar clock (a test's fixed instant too).
Date Today();
Date DayBefore(const Date& day);

}  // namespace daily
