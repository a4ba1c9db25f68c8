#include "ui/time_left.h"

#include <cstdio>

namespace ui {

std::string FormatTimeLeft(std::chrono::seconds left) {
    if (left.count() <= 0) return "READY!";
    long long s = left.count();
    char text[32];
    // A day or more reads as days and hours, so the text keeps to the width of the gift's button.
    constexpr long long kDay = 24 * 3600, kMostDays = 99;
    if (s / kDay > kMostDays) return "99d+";
    if (s >= kDay)
        std::snprintf(text, sizeof text, "%lldd %02lldh", s / kDay, s / 3600 % 24);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

}  // namespace ui
