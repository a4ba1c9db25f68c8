/*
 * Answers calendar questions from the system clock and the C library's local time zone, unless a
 * fixed instant or a fixed offset is set; each override replaces only its own answer.
 */
#include "engine/time/wall_clock.h"

#include <ctime>

namespace engine {

Instant WallClock::Now() {
    if (fixedNow) return *fixedNow;
    return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
}

std::chrono::seconds WallClock::UtcOffsetAt(Instant at) {
    if (fixedUtcOffset) return *fixedUtcOffset;
    std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(at));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

Instant UtcInstant(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    // The time parts are added as plain durations, so hour 25 lands on 01:00 of the next day.
    return time_point_cast<Ticks>(date + hours{hour} + minutes{minute} + seconds{second});
}

}  // namespace engine
