#pragma once

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace ui {

// The start screen's own widgets: the shade over the course, the title with PLAY, LEVELS, and
// the daily gift's button with its line of the time left.
struct StartScreen {
    engine::GameObject* bgHome = nullptr;
    engine::GameObject* title = nullptr;
    engine::GameObject* playBtn = nullptr;
    engine::GameObject* levelsbtn = nullptr;
    engine::GameObject* giftBtn = nullptr;
    engine::ui::Text* giftTimeText = nullptr;

    // The time left to the next gift, read from the save once a second while the button shows.
    void UpdateGiftTime(float unscaledDelta);
    void RefreshGiftTimeNow() { giftTimeRefresh_ = 0; }

private:
    float giftTimeRefresh_ = 0;  // seconds until the gift's time left is read again
};

}  // namespace ui
