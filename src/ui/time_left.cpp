/*
 * Splits a count of seconds into unpadded hours and two-digit minutes and seconds: 3725 gives
 * "1:02:05".
 */
#include "ui/time_left.h"

#include <cstdio>

namespace ui {

std::string FormatTimeLeft(std::chrono::seconds left) {
    if (left.count() <= 0) return "READY!";
    long long s = left.count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

}  // namespace ui
