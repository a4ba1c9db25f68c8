#pragma once
#include <string>

#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace game {
class GameManager;
}
namespace progression {
class MyLevelManager;
}

namespace ui {

// A level's goal and how far the game has come towards it, in the heads-up display while a
// level is played: "2 / 5 HOLES". The endless game has no goal and shows nothing.
class LevelProgress : public engine::Component {
public:
    engine::GameObject* pill = nullptr;
    engine::ui::Text* text = nullptr;
    game::GameManager* gameController = nullptr;  // handed where the scene is built
    progression::MyLevelManager* levels = nullptr;

    static std::string Caption(int holes, int goal);

protected:
    void Update() override;

private:
    int shownHoles_ = -1, shownGoal_ = -1;
};

}  // namespace ui
