#include "engine/ui/ui.h"
#include "environment/wind_arrow.h"
#include "environment/wind_indicator.h"
#include "scenes/scene_assets.h"
#include "ui/coin_counter.h"
#include "game/game_manager.h"
#include "scenes/palette.h"
#include "scenes/scene_object.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "ui/achievement_toast.h"
#include "ui/level_progress.h"
#include "ui/new_best_callout.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

// An opaque pill whose picture is kept: it changes far less often than the course behind it.
void KeptPill(UIRect* r, float radius) {
    Pill(r, pal::kPill, radius);
    r->gameObject()->AddComponent<KeptPicture>();
}

// A caption at the left of a box, in the accent colour.
Text* Caption(const char* name, UIRect* box, const char* text, Vec2 size) {
    Text* caption = Label(name, box->transform(), text, 15, pal::kAccent, {0, 0.5f}, size, {18, 0});
    caption->alignment = engine::Font::Align::Left;
    return caption;
}

// The wind's arrow, turned to the side the wind blows to: the head at the left end when it
// points left, the shaft growing from it with the wind's strength, pulsing gently while it blows.
void BuildWindArrow(UIRect* windBox) {
    UIRect* arrow = Widget("Arrow", windBox->transform(), {0.5f, 0.5f}, {40, 24}, {8, 0});
    auto* anim = arrow->gameObject()->AddComponent<Animator>();
    auto blowing = [](float degrees) {
        AnimationClip clip;
        clip.tweens = {{Tween::Property::Rotation, degrees, degrees, 0.8f, 0, Tween::Ease::Linear},
                       {Tween::Property::Scale, 1, 1.12f, 0.8f, 0, Tween::Ease::PingPong}};
        clip.loop = true;
        return clip;
    };
    anim->AddState("WindLeft", blowing(0));
    anim->AddState("WindRight", blowing(180));
    auto* windArrow = arrow->gameObject()->AddComponent<environment::WindArrow>();
    UIRect* body = Widget("Body", arrow->transform(), {0, 0.5f}, {32, 6}, {10, 0});
    body->pivot = {0, 0.5f};
    auto* shaft = body->gameObject()->AddComponent<Image>();
    shaft->color = pal::kWhite;
    UIRect* head = Widget("Head", arrow->transform(), {0, 0.5f}, {14, 18});
    auto* tip = head->gameObject()->AddComponent<Image>();
    tip->shape = Image::Shape::Sprite;
    tip->sprite = &Assets().windHead;
    tip->color = pal::kWhite;
    windArrow->body = body->gameObject();
    windArrow->head = head->gameObject();
}

}  // namespace

// The heads-up display keeps to a slim band at the top, so the course has the rest of the view:
// the header row (best score, the score in the middle, the pause button) and under it the
// strokes left and the wind. The pills are opaque: the clouds and the falling flakes pass behind
// them, never through them.
constexpr float kRowHeight = 46;           // the pills of both rows
constexpr float kHeaderMiddle = -40;       // the header row's middle, down from the top
constexpr float kSecondRowMiddle = -100;   // the strokes and wind row
constexpr float kSideMargin = 16;

