/*
 * Turns numbers and dates into text for the language Catalogue::Current() names, asked anew on
 * each call so that the next text follows a change of language. Whole numbers take their separator
 * and grouping threshold from one style lookup. Decimals and dates test the code themselves, and
 * only "en" keeps the decimal point and the month names.
 */
#include "engine/text/local_format.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/text/catalogue.h"

namespace engine {

namespace {

struct NumberStyle {
    const char* separator;   // between groups of three digits
    int fewestDigits;        // numbers shorter than this are not grouped
};

NumberStyle StyleOf(std::string_view code) {
    if (code == "de" || code == "it" || code == "pt_BR") return {".", 4};
    if (code == "es") return {".", 5};                  // Spanish leaves four digits whole
    if (code == "fr" || code == "ru") return {"\xC2\xA0", 4};  // a space that never breaks
    if (code == "pl") return {"\xC2\xA0", 5};
    return {",", 4};
}

}  // namespace

std::size_t FormatNumberInto(long long n, char* buffer) {
    char digits[24];
    // Negated after the cast to unsigned: the lowest long long has no positive counterpart, and
    // negating it as signed would overflow.
    const unsigned long long magnitude = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const int count = std::snprintf(digits, sizeof digits, "%llu", magnitude);
    const NumberStyle style = StyleOf(Catalogue::Current());
    const std::size_t separatorLength = std::strlen(style.separator);
    std::size_t length = 0;
    if (n < 0) buffer[length++] = '-';
    for (int i = 0; i < count; ++i) {
        // A separator goes in when the digits left, this one included, are a multiple of three:
        // 12480 has count 5, so it falls at i = 2, after "12". The test on i keeps 480 from
        // starting with one.
        if (i > 0 && count >= style.fewestDigits && (count - i) % 3 == 0) {
            std::memcpy(buffer + length, style.separator, separatorLength);
            length += separatorLength;
        }
        buffer[length++] = digits[i];
    }
    buffer[length] = '\0';
    return length;
}

std::string LocalNumber(long long n) {
    char buffer[40];
    return std::string(buffer, FormatNumberInto(n, buffer));
}

std::string LocalDecimal(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string written = text;
    // The format writes no grouping, so the only '.' to swap is the decimal one.
    if (Catalogue::Current() != "en")
        for (char& c : written)
            if (c == '.') c = ',';
    return written;
}

std::string LocalDate(int year, int month, int day) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string_view code = Catalogue::Current();
    char text[40];
    if (code == "en") {
        // A month outside 1 to 12 prints "?" instead of reading past the table.
        const char* name = month >= 1 && month <= 12 ? kMonths[month - 1] : "?";
        std::snprintf(text, sizeof text, "%02d %s %04d", day, name, year);
    } else {
        const char separator = code == "de" || code == "pl" || code == "ru" ? '.' : '/';
        std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", day, separator, month, separator, year);
    }
    return text;
}

}  // namespace engine
