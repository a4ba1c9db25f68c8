#pragma once
#include <string>

#include "engine/core/object.h"

namespace ui {

// The device's back key asks whether to leave the game.
class AndroidBackButtonHandler : public engine::Component {
public:
    std::string title = "Exit Game";
    std::string message = "Are you sure you want to exit?";
    std::string yesButton = "Yes";
    std::string noButton = "No";

protected:
    void Update() override;
};

}  // namespace ui
