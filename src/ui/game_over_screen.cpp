/*
 * Copies the game summary's figures into whichever texts the scene has set, and leaves them all
 * unchanged when there is no summary.
 */
#include "ui/game_over_screen.h"

#include "engine/ui/text.h"
#include "ui/game_summary.h"

namespace ui {

void GameOverScreen::FillSummary() const {
    auto* figures = GameSummary::Instance();
    if (!figures) return;
    if (summaryHoles) summaryHoles->SetNumber(figures->Holes());
    if (summaryStrokes) summaryStrokes->SetNumber(figures->Strokes());
    if (summaryHolesInOne) summaryHolesInOne->SetNumber(figures->HolesInOne());
    if (summaryLongest) summaryLongest->SetText(FormatMetres(figures->LongestShot()));
}

}  // namespace ui
