/*
 * Queues the achievements unlocked during play and shows them one at a time. Announce adds to
 * waiting_ and calls ShowNext only when nothing is up; Update counts the time and calls ShowNext
 * when it has run out. An empty showing_ is the sign of an idle toast, which both of them rely on.
 */
#include "ui/achievement_toast.h"

#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "progression/achievement_unlocker.h"
#include "services/game_services.h"
#include "sound/sound_manager.h"
#include "engine/text/catalogue.h"

namespace ui {

using game::GameState;

void AchievementToast::OnEnable() {
    progression::AchievementUnlocker::AchievementUnlocked.Subscribe(
        this, [this](const std::string& achievement) { Announce(achievement); });
    game::GameManager::GameStateChanged.Subscribe(this, [this](GameState now, GameState) { OnGameStateChanged(now); });
}

// The handlers capture this, so they come off as soon as the component is disabled.
void AchievementToast::OnDisable() {
    progression::AchievementUnlocker::AchievementUnlocked.Unsubscribe(this);
    game::GameManager::GameStateChanged.Unsubscribe(this);
}

void AchievementToast::Update() {
    if (showing_.empty()) return;
    shownFor_ += engine::Time::deltaTime;
    if (shownFor_ >= kShowSeconds) ShowNext();
}

void AchievementToast::Announce(const std::string& achievement) {
    if (!gameController || gameController->GetGameState() != GameState::Playing) return;
    waiting_.push_back(achievement);
    if (showing_.empty()) ShowNext();
}

// The current note is cleared before the queue is looked at, so an empty queue leaves the toast
// idle with its note hidden.
void AchievementToast::ShowNext() {
    showing_.clear();
    shownFor_ = 0;
    if (waiting_.empty()) {
        if (note) note->SetActive(false);
        return;
    }
    showing_ = std::move(waiting_.front());
    waiting_.pop_front();
    if (title) title->SetText(AchievementTitle(showing_));
    if (note) {
        note->SetActive(true);
        if (auto* pop = note->GetComponent<engine::ui::Animator>()) pop->Play("Show");
    }
    if (auto* sounds = sound::SoundManager::Instance()) sounds->PlaySound(sounds->unlock);
}

// With the queue emptied first, ShowNext can only take its idle branch.
void AchievementToast::Clear() {
    waiting_.clear();
    ShowNext();
}

void AchievementToast::OnGameStateChanged(GameState now) {
    if (now != GameState::Playing) Clear();
}

std::string AchievementTitle(const std::string& achievement) {
    // A catalogue entry with an empty title is passed over like a missing one.
    for (const services::AchievementInfo& info : services::GameServices::AchievementCatalogue())
        if (info.id == achievement && !info.title.empty()) return engine::Tr(info.title.c_str());
    return achievement;
}

}  // namespace ui
