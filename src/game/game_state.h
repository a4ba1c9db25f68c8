#pragma once
#include <cstdint>

namespace game {

enum class GameState : int32_t {
    Prepare = 0,      // start screen up, ball not playable
    Playing = 1,      // a game is in progress
    Paused = 2,       // declared for completeness; pausing keeps the state as it is
    PreGameOver = 3,  // out of strokes; the continue offer may be running
    GameOver = 4,     // the game has ended for good
};

}  // namespace game
