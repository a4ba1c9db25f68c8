#pragma once
#include <deque>
#include <string>

#include "engine/core/object.h"
#include "game/game_state.h"

namespace engine::ui {
class Text;
}
namespace game {
class GameManager;
}

namespace ui {

// A short note at the top of the view, under the heads-up display, for every achievement the
// player earns during play: the achievement's title for a moment, with the unlock sound. One
// earned while another shows waits its turn, so none goes unseen. The note is for play only:
// when the game stops being played, what is shown and what waits are dropped.
class AchievementToast : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.5f;  // game time: a paused game holds the note

    // Scene references: the note, hidden between achievements, and its title line.
    engine::GameObject* note = nullptr;
    engine::ui::Text* title = nullptr;

    // The achievement shown now ("" when none) and how many wait after it.
    const std::string& Showing() const { return showing_; }
    size_t Waiting() const { return waiting_.size(); }

    const game::GameManager* gameController = nullptr;  // notes show only while it is played
    // Shows the achievement now, or after the ones before it; outside play it is not shown.
    void Announce(const std::string& achievement);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowNext();
    void Clear();
    void OnGameStateChanged(game::GameState now);

    std::string showing_;
    std::deque<std::string> waiting_;
    float shownFor_ = 0;  // game seconds the current note has been up
};

// The name the player sees for an achievement: its title in the achievements list, or the name
// it is unlocked by when the list has no title for it.
std::string AchievementTitle(const std::string& achievement);

}  // namespace ui
