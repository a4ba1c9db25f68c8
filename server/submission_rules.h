#pragma once
#include <cstdint>
#include <string>

#include "daily/daily_course.h"
#include "replay/replay_file.h"

namespace server {

// Far more than any shot takes to settle, and than the screens before the first shot take:
// a replay claiming more frames than its shots allow is refused before it is played.
inline constexpr std::uint64_t kFramesPerShotBound = 60 * 60;
// The longest game the server plays (an hour of play; a worker plays it in a few seconds).
inline constexpr std::uint64_t kMaxPlayedFrames = 60 * 60 * 60;

struct Admission {
    bool ok = false;
    std::string error;   // one line when refused (422)
    std::string board;   // "daily/2027-01-05", "endless", "level/3"
    std::int64_t rankKey = 0;
};

// What is checked before a replay is played: the game's version, its board and the day, the
// course (the day's seed, hills and look; for the endless game, and the start screen a level is
// chosen from, the game's own course or one of a world's), and claims no game can have.
Admission Admit(const replay::Replay& replay, const daily::Date& todayUtc);

// The board's rank key of a result: smaller ranks higher. The day's course and the levels
// count strokes; the endless game counts holes, and strokes between equal holes.
std::int64_t RankKey(replay::ModeKind kind, std::uint32_t holes, std::uint32_t strokes);

// "2027-01-05" is the day before "2027-01-06".
daily::Date DayBefore(const daily::Date& day);

}  // namespace server