// The header: best score on the left, the pause button on the right.
GameObject* BuildHeader(Transform& canvas, ui::UIManager* flow) {
    UIRect* header = Widget("Header", canvas, kTop, {540, 80});
    header->pivot = {0.5f, 0.5f};
    header->offset = {0, kHeaderMiddle};
    flow->hud.header = header->gameObject();
    UIRect* bestPill = Widget("BestPill", header->transform(), {0, 0.5f}, {150, kRowHeight}, {kSideMargin, 0});
    bestPill->pivot = {0, 0.5f};
    KeptPill(bestPill, kRowHeight * 0.5f);
    Label("BestCaption", bestPill->transform(), "BEST", 16, pal::kAccent, {0, 0.5f}, {72, 30}, {18, 0})->alignment =
        engine::Font::Align::Left;
    flow->hud.bestScore = Label("BestScore", bestPill->transform(), "0", 24, pal::kWhite, {1, 0.5f}, {80, 36}, {-18, 0});
    flow->hud.bestScore->alignment = engine::Font::Align::Right;
    // The round face keeps to the header row's height; the tap takes a thumb's width around it.
    constexpr float kFace = kRowHeight + 4;
    GameObject* pause = MakeButton("PauseButton", header->transform(), {1, 0.5f}, {kMinTarget, kMinTarget},
                                   {-kSideMargin - kFace * 0.5f, 0}, "", 22, engine::Color{0, 0, 0, 0}, pal::kWhite, flow,
                                   [flow] { flow->TogglePause(); });
    UIRect* face = Widget("Face", pause->transform, kCentre, {kFace, kFace});
    KeptPill(face, kFace * 0.5f);  // flat, like the pills beside it
    Label("Bars", face->transform(), "II", 22, pal::kWhite, kCentre, {kFace, kFace});
    return pause;
}

// The score, in the middle of the header row, popping on every point.
void BuildScore(Transform& canvas, ui::UIManager* flow) {
    UIRect* scoreRect = Widget("Score", canvas, kTop, {112, 68}, {0, kHeaderMiddle});
    scoreRect->pivot = {0.5f, 0.5f};
    KeptPill(scoreRect, 34);
    Text* score = scoreRect->gameObject()->AddComponent<Text>();
    score->SetText("0");
    score->fontSize = 52;
    score->color = pal::kWhite;
    auto* pop = score->gameObject()->AddComponent<Animator>();
    pop->AddState("NewScore", AnimationClip::Pop(1.35f, 0.35f));
    flow->hud.score = score;
}

// The strokes left, under the best score on the left.
void BuildStrokeBox(Transform& canvas, ui::UIManager* flow) {
    UIRect* strokeBox = Widget("StrokeBox", canvas, kTopLeft, {150, kRowHeight}, {kSideMargin, kSecondRowMiddle});
    strokeBox->pivot = {0, 0.5f};
    KeptPill(strokeBox, kRowHeight * 0.5f);
    Caption("StrokesCaption", strokeBox, "STROKES", {90, 30});
    flow->hud.strokeRemainingText =
        Label("Strokes", strokeBox->transform(), "5", 26, pal::kWhite, {1, 0.5f}, {50, 40}, {-18, 0});
    flow->hud.strokeRemainingText->alignment = engine::Font::Align::Right;
    flow->hud.strokeBox = strokeBox->gameObject();
}

// The wind, under the pause button on the right: its arrow and strength, or calm.
void BuildWindBox(Transform& canvas, ui::UIManager* flow) {
    UIRect* windBox = Widget("WindBox", canvas, kTopRight, {170, kRowHeight}, {-kSideMargin, kSecondRowMiddle});
    windBox->pivot = {1, 0.5f};
    KeptPill(windBox, kRowHeight * 0.5f);
    Text* caption = Caption("WindCaption", windBox, "WIND", {60, 30});
    auto* wind = windBox->gameObject()->AddComponent<environment::WindIndicator>();
    BuildWindArrow(windBox);
    wind->strength = Label("Strength", windBox->transform(), "", 22, pal::kWhite, {1, 0.5f}, {56, 36}, {-18, 0});
    wind->strength->alignment = engine::Font::Align::Right;
    Text* calm = Label("Calm", windBox->transform(), "CALM", 18, pal::kWhite, {1, 0.5f}, {80, 36}, {-18, 0});
    calm->alignment = engine::Font::Align::Right;
    // With a larger text the caption keeps its size; the word or the figure beside it makes room.
    wind->strength->giveWayTo = caption;
    calm->giveWayTo = caption;
    wind->calmLabel = calm->gameObject();
    flow->hud.windBox = windBox->gameObject();
}

