#pragma once
#include <string>

namespace ui {

class AppInfo;

// The message COPY MESSAGE puts on the clipboard: the game's name, the score of the game and
// the store page to get it from (the App Store's on an iPhone, Google Play's elsewhere).
std::string ShareMessage(const AppInfo& info, int score);

}  // namespace ui
