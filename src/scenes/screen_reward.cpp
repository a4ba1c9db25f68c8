#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/reward_pictures.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "ui/reward_ui_controller.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using namespace engine::ui;
namespace pal = palette;

namespace {

constexpr engine::Color kRewardPlate = engine::Color::Rgb(20, 32, 52, 235);

// The image keeps the sprite's address, not a copy, so the sprite must outlive the widget: a
// temporary would not do.
Image* Picture(const char* name, Transform& parent, const engine::Sprite& sprite, engine::Vec2 size, engine::Vec2 offset) {
    UIRect* r = Widget(name, parent, kCentre, size, offset);
    auto* image = r->gameObject()->AddComponent<Image>();
    image->shape = Image::Shape::Sprite;
    image->sprite = &sprite;
    return image;
}

}  // namespace

// The reward screen: the gift box that shakes and bursts, the coins counting up in front of the
// rays, the congratulation, and COLLECT once it is all over. Hidden until a reward opens it.
void BuildRewardPanel(Transform& canvas, ui::UIManager* flow) {
    const RewardPictures& pictures = GetRewardPictures();
    GameObject* screen = Backdrop("RewardUI", canvas, engine::Color::Rgb(14, 26, 46, 238));
    screen->AddComponent<Animator>()->AddState("Open", AnimationClip::Fade(0, 1, 0.25f));
    auto* controller = screen->AddComponent<ui::RewardUIController>();
    Transform& root = screen->transform;

    Label("Heading", root, "REWARD", 44, pal::kWhite, kCentre, {480, 60}, {0, 300});

    Image* rays = Picture("Sunburst", root, pictures.sunburst, {620, 620}, {0, 20});
    auto* turn = rays->gameObject()->AddComponent<Animator>();
    AnimationClip spin = AnimationClip::Rotate(0, -360, 12);
    spin.tweens[0].ease = Tween::Ease::Linear;
    spin.loop = true;
    turn->AddState(ui::RewardUIController::kSunburstState, spin);
    controller->sunburst = rays->gameObject();

    controller->animatedGiftBox = &Picture("GiftBox", root, pictures.giftBox, {230, 230}, {0, 20})->transform();

    UIRect* reward = Widget("Reward", root, kCentre, {360, 200}, {0, 20});
    auto* pop = reward->gameObject()->AddComponent<Animator>();
    pop->AddState("Reward", AnimationClip::Pop(1.25f, 0.45f));
    // A dark plate under the amount and its word: orange and white alone are lost on the pale rays.
    Pill(Widget("AmountPlate", reward->transform(), kCentre, {280, 140}, {0, -75}), kRewardPlate, 36);
    Picture("Coin", reward->transform(), pictures.coin, {110, 110}, {0, 40});
    controller->rewardText = Label("Amount", reward->transform(), "0", 84, pal::kAccent, kCentre, {300, 100}, {0, -60});
    Label("Coins", reward->transform(), "COINS", 26, pal::kWhite, kCentre, {200, 40}, {0, -120});
    controller->reward = reward->gameObject();

    controller->congratsText =
        Label("Congrats", root, "CONGRATULATIONS!", 36, engine::Color::Rgb(255, 226, 120), kCentre, {500, 60}, {0, 220})
            ->gameObject();
    controller->closeButton = MakeButton("Collect", root, kCentre, {240, kMinTarget + 10}, {0, -290}, "COLLECT", 30, pal::kAccent,
                                         pal::kWhite, flow, [flow] { flow->HideRewardUI(); });
    // A tap anywhere on the screen skips the sequence to its end; the screen stays as it is
    // while held, and the focus ring keeps to COLLECT.
    auto* skip = screen->AddComponent<Button>();
    skip->pressedScale = 1;
    skip->pressedShade = 1;
    skip->focusable = false;
    skip->onClick.Subscribe(skip, [controller] { controller->Skip(); });
    flow->rewardUI = screen;
    screen->SetActive(false);
}

// A dark pill for a moment in the band of the sky under the coin counter, where the start and
// game-over screens, whose menu row offers the video, have no caption; it lets every tap through.
void BuildVideoNote(Transform& canvas, ui::UIManager* flow) {
    UIRect* note = Widget("VideoNote", canvas, kTop, {500, 64}, {0, -134});
    Pill(note, engine::Color::Rgb(20, 30, 40, 220), 32);
    flow->videoNote.text = Label("Text", note->transform(), "", 20, pal::kWhite, kCentre, {480, 50});
    flow->videoNote.note = note->gameObject();
    note->gameObject()->SetActive(false);
}

}  // namespace scenes
