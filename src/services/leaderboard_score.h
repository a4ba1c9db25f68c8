#pragma once
#include <cstdint>
#include <string>

namespace services {

// One score on a leaderboard, as the service keeps it and hands it back.
struct LeaderboardScore {
    std::string leaderboardName;
    std::int64_t value = 0;
    std::int64_t date = 0;  // when it was reported: seconds since 1970 (UTC)
    int rank = 0;           // 1 for the best
};

}  // namespace services
