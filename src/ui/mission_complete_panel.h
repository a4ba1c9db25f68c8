#pragma once
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}
namespace progression {
class MyLevelManager;
}

namespace ui {

// The mission-complete panel's own part: it says which level was completed, offers the next
// level only once it is open (the unlock comes just after the goal, within the same hole), and
// sounds when it appears.
class MissionCompletePanel : public engine::Component {
public:
    progression::MyLevelManager* levels = nullptr;
    engine::ui::Text* caption = nullptr;   // "LEVEL 3: 3 HOLES SUNK"
    engine::GameObject* nextBtn = nullptr;

    // The level the next button plays; 0 when there is none to play.
    int NextLevel() const;
    void PlayNextLevel();

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace ui
