#include "engine/ui/ui.h"
#include "environment/aim_preview.h"
#include "environment/cup_burst.h"
#include "environment/play_callouts.h"
#include "environment/power_meter.h"
#include "scenes/palette.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"
#include "scenes/screen_widgets.h"

namespace scenes {

using engine::GameObject;
using namespace engine::ui;
namespace pal = palette;

namespace {

// A label that pops in when it shows.
Text* PopLabel(const char* name, engine::Transform& canvas, const char* text, float fontSize, engine::Color color,
               engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset) {
    Text* label = Label(name, canvas, text, fontSize, color, anchor, size, offset);
    // The animation sits on the label's own object, so it is switched on and off together with the
    // text.
    label->gameObject()->AddComponent<Animator>()->AddState("Show", AnimationClip::Pop(1.3f, 0.35f));
    label->gameObject()->SetActive(false);
    return label;
}

}  // namespace

// The aim preview, the power meter and the confetti live in the world; the callouts on a canvas between the
// HUD and the overlays.
void BuildPlayCallouts(game::PlayerController* ball) {
    auto* preview = Create("AimPreview")->AddComponent<environment::AimPreview>();
    preview->ball = ball;
    preview->color = pal::kPreviewDot;
    preview->sortingOrder = 15;
    auto* meter = Create("PowerMeter")->AddComponent<environment::PowerMeter>();
    meter->ball = ball;
    meter->sortingOrder = 15;
    auto* burst = Create("CupBurst")->AddComponent<environment::CupBurst>();
    burst->sortingOrder = 16;

    engine::Transform& canvas = CreateCanvas("Callouts", 5)->transform();
    auto* callouts = Create("PlayCallouts")->AddComponent<environment::PlayCallouts>();
    callouts->ball = ball;
    callouts->burst = burst;
    callouts->outLabel = PopLabel("Out", canvas, "OUT", 64, pal::kWhite, kCentre, {300, 90}, {0, 120})->gameObject();
    callouts->holeInOneLabel =
        PopLabel("HoleInOne", canvas, "HOLE IN ONE!", 52, pal::kAccent, kCentre, {520, 70}, {0, 108})->gameObject();
    // It flies from the cup to the strokes box, whose count it adds to.
    // On a dark pill like the counter's own, so that it reads over the snow and the sand.
    UIRect* bonus = Widget("StrokeBonus", canvas, kTopLeft, {96, 50}, {100, -298});
    Pill(bonus, pal::kPill, 25);
    callouts->bonusText = Label("Text", bonus->transform(), "+3", 34, pal::kWhite, kCentre, {96, 50});
    bonus->gameObject()->AddComponent<Animator>()->AddState("Show", AnimationClip::Pop(1.3f, 0.35f));
    bonus->gameObject()->SetActive(false);
    callouts->bonusLabel = bonus->gameObject();

    UIRect* marker = Widget("HeightMarker", canvas, kTop, {110, 44}, {0, -14});
    marker->pivot = {0.5f, 1};
    Pill(marker, pal::kShade, 22);
    callouts->heightText = Label("Height", marker->transform(), "0 m", 24, pal::kWhite, kCentre, {110, 44});
    callouts->heightMarker = marker;
    marker->gameObject()->SetActive(false);
}

}  // namespace scenes
