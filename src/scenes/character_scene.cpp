/*
 * Builds the character shop: services first, then camera and backdrop, then the carousel and the
 * canvas of texts and buttons around it. The carousel component is the hub: the screen builder
 * stores the widgets it makes in the component's fields, and the buttons call back into it. So the
 * carousel has to exist before the screen is built. Nothing here decides what is owned or
 * affordable; the select, unlock and locked buttons are only made, hidden, and handed over.
 */
#include "scenes/character_scene.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "progression/coin_manager.h"
#include "scenes/character_looks.h"
#include "scenes/palette.h"
#include "scenes/reward_pictures.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"
#include "scenes/screen_widgets.h"
#include "sound/sound_manager.h"
#include "ui/character_scroller.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

constexpr Color kStageTop = Color::Rgb(64, 150, 210);
constexpr Color kSelectFace = Color::Rgb(88, 176, 92);
constexpr Color kLockedFace = Color::Rgb(150, 160, 168);

// The backdrop of the shop: a glow behind the middle character and a soft shadow under the row.
struct StagePictures {
    engine::Sprite glow, floor;
    StagePictures() {
        glow.AddDisc({0, 0}, 2.6f, Color::Rgb(255, 255, 255, 90), Color::Rgb(255, 255, 255, 0), 40);
        floor.AddDisc({0, 0}, 1.0f, Color::Rgb(10, 40, 70, 70), Color::Rgb(10, 40, 70, 0), 32);
    }
};

// Built on the first call and kept until the program ends. The renderers hold bare pointers into
// it, so the pictures have to outlive every scene that shows them.
const StagePictures& Stage() {
    static const StagePictures stage;
    return stage;
}

void BuildShopCamera() {
    GameObject* o = Create("Main Camera", "MainCamera");
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = kStageTop;
    o->transform.localPosition = {0, 0, -10};
}

void BuildStage() {
    GameObject* glow = Create("Glow");
    glow->transform.localPosition = {0, 0, 20};
    // The glow and the shadow never move: they are drawn once into the backdrop's texture.
    auto* glowPicture = glow->AddComponent<engine::SpriteRenderer>();
    glowPicture->sprite = &Stage().glow;
    glowPicture->inBackdrop = true;
    GameObject* floor = Create("Floor");
    floor->transform.localPosition = {0, -1.5f, 19};
    // Flattens the round disc of radius 1 into an ellipse about 6.4 units wide and 0.7 high, so it
    // reads as a shadow lying on the ground.
    floor->transform.localScale = {3.2f, 0.35f, 1};
    auto* floorPicture = floor->AddComponent<engine::SpriteRenderer>();
    floorPicture->sprite = &Stage().floor;
    floorPicture->inBackdrop = true;
}

void ClickSound() {
    // With no sound manager the press is simply silent.
    if (auto* s = sound::SoundManager::Instance()) s->PlaySound(s->button);
}

// Wraps the handler so that the click sounds first, then the action runs. The handler is moved
// into the button's own callback, so a caller may pass a temporary lambda.
GameObject* ShopButton(const char* name, Transform& canvas, const char* label, Color face, Vec2 offset,
                       std::function<void()> handler) {
    return MakeButton(name, canvas, kCentre, {280, 88}, offset, label, 34, face, pal::kWhite, nullptr,
                      [handler = std::move(handler)] {
                          ClickSound();
                          handler();
                      });
}

Image* CoinIcon(Transform& parent, Vec2 anchor, Vec2 offset, float size) {
    UIRect* r = Widget("CoinIcon", parent, anchor, {size, size}, offset);
    auto* image = r->gameObject()->AddComponent<Image>();
    image->shape = Image::Shape::Sprite;
    // The icon points at the shared coin picture and does not own a copy.
    image->sprite = &GetRewardPictures().coin;
    return image;
}

