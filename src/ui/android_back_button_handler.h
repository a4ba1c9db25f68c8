#pragma once
#include <string>

#include "engine/core/object.h"

namespace ui {

class UIManager;

// The device's back key: it closes the top-most panel, turns down a running continue offer, and
// on a bare screen asks whether to leave the game.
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
