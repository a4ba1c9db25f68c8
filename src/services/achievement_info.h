#pragma once
#include <string>

namespace services {

// An achievement as the achievements view presents it.
struct AchievementInfo {
    std::string id;           // the name the game unlocks it by
    std::string title;        // shown in the view; the id when empty
    std::string description;  // what earns it
};

}  // namespace services
