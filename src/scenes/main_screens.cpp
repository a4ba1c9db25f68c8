#include "scenes/main_screens.h"

#include <functional>
#include <string>

#include "ads/ad_displayer.h"
#include "engine/system/engine.h"
#include "engine/ui/ui.h"
#include "environment/wind_indicator.h"
#include "game/game_manager.h"
#include "scenes/palette.h"
#include "ui/android_back_button_handler.h"
#include "ui/premium_features_manager.h"
#include "ui/ui_manager.h"
#include "ui/utilities.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

// Anchors of the view.
constexpr Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1};
// The regular face carries the symbols the bold one lacks (gear, mail, play, crown).
constexpr const char* kSymbolFace = "DejaVuSans";

UIRect* Widget(const char* name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    UIRect* r = CreateWidget(name, parent);
    r->Place(anchor, size, offset);
    return r;
}

Text* Label(const char* name, Transform& parent, const char* text, float fontSize, Color color, Vec2 anchor = kCentre,
            Vec2 size = {400, 60}, Vec2 offset = {}) {
    UIRect* r = Widget(name, parent, anchor, size, offset);
    auto* t = r->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

Panel* Pill(UIRect* r, Color color, float radius) {
    auto* p = r->gameObject()->AddComponent<Panel>();
    p->color = color;
    p->cornerRadius = radius;
    return p;
}

// A rounded button with a label; every tap clicks audibly, then runs the handler.
GameObject* MakeButton(const char* name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset, const char* label,
                       float fontSize, Color face, Color ink, ui::UIManager* flow, std::function<void()> handler) {
    UIRect* r = Widget(name, parent, anchor, size, offset);
    Panel* p = Pill(r, face, size.y * 0.5f);
    p->shadow = face.a > 0.99f;  // a see-through face would show its own shadow
    Label("Label", r->transform(), label, fontSize, ink, kCentre, size);
    auto* button = r->gameObject()->AddComponent<Button>();
    button->onClick.Subscribe(button, [flow, handler = std::move(handler)] {
        if (flow) flow->ButtonClickSound();
        handler();
    });
    return r->gameObject();
}

// A small round menu button with a caption under it.
GameObject* MenuButton(const char* name, Transform& row, float x, const char* symbol, const char* caption,
                       ui::UIManager* flow, std::function<void()> handler) {
    GameObject* b = MakeButton(name, row, {0.5f, 0.5f}, {84, 84}, {x, 14}, symbol, 36, pal::kPanelLight, pal::kInk,
                               flow, std::move(handler));
    b->transform.Find("Label")->gameObject()->GetComponent<Text>()->fontFace = kSymbolFace;
    Label("Caption", b->transform, caption, 17, pal::kWhite, kBottom, {120, 30}, {0, -34});
    return b;
}

GameObject* Backdrop(const char* name, Transform& canvas, Color color) {
    UIRect* r = CreateWidget(name, canvas);
    r->Stretch();
    auto* dim = r->gameObject()->AddComponent<Image>();
    dim->color = color;
    dim->blocksPointer = true;
    return r->gameObject();
}

}  // namespace

