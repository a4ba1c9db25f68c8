#pragma once
#include <string>

#include "engine/core/object.h"

namespace ui {

class UIManager;

// The device's back key: it closes the top-most panel and turns down a running continue offer;
// then in play it pauses, on the game-over screen it goes home, and only on the start screen does
// it ask whether to leave the game.
class AndroidBackButtonHandler : public engine::Component {
public:
    UIManager* flow = nullptr;  // the screen flow whose panels it closes
    std::string title = "Exit Game";
    std::string message = "Are you sure you want to exit?";
    std::string yesButton = "Yes";
    std::string noButton = "No";

protected:
    void Update() override;
};

}  // namespace ui
