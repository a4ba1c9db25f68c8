#pragma once

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace ui {

// The heads-up display of play: the header (best score, pause button), the score in its middle,
// and under it the strokes left and the wind.
struct Hud {
    engine::GameObject* header = nullptr;
    engine::ui::Text* score = nullptr;
    engine::ui::Animator* scoreAnimator = nullptr;  // on the score: its pop, found at start-up
    engine::ui::Text* bestScore = nullptr;
    engine::GameObject* strokeBox = nullptr;
    engine::ui::Text* strokeRemainingText = nullptr;
    engine::GameObject* windBox = nullptr;
    engine::GameObject* pauseBtn = nullptr;  // shown while a game is played

    // The score, the best score and the strokes left (taken, in a day's round), as they stand.
    void Refresh() const;
    // The score pops on every point.
    void PopScore() const;
};

}  // namespace ui
