// What the browser test and benchmark read from the running game: the page calls these to see the
// strokes left, the best score, the game's state and where PLAY is, instead of reading them off
// the canvas.
// Only in the browser build; the game itself never calls them.
#include <emscripten.h>

#include "autoplay/live_game.h"
#include "engine/system/engine.h"
#include "engine/ui/ui_rect.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "progression/score_manager.h"
#include "services/file_download.h"
#include "sharing/share_files.h"
#include "ui/ui_manager.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int fairway_strokes() {
    const autoplay::LiveGame g = autoplay::LiveGame::Find();
    return g.manager ? g.manager->round.Strokes() : -1;
}

EMSCRIPTEN_KEEPALIVE int fairway_best_score() {
    const auto* score = progression::ScoreManager::Instance();
    return score ? score->HighScore() : -1;
}

EMSCRIPTEN_KEEPALIVE int fairway_game_state() {
    const auto* manager = game::GameManager::Instance();
    return manager ? static_cast<int>(manager->GetGameState()) : -1;
}

// The centre of the PLAY button as a fraction of the view, from its left and from its top;
// -1 while there is none.
EMSCRIPTEN_KEEPALIVE float fairway_play_button(int fromTop) {
    if (!engine::Engine::Exists()) return -1;
    engine::Engine& engine = engine::Engine::Get();
    const auto* flow = engine.FindObjectOfType<ui::UIManager>();
    const engine::GameObject* button = flow ? flow->playBtn : nullptr;
    const auto* rect = button ? button->GetComponent<engine::ui::UIRect>() : nullptr;
    if (!rect || !button->ActiveInHierarchy()) return -1;
    const engine::Vec2 centre = rect->ScreenBounds().Center();  // pixels, from the bottom-left
    return fromTop ? 1.0f - centre.y / static_cast<float>(engine.ScreenHeight())
                   : centre.x / static_cast<float>(engine.ScreenWidth());
}

// Saves a small picture the way the share screen does and offers it as a download; 1 when the
// browser took it.
EMSCRIPTEN_KEEPALIVE int fairway_offer_test_download() {
    sharing::Picture picture;
    picture.width = picture.height = 2;
    picture.rgba.assign(2 * 2 * 4, 200);
    const sharing::SaveResult saved = sharing::SavePicture(picture, "/tmp", "EndlessFairway-test");
    return saved.saved && services::OfferAsDownload(saved.path) ? 1 : 0;
}

}  // extern "C"
