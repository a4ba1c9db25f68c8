#pragma once
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine::ui {
class Text;
class UIRect;
}  // namespace engine::ui
namespace game {
class PlayerController;
}

namespace environment {

class CupBurst;

// What the course tells the player in passing: "OUT" while a ball that left the view sideways
// waits to go back on the tee, a marker at the top edge with the height of a ball above the
// view, and the celebration of a sunk hole ("HOLE IN ONE!", the strokes it earned, a burst of
// confetti from the cup).
class PlayCallouts : public engine::Component {
public:
    game::PlayerController* ball = nullptr;
    engine::GameObject* outLabel = nullptr;
    engine::ui::UIRect* heightMarker = nullptr;
    engine::ui::Text* heightText = nullptr;
    engine::GameObject* holeInOneLabel = nullptr;
    engine::GameObject* bonusLabel = nullptr;
    engine::ui::Text* bonusText = nullptr;
    CupBurst* burst = nullptr;
    float celebrationSeconds = 1.4f;
    float referenceWidth = 540;  // the view's width in the widgets' reference pixels

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnHoleSunk(int shots, engine::Vec3 cup);
    void UpdateHeightMarker();
    double outUntil_ = -1, celebrationUntil_ = -1;
    int shownHeight_ = -1;
};

}  // namespace environment
