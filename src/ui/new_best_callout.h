#pragma once
#include "engine/core/object.h"

namespace ui {

// "NEW BEST!" for a moment in play, the moment the game's score passes the best it started
// with (once a game; a first game, with no best to beat, shows none).
class NewBestCallout : public engine::Component {
public:
    engine::GameObject* badge = nullptr;
    float seconds = 1.8f;

    bool Showing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int bestAtStart_ = 0;
    bool shownThisGame_ = false;
    double hideAt_ = -1;
};

}  // namespace ui
