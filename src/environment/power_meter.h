#pragma once
#include "engine/render/render.h"

namespace game {
class PlayerController;
}

namespace environment {

// The shot's power while the player aims: a short gauge beside the arrow, on its upper side
// (the flight's dots curve away below it), filled with the aim's share of the strongest shot.
// At the cap it is full and stops growing, like the arrow.
class PowerMeter : public engine::Renderer2D {
public:
    game::PlayerController* ball = nullptr;
    float length = 3.0f;      // world units along the arrow
    float thickness = 0.3f;
    float sideOffset = 0.9f;  // from the arrow's line to the gauge's middle
    float startOffset = 0.5f; // from the ball's middle along the arrow
    engine::Color track = engine::Color::Rgb(20, 28, 36, 200);
    engine::Color rim = engine::Color::Rgb(255, 255, 255, 235);
    engine::Color calm = engine::Color::Rgb(120, 230, 120);
    engine::Color hot = engine::Color::Rgb(255, 72, 48);

    bool Showing() const;
    float Fill() const;  // 0 to 1
    // The gauge's two ends along its middle line, for the aim in progress.
    void Ends(engine::Vec3& from, engine::Vec3& to) const;

    void Draw(engine::DrawContext& ctx) override;
};

}  // namespace environment