// Fills the carousel's widget references. The button callbacks keep a reference to the carousel,
// so it must live as long as the buttons can be pressed.
void BuildScreen(ui::CharacterScroller& carousel) {
    Transform& canvas = CreateCanvas("CharacterCanvas", 0)->transform();
    // A warm flash over the stage when a ball is bought, under the texts so they stay readable.
    carousel.unlockFlash = Backdrop("UnlockFlash", canvas, Color::Rgb(255, 236, 170, 170));
    // The flash lies over the stage, so it must let presses and swipes through to what is beneath
    // while it shows.
    carousel.unlockFlash->GetComponent<Image>()->blocksPointer = false;
    carousel.unlockFlash->SetActive(false);
    Label("Title", canvas, "CHARACTERS", 46, pal::kWhite, kTop, {540, 70}, {0, -120});
    Label("Hint", canvas, "swipe to look around", 22, Color::Rgb(220, 236, 248), kTop, {540, 40}, {0, -170});

    // The label is a UTF-8 triangle pointing left, so its text is switched to the symbol face
    // afterwards. The lookup relies on the button having a child named "Label" with a Text on it.
    MakeButton("BackButton", canvas, kTopLeft, {84, kMinTarget}, {62, -52}, "\xe2\x97\x80", 30, pal::kPanelLight, pal::kInk,
               nullptr, [&carousel] {
                   ClickSound();
                   carousel.Exit();
               })
        ->transform.Find("Label")
        ->gameObject()
        ->GetComponent<Text>()
        ->fontFace = kSymbolFace;

    UIRect* wallet = Widget("Wallet", canvas, kTopRight, {170, 60}, {-100, -52});
    Pill(wallet, Color::Rgb(20, 40, 60, 120), 30);
    CoinIcon(wallet->transform(), {0, 0.5f}, {30, 0}, 42);
    carousel.totalCoins = Label("Coins", wallet->transform(), "0", 30, pal::kWhite, kCentre, {110, 50}, {20, 0});

    carousel.nameText = Label("Name", canvas, "", 40, pal::kWhite, kCentre, {500, 60}, {0, 200});

    UIRect* price = Widget("Price", canvas, kCentre, {200, 50}, {0, -190});
    // This coin hangs on the canvas, not on the price widget, so hiding or moving that widget
    // leaves it where it is. Its height of -190 repeats the widget's own; change both together.
    carousel.priceImg = CoinIcon(canvas, kCentre, {-44, -190}, 40)->gameObject();
    carousel.priceText = Label("PriceText", price->transform(), "0", 34, Color::Rgb(255, 226, 120), kCentre, {120, 50}, {20, 0});

    // The three buttons share one place, so only one should be shown at a time. All are switched
    // off below, and the carousel holds the references needed to show the right one.
    carousel.selectButon = ShopButton("SelectButton", canvas, "SELECT", kSelectFace, {0, -290}, [&carousel] { carousel.SelectButton(); });
    carousel.unlockButton = ShopButton("UnlockButton", canvas, "UNLOCK", pal::kAccent, {0, -290}, [&carousel] { carousel.UnlockButton(); });
    // A locked ball's button does nothing but click.
    carousel.lockButton = ShopButton("LockButton", canvas, "LOCKED", kLockedFace, {0, -290}, [] {});
    // The carousel gets the texts as well as the buttons, so that their wording can change. The
    // locked button's label is not handed over and stays as made.
    auto labelOf = [](GameObject* button) { return button->transform.Find("Label")->gameObject()->GetComponent<Text>(); };
    carousel.selectLabel = labelOf(carousel.selectButon);
    carousel.unlockLabel = labelOf(carousel.unlockButton);
    carousel.selectButon->SetActive(false);
    carousel.unlockButton->SetActive(false);
    carousel.lockButton->SetActive(false);
}

}  // namespace

void BuildCharacterScene() {
    // The services the shop needs, when it is the first scene of a run; a run that came from
    // the course brings its own, and these copies remove themselves.
    Create("CoinManager")->AddComponent<progression::CoinManager>();
    BuildSoundManager();
    BuildCharacterManager();

    // The backdrop stands at depths 20 and 19, behind the row centred at depth 5.
    BuildShopCamera();
    BuildStage();
    GameObject* row = Create("Carousel");
    auto* carousel = row->AddComponent<ui::CharacterScroller>();
    carousel->centerPoint = {0, 0.2f, 5};
    // Comes last because it writes into the carousel made just above.
    BuildScreen(*carousel);
}

}  // namespace scenes
