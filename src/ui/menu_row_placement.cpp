/*
 * Picks the row's offset once per enabling, so a change of game state while the row stays shown
 * does not move it.
 */
#include "ui/menu_row_placement.h"

#include "engine/ui/ui_rect.h"
#include "game/game_manager.h"

namespace ui {

void MenuRowPlacement::OnEnable() {
    auto* rect = gameObject()->GetComponent<engine::ui::UIRect>();
    if (!rect) return;
    const bool atStart = !gameController || gameController->GetGameState() == game::GameState::Prepare;
    rect->offset = atStart ? startOffset : gameOverOffset;
}

}  // namespace ui
