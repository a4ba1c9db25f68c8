#pragma once
#include <chrono>
#include <string>

namespace ui {

// The wait shown on the gift button: "READY!" once nothing is left, else hours, minutes and
// seconds ("5:59:59"), the seconds rounded up so that "0:00:00" is never shown while waiting.
std::string FormatTimeLeft(std::chrono::seconds left);

}  // namespace ui
