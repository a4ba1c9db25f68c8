#include "ui/hud.h"

#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/round.h"
#include "progression/score_manager.h"

namespace ui {

void Hud::Refresh() const {
    const game::Round* round = game::Round::Current();
    if (round && score) score->SetNumber(round->Score());
    if (auto* keeper = progression::ScoreManager::Instance())
        if (bestScore) bestScore->SetNumber(keeper->HighScore());
    // A round counted in strokes (the day's) shows the strokes taken; any other game those left.
    if (round && strokeRemainingText)
        strokeRemainingText->SetNumber(round->Rules().holesToPlay > 0 ? static_cast<int>(round->Shots().size()) : round->Strokes());
}

void Hud::PopScore() const {
    if (scoreAnimator) scoreAnimator->Play("NewScore");
}

}  // namespace ui
