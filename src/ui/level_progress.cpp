/*
 * Each frame, shows the goal pill only during play on a level that has a goal, and rewrites its
 * text only when the score or the goal differs from the pair last written.
 */
#include "ui/level_progress.h"

#include <algorithm>
#include <optional>

#include "engine/text/catalogue.h"
#include "engine/text/local_format.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "progression/my_level_manager.h"

namespace ui {

// The goal, not the count, picks singular or plural, and the count stops at the goal: 7 holes for
// a goal of 5 reads "5 / 5 HOLES".
std::string LevelProgress::Caption(int holes, int goal) {
    return engine::Fill(engine::TrN("{holes} / {n} HOLE", "{holes} / {n} HOLES", goal), "holes",
                        engine::LocalNumber(std::min(holes, goal)));
}

void LevelProgress::Update() {
    game::GameManager* gm = gameController;
    std::optional<int> goal = levels ? levels->Choice().Goal() : std::nullopt;
    const bool inPlay = gm && gm->GetGameState() == game::GameState::Playing;
    engine::SetShown(pill, inPlay && goal.has_value());
    if (!inPlay || !goal || !text) return;
    // A point is a hole sunk.
    const int holes = gm->round.Score();
    if (holes == shownHoles_ && *goal == shownGoal_) return;
    shownHoles_ = holes;
    shownGoal_ = *goal;
    text->SetText(Caption(holes, *goal));
}

}  // namespace ui
