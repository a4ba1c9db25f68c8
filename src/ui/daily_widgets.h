#pragma once
#include <array>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace ui {

// The day's course on the screens: DAILY on the start screen with today's best and the streak
// under its name, and the day's card on the game-over screen of a day's round (each hole's
// strokes, the total, the day's best and the streak), shown in place of the game's figures.
struct DailyWidgets {
    static constexpr int kCardHoles = 9;
    engine::GameObject* button = nullptr;
    engine::ui::Text* line = nullptr;
    engine::GameObject* card = nullptr;
    std::array<engine::ui::Text*, kCardHoles> cardStrokes{};
    engine::ui::Text* cardLine = nullptr;

    // Today's best and the streak, read from the save once a second while DAILY shows.
    void UpdateLine(float unscaledDelta);
    // The card of the round just played.
    void FillCard() const;

private:
    float lineRefresh_ = 0;  // seconds until the line is read again
};

}  // namespace ui
