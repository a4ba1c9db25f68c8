#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using namespace engine::ui;
namespace pal = palette;

// The continue offer: a video for five more strokes, while the count runs down. The ads find
// the button and its count by their tags and answer its tap.
void BuildContinueOffer(Transform& canvas, ui::UIManager* flow) {
    GameObject* reward = MakeButton("RewardButton", canvas, kCentre, {420, 110}, {0, 60}, "", 30, pal::kAccent,
                                    pal::kWhite, flow, [] {});
    reward->tag = "RewardBtn";
    Label("Offer", reward->transform, "CONTINUE", 34, pal::kWhite, {0.5f, 0.5f}, {300, 50}, {-44, 14});
    Label("Detail", reward->transform, "WATCH A VIDEO: +5 STROKES", 16, pal::kWhite, {0.5f, 0.5f}, {300, 30},
          {-44, -26});
    UIRect* count = Widget("CountDown", reward->transform, {1, 0.5f}, {80, 80}, {-16, 0});
    auto* ring = count->gameObject()->AddComponent<Image>();
    ring->shape = Image::Shape::Circle;
    ring->color = pal::kWhite;
    Text* countText = Label("CountDownText", count->transform(), "5", 40, pal::kAccent, kCentre, {76, 76});
    countText->gameObject()->tag = "CountDownText";
}

}  // namespace scenes