// The wallet's balance, in the middle of the row under the header (between the strokes and the
// wind in play), on the start screen and in play.
void BuildCoinCounter(Transform& canvas) {
    UIRect* pill = Widget("CoinCounter", canvas, kTop, {120, kRowHeight}, {0, kSecondRowMiddle});
    pill->pivot = {0.5f, 0.5f};
    KeptPill(pill, kRowHeight * 0.5f);
    UIRect* coin = Widget("Coin", pill->transform(), {0, 0.5f}, {26, 26}, {24, 0});
    auto* face = coin->gameObject()->AddComponent<Image>();
    face->shape = Image::Shape::Sprite;
    face->sprite = &Assets().coin;
    auto* counter = pill->gameObject()->AddComponent<ui::CoinCounter>();
    counter->text = Label("Coins", pill->transform(), "0", 24, pal::kWhite, {1, 0.5f}, {70, 36}, {-16, 0});
    counter->text->alignment = engine::Font::Align::Right;
}

// A level's progress, under the coin counter in play: "2 / 5 HOLES".
ui::LevelProgress* BuildLevelProgress(Transform& canvas) {
    UIRect* pill = Widget("LevelProgress", canvas, kTop, {200, 40}, {0, kSecondRowMiddle - 56});
    pill->pivot = {0.5f, 0.5f};
    Pill(pill, pal::kPill, 20);
    // On an object of its own: the pill is hidden while there is nothing to show.
    auto* progress = Create("LevelProgressKeeper")->AddComponent<ui::LevelProgress>();
    progress->pill = pill->gameObject();
    progress->text = Label("Holes", pill->transform(), "", 22, pal::kWhite, kCentre, {200, 36});
    pill->gameObject()->SetActive(false);
    return progress;
}

// "NEW BEST!" in play, under the level's progress, the moment the best is beaten.
void BuildNewBestCallout(Transform& canvas) {
    GameObject* holder = Create("NewBestCallout");
    auto* callout = holder->AddComponent<ui::NewBestCallout>();
    UIRect* badge = Widget("NewBestInPlay", canvas, kTop, {220, 48}, {0, kSecondRowMiddle - 112});
    badge->pivot = {0.5f, 0.5f};
    Pill(badge, pal::kAccent, 24);
    Label("Text", badge->transform(), "NEW BEST!", 26, pal::kInk, kCentre, {220, 48});
    badge->gameObject()->AddComponent<Animator>()->AddState("Show", AnimationClip::Pop(1.25f, 0.35f));
    badge->gameObject()->SetActive(false);
    callout->badge = badge->gameObject();
}

// The note of a new achievement: a light pill under the stroke and wind boxes, with the awards'
// crown, a caption and the achievement's title. The first award comes with the hole that earns
// it, so the note keeps below the celebration of a sunk hole (and below OUT). It lets every
// press through to the course.
ui::AchievementToast* BuildAchievementToast(Transform& canvas) {
    constexpr Vec2 kSize{380, 64};
    UIRect* holder = Widget("AchievementToast", canvas, kTop, kSize, {0, -412});
    auto* toast = holder->gameObject()->AddComponent<ui::AchievementToast>();
    UIRect* note = Widget("Note", holder->transform(), kCentre, kSize);
    Pill(note, pal::kPanelLight, kSize.y * 0.5f)->shadow = true;
    Text* crown = Label("Crown", note->transform(), "\xe2\x99\x9b", 30, pal::kAccent, {0, 0.5f}, {50, 50}, {16, 0});
    crown->fontFace = kSymbolFace;
    Text* caption = Label("Caption", note->transform(), "ACHIEVEMENT UNLOCKED", 14, pal::kAccent, {0, 1}, {280, 20},
                          {72, -7});
    caption->alignment = engine::Font::Align::Left;
    toast->title = Label("Title", note->transform(), "", 24, pal::kInk, {0, 0}, {280, 32}, {72, 6});
    toast->title->alignment = engine::Font::Align::Left;
    note->gameObject()->AddComponent<Animator>()->AddState("Show", AnimationClip::Pop(1.12f, 0.35f));
    toast->note = note->gameObject();
    toast->note->SetActive(false);
    return toast;
}

}  // namespace scenes
