// What the browser test and benchmark read from the running game: the page calls these to see the
// strokes left, the best score and the game's state, instead of reading numbers off the canvas.
// Only in the browser build; the game itself never calls them.
#include <emscripten.h>

#include "autoplay/live_game.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "progression/score_manager.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int fairway_strokes() {
    const autoplay::LiveGame g = autoplay::LiveGame::Find();
    return g.ball ? g.ball->Hitcount() : -1;
}

EMSCRIPTEN_KEEPALIVE int fairway_best_score() {
    const auto* score = progression::ScoreManager::Instance();
    return score ? score->HighScore() : -1;
}

EMSCRIPTEN_KEEPALIVE int fairway_game_state() {
    const auto* manager = game::GameManager::Instance();
    return manager ? static_cast<int>(manager->GetGameState()) : -1;
}

}  // extern "C"
