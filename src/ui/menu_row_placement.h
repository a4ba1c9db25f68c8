#pragma once
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace game {
class GameManager;
}

namespace ui {

// The menu row is shared by the start and game-over screens but sits differently on each: on the
// start screen it keeps above the course, so that the tee and the flag stay in sight; on the
// game-over screen it goes to the bottom edge, under the end buttons. It takes its place each
// time it shows.
class MenuRowPlacement : public engine::Component {
public:
    engine::Vec2 startOffset{};     // offset of the row's UIRect on the start screen
    engine::Vec2 gameOverOffset{};  // and on every other screen
    const game::GameManager* gameController = nullptr;  // whose state tells the screen; none: the start

protected:
    void OnEnable() override;
};

}  // namespace ui
