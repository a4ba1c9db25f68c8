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
    // The strokes a sink earns fly from the cup to the strokes counter, in this long; the
    // counter's middle as an offset from the view's top-left corner, in reference pixels.
    float bonusFlightSeconds = 0.7f;
    engine::Vec2 strokeCounter{125, -100};
    CupBurst* burst = nullptr;
    float celebrationSeconds = 1.4f;
    float referenceWidth = 540;  // the view's width in the widgets' reference pixels
    float referenceHeight = 960;

    // Where the flying bonus's middle is `f` (0 to 1) of its way from `from`, both offsets from
    // the view's top-left corner: eased, so it leaves the cup quickly and settles on the counter.
    static engine::Vec2 BonusFlightPoint(engine::Vec2 from, engine::Vec2 to, float f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnHoleSunk(int shots, engine::Vec3 cup);
    void UpdateHeightMarker();
    void UpdateBonusFlight();
    void PlaceBonus(engine::Vec2 middle);
    double outUntil_ = -1, celebrationUntil_ = -1;
    double bonusSince_ = -1;  // when the bonus left the cup; -1 when it is not flying
    engine::Vec2 bonusFrom_{};
    int shownHeight_ = -1;
};

}  // namespace environment
