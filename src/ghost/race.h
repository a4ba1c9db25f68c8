#pragma once
// The race: a game played against any replay, its shots as the ghost.
//
//   bool ghost::StartRace(const replay::Replay& rival);
//
// Starts a game in the rival's mode (the endless game, level N or the day D's course) on the
// rival's seed, so the course is the one it played, and its shots play as the ghost beside the
// player's ball, hole by hole, whatever the GHOSTS switch says. The scene reloads at the next
// frame; false (and nothing started) for a replay whose day or level this game cannot play, or
// of a level the player has not opened yet. A watch in progress ends first.
// A race counts as any game does: its best is kept, its coins earned. A rival whose replay
// does not say where its holes began races without a ghost.
#include <optional>
#include <utility>

#include "replay/replay_file.h"

namespace ghost {

bool StartRace(const replay::Replay& rival);

// The rival waiting for the race's game to begin; the ghost takes it then, so the games after
// the race play against the best kept again.
class Race {
public:
    static bool Pending() { return rival_.has_value(); }
    static std::optional<replay::Replay> TakeRival() { return std::exchange(rival_, std::nullopt); }

private:
    friend bool StartRace(const replay::Replay& rival);
    static inline std::optional<replay::Replay> rival_;
};

}  // namespace ghost
