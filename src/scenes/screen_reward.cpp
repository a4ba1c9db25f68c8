#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::Transform;
using namespace engine::ui;
namespace pal = palette;

// The coins a video earned: the sheet pops up as the screen fades in. Hidden until then.
void BuildRewardPanel(Transform& canvas, ui::UIManager* flow) {
    Overlay reward = OverlaySheet("RewardUI", canvas, {380, 300});
    UIRect* gift = reward.sheet;
    auto* giftPop = gift->gameObject()->AddComponent<Animator>();
    giftPop->AddState("Reward", AnimationClip::Pop(1.15f, 0.4f));
    reward.backdrop->AddComponent<Animator>()->AddState("Reward", AnimationClip::Fade(0, 1, 0.25f));
    Label("Heading", gift->transform(), "REWARD", 34, pal::kInk, kTop, {360, 50}, {0, -50});
    flow->rewardAmountText = Label("Amount", gift->transform(), "50", 64, pal::kAccent, kCentre, {200, 80}, {-30, 20});
    Label("Coins", gift->transform(), "COINS", 24, pal::kInk, kCentre, {120, 40}, {80, 14});
    MakeButton("Collect", gift->transform(), kBottom, {220, 64}, {0, 56}, "COLLECT", 26, pal::kAccent, pal::kWhite,
               flow, [flow] { flow->HideRewardUI(); });
    flow->rewardUI = reward.backdrop;
    reward.backdrop->SetActive(false);
}

}  // namespace scenes
