#include "ui/time_left.h"
#include "engine/text/catalogue.h"

#include <cstdio>
#include <string>

namespace ui {

std::string FormatTimeLeft(std::chrono::seconds left) {
    if (left.count() <= 0) return engine::Tr("READY!");
    long long s = left.count();
    char text[32];
    // A day or more reads as days and hours, so the text keeps to the width of the gift's button.
    constexpr long long kDay = 24 * 3600, kMostDays = 99;
    if (s / kDay > kMostDays) return engine::Fill(engine::Tr("{days}d+"), "days", std::to_string(kMostDays));
    if (s >= kDay) {
        std::snprintf(text, sizeof text, "%02lld", s / 3600 % 24);
        return engine::Fill(engine::Fill(engine::Tr("{days}d {hours}h"), "days", std::to_string(s / kDay)), "hours", text);
    }
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

}  // namespace ui
