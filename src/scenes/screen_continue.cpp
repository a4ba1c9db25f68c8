#include "ads/ad_displayer.h"
#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using namespace engine::ui;
namespace pal = palette;

// The continue offer: a video for five more strokes, while the count runs down, and under it NO
// THANKS, which turns the offer down at once. The ads find the button and its count by their tags
// and answer its tap; NO THANKS hangs from the button, so it shows and goes with it.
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

    constexpr float kDeclineGap = 16;
    GameObject* decline = MakeButton("NoThanks", reward->transform, kBottom, {240, kMinTarget},
                                     {0, -(kDeclineGap + kMinTarget)}, "NO THANKS", 24, pal::kPill, pal::kWhite, flow, [] {
                                         if (auto* ads = ads::AdDisplayer::Instance()) ads->DeclineContinue();
                                     });
    decline->GetComponent<Panel>()->shadow = false;
}

}  // namespace scenes
