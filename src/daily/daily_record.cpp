/*
 * Keeps daily results as integers in the preference store: one best per course day, and a streak
 * count that has meaning only beside the last day that extended it. RoundFinished reads through
 * Best and Streak before it writes.
 */
#include "daily/daily_record.h"

#include <chrono>

#include "engine/store/preferences.h"
#include "engine/time/wall_clock.h"

namespace daily {

std::string DailyRecord::BestKey(const Date& day) { return "DAILY_BEST_" + std::to_string(day.Number()); }

std::optional<int> DailyRecord::Best(const Date& day) const {
    const int best = store_.GetInt(BestKey(day), 0);
    if (best <= 0) return std::nullopt;  // none, or nothing a round can come to
    return best;
}

int DailyRecord::Streak(const Date& today) const {
    const int last = store_.GetInt(LAST_DAY, 0);
    // Compared through the calendar, not by subtracting one: on 20270301 a last day of 20270228
    // still holds the streak.
    if (last != static_cast<int>(today.Number()) && last != static_cast<int>(DayBefore(today).Number())) return 0;
    return std::max(0, store_.GetInt(STREAK, 0));
}

bool DailyRecord::RoundFinished(const Date& day, int strokes, const Date& today) {
    const std::optional<int> best = Best(day);
    // An equal score is no new best.
    const bool newBest = strokes > 0 && (!best || strokes < *best);
    if (newBest) store_.SetInt(BestKey(day), strokes);
    // A second round on the same day leaves the streak alone.
    if (day == today && store_.GetInt(LAST_DAY, 0) != static_cast<int>(today.Number())) {
        // Must come before LAST_DAY is written: after a gap Streak gives 0 and the count restarts
        // at 1, whereas with today already stored the old count would carry on.
        store_.SetInt(STREAK, Streak(today) + 1);
        store_.SetInt(LAST_DAY, static_cast<int>(today.Number()));
    }
    return newBest;
}

Date Today() {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Now() - engine::kUnixEpoch);
    return DateOfUnixTime(seconds.count());
}

Date DayBefore(const Date& day) {
    // Noon of the day, a day back: no leap second or zone can move it across two days.
    const auto noon = engine::UtcInstant(day.year, static_cast<unsigned>(day.month), static_cast<unsigned>(day.day), 12);
    return DateOfUnixTime(std::chrono::duration_cast<std::chrono::seconds>(noon - engine::kUnixEpoch).count() - 86400);
}

}  // namespace daily
