/*
 * Two event handlers and a timer share the state here: the start of a game records the best to
 * beat, the first score above it shows the badge, and Update hides the badge once the time in
 * hideAt_ is reached.
 */
#include "ui/new_best_callout.h"

#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "game/game_manager.h"
#include "game/round.h"
#include "progression/score_manager.h"

namespace ui {

void NewBestCallout::OnEnable() {
    game::GameManager::GameStateChanged.Subscribe(this, [this](game::GameState now, game::GameState old) {
        // A new game (not the continue's return to play): the best it has to beat.
        if (now != game::GameState::Playing || old != game::GameState::Prepare) return;
        auto* keeper = progression::ScoreManager::Instance();
        // Read once per game, so scores are compared with the best as it stood at the start.
        bestAtStart_ = keeper ? keeper->HighScore() : 0;
        shownThisGame_ = false;
    });
    game::Round::ScoreCounted.Subscribe(this, [this](int score) {
        // With a best of 5, a score of 5 shows nothing and 6 shows the badge; the flag then keeps
        // 7 from showing it again.
        if (shownThisGame_ || bestAtStart_ <= 0 || score <= bestAtStart_ || !badge) return;
        shownThisGame_ = true;
        badge->SetActive(true);
        if (auto* pop = badge->GetComponent<engine::ui::Animator>()) pop->Play("Show");
        hideAt_ = engine::Time::time + seconds;
    });
}

void NewBestCallout::OnDisable() {
    game::GameManager::GameStateChanged.Unsubscribe(this);
    game::Round::ScoreCounted.Unsubscribe(this);
}

bool NewBestCallout::Showing() const { return badge && badge->ActiveSelf(); }

void NewBestCallout::Update() {
    // A negative hideAt_ means that no hiding is due.
    if (hideAt_ < 0 || engine::Time::time < hideAt_) return;
    hideAt_ = -1;
    engine::SetShown(badge, false);
}

}  // namespace ui
