#pragma once
// Numbers and dates written the way the player's language writes them: "12,480" in English,
// "12.480" in German, "12 480" in French, Polish and Russian.
#include <cstddef>
#include <string>

namespace engine {

// Writes n into buffer (at least 32 bytes) with the language's digit grouping; returns its length.
std::size_t FormatNumberInto(long long n, char* buffer);
std::string LocalNumber(long long n);
// A number with this many decimals, the decimal point as the language writes it ("2.5", "2,5").
std::string LocalDecimal(double value, int decimals);
// A day of the calendar: "02 Jan 2027" in English, "02.01.2027" in German.
std::string LocalDate(int year, int month, int day);

}  // namespace engine
