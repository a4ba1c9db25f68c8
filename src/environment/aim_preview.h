#pragma once
#include "engine/core/event.h"
#include "engine/render/render.h"

namespace game {
class PlayerController;
}

namespace environment {

// A dotted preview of the first part of the flight while the player aims: where the ball would
// go in its first `seconds` with no wind, so that reading the wind stays the player's skill.
// The player can turn it off in the settings; the choice is kept under its own key.
class AimPreview : public engine::Renderer2D {
public:
    static constexpr const char* AIM_PREVIEW_PREF_KEY = "AimPreviewPreference";
    static constexpr int AIM_PREVIEW_ON = 1, AIM_PREVIEW_OFF = 0;
    static bool IsOn();
    static void SetOn(bool on);
    static inline engine::Event<bool> Changed;  // raised by SetOn

    game::PlayerController* ball = nullptr;
    float seconds = 0.4f;
    int dots = 10;
    float dotRadius = 0.14f;
    engine::Color color = engine::Color::Rgb(255, 255, 255, 210);
    // A ring around each dot that shows it where the sky or the snow is as light as the dot.
    engine::Color edgeColor{0, 0, 0, 0};
    float edgeWidth = 0.04f;
    // The last dot keeps this share of the first one's opacity.
    static constexpr float kLastDotFade = 0.75f;

    // Where dot `i` (1 to dots) lies for the aim in progress.
    engine::Vec3 DotPosition(int i) const;
    // Whether the preview shows right now: on, and an aim in progress.
    bool Showing() const;

    void Draw(engine::DrawContext& ctx) override;

protected:
    // The choice is read once and then followed, rather than asked of the store every frame.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool on_ = true;
};

// The settings' switch for the preview: shows whichever of its two buttons matches the choice.
class AimPreviewSwitch : public engine::Component {
public:
    engine::GameObject* onButton = nullptr;
    engine::GameObject* offButton = nullptr;
    void Toggle();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool on);
};

}  // namespace environment
