#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// An instant counted in ticks of 100 nanoseconds, the resolution the save file keeps times in.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using Instant = std::chrono::time_point<std::chrono::system_clock, Ticks>;

// The calendar clock (not game time): daily gifts and rating prompts count real days.
// Tests set a fixed instant and offset so that days can pass in a moment.
struct WallClock {
    static Instant Now();
    // The local time's offset from UTC at `at` (daylight saving included).
    static std::chrono::seconds UtcOffsetAt(Instant at);

    static inline std::optional<Instant> fixedNow;
    static inline std::optional<std::chrono::seconds> fixedUtcOffset;
};

// 1970-01-01 00:00:00 UTC.
constexpr Instant kUnixEpoch{};

// The instant of a UTC calendar date and time.
Instant UtcInstant(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

}  // namespace engine
