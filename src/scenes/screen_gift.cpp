#include "engine/ui/ui.h"
#include "progression/character_manager.h"
#include "scenes/character_looks.h"
#include "scenes/palette.h"
#include "scenes/reward_pictures.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "scenes/start_layout.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

constexpr Vec2 kButtonSize{164, start_layout::kRowHeight};
// The words of each button: from just right of its picture (60 of the 164 units) to 4 short of its end.
constexpr Vec2 kWordsSize{100, 30};
constexpr float kWordsX = 60 + kWordsSize.x * 0.5f - kButtonSize.x * 0.5f;
// The row under PLAY: LEVELS on the left, then these two; they hang from the title's middle.
constexpr float kRowY = -(start_layout::kRowMiddle - start_layout::kTitleMiddle);

Image* Icon(Transform& parent, const engine::Sprite* sprite, float x) {
    UIRect* r = Widget("Icon", parent, {0, 0.5f}, {46, 46}, {x, 0});
    auto* image = r->gameObject()->AddComponent<Image>();
    image->shape = Image::Shape::Sprite;
    image->sprite = sprite;
    return image;
}

}  // namespace

// Two buttons in the row under PLAY, on the start screen only (they hang from the title): the
// daily gift with the time until the next one, and the characters with the chosen one's picture.
void BuildGiftAndCharacterButtons(ui::UIManager* flow) {
    if (!flow->start.title) return;
    Transform& title = flow->start.title->transform;
    const engine::Color face = pal::kPanelLight;

    GameObject* gift = MakeButton("GiftButton", title, kCentre, kButtonSize, {0, kRowY}, "", 20, face, pal::kInk, flow,
                                  [flow] { flow->GrabDailyReward(); });
    // The words take the button right of the picture, so that a larger text never runs over it.
    Icon(gift->transform, &GetRewardPictures().giftBox, 12);
    Label("Caption", gift->transform, "GIFT", 22, pal::kInk, kCentre, kWordsSize, {kWordsX, 12});
    flow->start.giftTimeText = Label("TimeLeft", gift->transform, "READY!", 16, pal::kAccent, kCentre,
                                     {kWordsSize.x, 26}, {kWordsX, -16});
    flow->start.giftBtn = gift;

    GameObject* characters = MakeButton("CharactersButton", title, kCentre, kButtonSize, {176, kRowY}, "", 20, face,
                                        pal::kInk, flow, [flow] { flow->ShowCharacters(); });
    const progression::CharacterTemplate* chosen = progression::CharacterManager::Chosen(CharacterCatalogue());
    // A patch of sky behind the ball, so that a white one shows on the light button.
    UIRect* backing = Widget("Backing", characters->transform, {0, 0.5f}, {50, 50}, {10, 0});
    auto* sky = backing->gameObject()->AddComponent<Image>();
    sky->shape = Image::Shape::Circle;
    sky->color = engine::Color::Rgb(124, 192, 236);
    Icon(characters->transform, chosen ? chosen->picture : nullptr, 10)->gameObject()->name = "ChosenCharacter";
    Label("Caption", characters->transform, "BALLS", 22, pal::kInk, kCentre, kWordsSize, {kWordsX, 0});
}

}  // namespace scenes
