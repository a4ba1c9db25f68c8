#pragma once
#include <cstdint>
#include <vector>

#include "game/shot.h"

namespace replay {

// A fingerprint of a game as it is played: the ball's place after every physics step of play
// and every shot's step and bits. Two runs that part by one bit anywhere part here.
class PlayPrint {
public:
    PlayPrint();
    ~PlayPrint();
    PlayPrint(const PlayPrint&) = delete;
    PlayPrint& operator=(const PlayPrint&) = delete;

    // The print of play so far, with the game's shots mixed in.
    std::uint64_t Value(const std::vector<game::Shot>& shots) const;

private:
    void AfterStep();
    std::uint64_t hash_;
};

}  // namespace replay