ScreenParts BuildScreens() {
    ScreenParts parts;
    engine::Engine& e = engine::Engine::Get();

    GameObject* extras = e.CreateObject("PremiumFeaturesManager");
    extras->AddComponent<ui::PremiumFeaturesManager>();
    e.CreateObject("AndroidBackButtonHandler")->AddComponent<ui::AndroidBackButtonHandler>();
    GameObject* adObject = e.CreateObject("AdDisplayer");
    adObject->AddComponent<ads::AdDisplayer>();

    auto* flow = e.CreateObject("UIManager")->AddComponent<ui::UIManager>();

    // ---- the in-game heads-up display and the start and game-over screens
    Canvas* hud = CreateCanvas("HUD", 0);
    Transform& root = hud->transform();

    GameObject* bgHome = Backdrop("HomeBackdrop", root, pal::kHomeShade);
    bgHome->GetComponent<Image>()->blocksPointer = false;  // a tap anywhere may still start a game
    flow->bgHome = bgHome;

    // The header: best score on the left, the pause button on the right.
    UIRect* header = Widget("Header", root, kTop, {540, 84});
    flow->header = header->gameObject();
    UIRect* bestPill = Widget("BestPill", header->transform(), {0, 0.5f}, {170, 50}, {22, 0});
    bestPill->pivot = {0, 0.5f};
    Pill(bestPill, pal::kShade, 25);
    Label("BestCaption", bestPill->transform(), "BEST", 18, pal::kAccent, {0, 0.5f}, {70, 40}, {20, 0})->alignment =
        engine::Font::Align::Left;
    flow->bestScore = Label("BestScore", bestPill->transform(), "0", 26, pal::kWhite, {1, 0.5f}, {90, 40}, {-20, 0});
    flow->bestScore->alignment = engine::Font::Align::Right;
    GameObject* pauseBtn = MakeButton("PauseButton", header->transform(), {1, 0.5f}, {58, 58}, {-52, 0}, "II", 24,
                                      pal::kShade, pal::kWhite, flow, [] {
                                          if (auto* g = game::GameManager::Instance()) g->PauseMenu();
                                      });
    parts.pauseBtn = pauseBtn;

    // The score, big under the header, popping on every point.
    UIRect* scoreRect = Widget("Score", root, kTop, {150, 116}, {0, -150});
    Pill(scoreRect, pal::kShade, 40);
    Text* score = scoreRect->gameObject()->AddComponent<Text>();
    score->SetText("0");
    score->fontSize = 84;
    score->color = pal::kWhite;
    auto* pop = score->gameObject()->AddComponent<Animator>();
    pop->AddState("NewScore", AnimationClip::Pop(1.35f, 0.35f));
    flow->score = score;

    // Strokes left and the wind, the two boxes under the score.
    UIRect* strokeBox = Widget("StrokeBox", root, kTopLeft, {170, 64}, {22, -245});
    strokeBox->pivot = {0, 0.5f};
    Pill(strokeBox, pal::kShade, 32);
    Label("StrokesCaption", strokeBox->transform(), "STROKES", 17, pal::kAccent, {0, 0.5f}, {100, 30}, {20, 0})
        ->alignment = engine::Font::Align::Left;
    flow->strokeRemainingText =
        Label("Strokes", strokeBox->transform(), "5", 34, pal::kWhite, {1, 0.5f}, {60, 50}, {-20, 0});
    flow->strokeRemainingText->alignment = engine::Font::Align::Right;
    flow->strokeBox = strokeBox->gameObject();

    UIRect* windBox = Widget("WindBox", root, kTopRight, {170, 64}, {-22, -245});
    windBox->pivot = {1, 0.5f};
    Pill(windBox, pal::kShade, 32);
    Label("WindCaption", windBox->transform(), "WIND", 17, pal::kAccent, {0, 0.5f}, {70, 30}, {20, 0})->alignment =
        engine::Font::Align::Left;
    auto* wind = windBox->gameObject()->AddComponent<environment::WindIndicator>();
    UIRect* arrow = Widget("Arrow", windBox->transform(), {0.5f, 0.5f}, {34, 34}, {10, 0});
    auto* arrowText = arrow->gameObject()->AddComponent<Text>();
    arrowText->SetText("\xe2\x97\x80");  // a left-pointing triangle, turned for the right
    arrowText->fontSize = 26;
    arrowText->fontFace = kSymbolFace;
    arrowText->color = pal::kWhite;
    auto* arrowAnim = arrow->gameObject()->AddComponent<Animator>();
    arrowAnim->AddState("WindLeft", AnimationClip::Rotate(0, 0, 0.01f));
    arrowAnim->AddState("WindRight", AnimationClip::Rotate(180, 180, 0.01f));
    wind->arrow = arrowAnim;
    wind->arrowObject = arrow->gameObject();
    wind->strength = Label("Strength", windBox->transform(), "", 24, pal::kWhite, {1, 0.5f}, {60, 40}, {-20, 0});
    wind->strength->alignment = engine::Font::Align::Right;
    Text* calm = Label("Calm", windBox->transform(), "CALM", 20, pal::kWhite, {1, 0.5f}, {80, 40}, {-20, 0});
    calm->alignment = engine::Font::Align::Right;
    wind->calmLabel = calm->gameObject();
    flow->windBox = windBox->gameObject();

    // The title and the play button of the start screen.
    UIRect* title = Widget("Title", root, kTop, {540, 240}, {0, -110});
    Label("Endless", title->transform(), "ENDLESS", 72, pal::kWhite, kTop, {540, 90}, {0, -50});
    Label("Fairway", title->transform(), "FAIRWAY", 72, pal::kAccent, kTop, {540, 90}, {0, -130});
    Label("Hint", title->transform(), "drag back, release to shoot", 22, pal::kWhite, kTop, {540, 40}, {0, -200});
    flow->title = title->gameObject();
    flow->playBtn = MakeButton("PlayButton", root, kCentre, {300, 96}, {0, 40}, "PLAY", 42, pal::kAccent, pal::kWhite,
                               flow, [flow] { flow->StartGame(); });

    // The game-over caption, the new-best badge and the restart button.
    flow->gameOverText = Label("GameOver", root, "GAME OVER", 60, pal::kWhite, kTop, {540, 80}, {0, -290})->gameObject();
    UIRect* badge = Widget("NewBest", root, kTop, {220, 52}, {0, -370});
    Pill(badge, pal::kAccent, 26);
    Label("Text", badge->transform(), "NEW BEST!", 26, pal::kWhite, kCentre, {220, 52});
    auto* badgePop = badge->gameObject()->AddComponent<Animator>();
    badgePop->AddState("Show", AnimationClip::Pop(1.2f, 0.4f));
    flow->newBestScore = badge->gameObject();
    flow->restartBtn = MakeButton("RestartButton", root, kCentre, {300, 96}, {0, 40}, "RESTART", 40, pal::kAccent,
                                  pal::kWhite, flow, [flow] { flow->RestartGame(); });

    // The menu: settings, scores, awards, rating, a video for coins, and mail to the makers.
    UIRect* menu = Widget("MenuButtons", root, kBottom, {540, 150}, {0, 24});
    Transform& row = menu->transform();
    MenuButton("SettingsButton", row, -190, "\xe2\x9a\x99", "SETTINGS", flow, [flow] { flow->ShowSettingsUI(); });
    flow->leaderboardBtn =
        MenuButton("LeaderboardButton", row, -95, "\xe2\x98\x85", "SCORES", flow, [flow] { flow->ShowLeaderboardUI(); });
    MenuButton("AchievementsButton", row, 0, "\xe2\x99\x9b", "AWARDS", flow, [flow] { flow->ShowAchievementsUI(); });
    MenuButton("VideoButton", row, 95, "\xe2\x96\xb6", "+50 COINS", flow, [flow] { flow->WatchVideoForCoins(); });
    MenuButton("ContactButton", row, 190, "\xe2\x9c\x89", "CONTACT", flow, [] { ui::Utilities::ContactUs(); });
    flow->menuButtons = menu->gameObject();

    // The continue offer: a video for five more strokes, while the count runs down.
    GameObject* reward = MakeButton("RewardButton", root, kCentre, {420, 110}, {0, 60}, "", 30, pal::kAccent,
                                    pal::kWhite, flow, [] {});
    reward->tag = "RewardBtn";
    Label("Offer", reward->transform, "CONTINUE", 34, pal::kWhite, {0.5f, 0.5f}, {300, 50}, {-44, 14});
    Label("Detail", reward->transform, "watch a video: +5 strokes", 18, pal::kWhite, {0.5f, 0.5f}, {300, 30}, {-44, -26});
    UIRect* count = Widget("CountDown", reward->transform, {1, 0.5f}, {80, 80}, {-16, 0});
    auto* ring = count->gameObject()->AddComponent<Image>();
    ring->shape = Image::Shape::Circle;
    ring->color = pal::kWhite;
    Text* countText = Label("CountDownText", count->transform(), "5", 40, pal::kAccent, kCentre, {76, 76});
    countText->gameObject()->tag = "CountDownText";

    // ---- overlays: settings, pause menu, reward screen
    Canvas* overlays = CreateCanvas("Overlays", 10);
    Transform& top = overlays->transform();

    GameObject* settings = Backdrop("Settings", top, pal::kDim);
    UIRect* sheet = Widget("Sheet", settings->transform, kCentre, {420, 460});
    Pill(sheet, pal::kPanelLight, 36)->shadow = true;
    Label("Heading", sheet->transform(), "SETTINGS", 38, pal::kInk, kTop, {400, 60}, {0, -30});
    auto toggle = [&](const char* name, float y, const char* text, Color face, std::function<void()> fn) {
        return MakeButton(name, sheet->transform(), kCentre, {300, 72}, {0, y}, text, 28, face, pal::kWhite, flow,
                          std::move(fn));
    };
    flow->soundOnBtn = toggle("SoundOn", 60, "SOUND: ON", pal::kOn, [flow] { flow->ToggleSound(); });
    flow->soundOffBtn = toggle("SoundOff", 60, "SOUND: OFF", pal::kOff, [flow] { flow->ToggleSound(); });
    flow->musicOnBtn = toggle("MusicOn", -34, "MUSIC: ON", pal::kOn, [flow] { flow->ToggleMusic(); });
    flow->musicOffBtn = toggle("MusicOff", -34, "MUSIC: OFF", pal::kOff, [flow] { flow->ToggleMusic(); });
    toggle("Close", -150, "CLOSE", pal::kAccent, [flow] { flow->HideSettingsUI(); });
    flow->settingsUI = settings;

    GameObject* pause = Backdrop("PauseMenu", top, pal::kDim);
    UIRect* pauseSheet = Widget("Sheet", pause->transform, kCentre, {400, 330});
    Pill(pauseSheet, pal::kPanelLight, 36)->shadow = true;
    Label("Heading", pauseSheet->transform(), "PAUSED", 40, pal::kInk, kTop, {380, 60}, {0, -56});
    MakeButton("Resume", pauseSheet->transform(), kCentre, {280, 72}, {0, 10}, "RESUME", 28, pal::kAccent, pal::kWhite,
               flow, [] {
                   if (auto* g = game::GameManager::Instance()) g->PauseMenu();
               });
    MakeButton("Home", pauseSheet->transform(), kCentre, {280, 72}, {0, -88}, "HOME", 28, pal::kOff, pal::kWhite, flow,
               [] {
                   if (auto* g = game::GameManager::Instance()) g->Back();
               });
    parts.pauseMenu = pause;

    GameObject* rewardUI = Backdrop("RewardUI", top, pal::kDim);
    UIRect* gift = Widget("Sheet", rewardUI->transform, kCentre, {380, 300});
    Pill(gift, pal::kPanelLight, 36)->shadow = true;
    auto* giftPop = gift->gameObject()->AddComponent<Animator>();
    giftPop->AddState("Reward", AnimationClip::Pop(1.15f, 0.4f));
    rewardUI->AddComponent<Animator>()->AddState("Reward", AnimationClip::Fade(0, 1, 0.25f));
    Label("Heading", gift->transform(), "REWARD", 34, pal::kInk, kTop, {360, 50}, {0, -50});
    flow->rewardAmountText = Label("Amount", gift->transform(), "50", 64, pal::kAccent, kCentre, {200, 80}, {-30, 20});
    Label("Coins", gift->transform(), "COINS", 24, pal::kInk, kCentre, {120, 40}, {80, 14});
    MakeButton("Collect", gift->transform(), kBottom, {220, 64}, {0, 56}, "COLLECT", 26, pal::kAccent, pal::kWhite, flow,
               [flow] { flow->HideRewardUI(); });
    flow->rewardUI = rewardUI;
    rewardUI->SetActive(false);
    return parts;
}

}  // namespace scenes
