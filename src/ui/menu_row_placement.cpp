/*
 * The offset is chosen from the game state at the moment of enabling, and a missing game manager
 * counts as the start screen.
 */
#include "ui/menu_row_placement.h"

#include "engine/ui/ui_rect.h"
#include "game/game_manager.h"

namespace ui {

void MenuRowPlacement::OnEnable() {
    auto* rect = gameObject()->GetComponent<engine::ui::UIRect>();
    if (!rect) return;
    auto* gm = game::GameManager::Instance();
    const bool atStart = !gm || gm->GetGameState() == game::GameState::Prepare;
    rect->offset = atStart ? startOffset : gameOverOffset;
}

}  // namespace ui
