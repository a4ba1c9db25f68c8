#pragma once
#include "engine/core/event.h"
#include "engine/render/render.h"

namespace game {
class PlayerController;
}

namespace environment {

// A dotted preview of the first part of the flight while the player aims: where the ball would
// go in its first `seconds` with no wind, so that reading the wind stays the player's skill.
// The dots end where the ball, with its whole size, would first touch the ground, so they never
// pass over a hilltop the ball would clip. Each is a light dot in a dark ring: it reads on the
// snow and on the desert sand alike.
// The player can turn it off in the settings; the choice is kept under its own key.
class AimPreview : public engine::Renderer2D {
public:
    static constexpr const char* AIM_PREVIEW_PREF_KEY = "AimPreviewPreference";
    static constexpr int AIM_PREVIEW_ON = 1, AIM_PREVIEW_OFF = 0;
    static bool IsOn();
    static void SetOn(bool on);
    static inline engine::Event<bool> Changed;  // raised by SetOn

    game::PlayerController* ball = nullptr;
    float seconds = 0.6f;
    int dots = 14;
    float dotRadius = 0.14f;
    float ringWidth = 0.06f;
    engine::Color color = engine::Color::Rgb(255, 255, 255, 235);
    engine::Color ringColor = engine::Color::Rgb(20, 28, 36, 220);

    // Where dot `i` (1 to dots) lies for the aim in progress.
    engine::Vec3 DotPosition(int i) const;
    // How many dots show: up to the last one before the ball would touch the ground.
    int ShownDots() const;
    // Whether the preview shows right now: on, and an aim in progress.
    bool Showing() const;

    void Draw(engine::DrawContext& ctx) override;

protected:
    // The choice is read once and then followed, rather than asked of the store every frame.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec3 PathPoint(float t) const;  // the ball's middle t seconds after the release
    bool on_ = true;
};

}  // namespace environment
