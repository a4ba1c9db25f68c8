#include <functional>
#include <utility>

#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

// Taps on RESTART and HOME count only this long after they show: a late tap on the expiring
// CONTINUE must not restart the game or leave it.
constexpr float kEndButtonArmSeconds = 0.6f;

// The figures sit in two rows of two tiles under the badge; the buttons below them share the
// width of the grid, RESTART the larger. Tops are measured down from the top of the view.
constexpr float kGridWidth = 440, kGridTop = 438;
constexpr Vec2 kTileSize{214, 76};
constexpr float kTileGap = 12, kRowGap = 10;
constexpr float kButtonHeight = 96, kButtonsTop = 628, kButtonGap = 20, kHomeWidth = 170;
constexpr Vec2 kShareSize{220, kMinTarget};
constexpr float kShareGap = 10;

// One figure of the game: its caption over its value, on a shaded tile of the grid.
Text* Figure(const char* name, Transform& grid, int column, int row, const char* caption) {
    Vec2 at{column * (kTileSize.x + kTileGap), -row * (kTileSize.y + kRowGap)};
    UIRect* tile = Widget(name, grid, kTopLeft, kTileSize, at);
    Pill(tile, pal::kPill, 24);
    Label("Caption", tile->transform(), caption, 17, pal::kAccent, kTop, {kTileSize.x - 20, 24}, {0, -8});
    return Label("Value", tile->transform(), "0", 30, pal::kWhite, kBottom, {kTileSize.x - 20, 38}, {0, 4});
}

// A button of the bottom pair, its left edge this far from the grid's left edge.
engine::GameObject* EndButton(const char* name, Transform& canvas, float left, float width, const char* label,
                              engine::Color face, ui::UIManager* flow, std::function<void()> handler) {
    Vec2 topMiddle{-kGridWidth * 0.5f + left + width * 0.5f, -kButtonsTop};
    engine::GameObject* b = MakeButton(name, canvas, kTop, {width, kButtonHeight}, topMiddle, label, 36, face,
                                       pal::kWhite, flow, std::move(handler));
    b->GetComponent<Button>()->armDelay = kEndButtonArmSeconds;
    return b;
}

}  // namespace

void BuildGameOver(Transform& canvas, ui::UIManager* flow) {
    flow->gameOver.gameOverText =
        Label("GameOver", canvas, "GAME OVER", 60, pal::kWhite, kTop, {540, 80}, {0, -290})->gameObject();
    UIRect* badge = Widget("NewBest", canvas, kTop, {220, 52}, {0, -370});
    Pill(badge, pal::kAccent, 26);
    Label("Text", badge->transform(), "NEW BEST!", 26, pal::kWhite, kCentre, {220, 52});
    auto* badgePop = badge->gameObject()->AddComponent<Animator>();
    badgePop->AddState("Show", AnimationClip::Pop(1.2f, 0.4f));
    flow->gameOver.newBestScore = badge->gameObject();

    // What the game came to, under the badge.
    UIRect* grid = Widget("Summary", canvas, kTop, {kGridWidth, 2 * kTileSize.y + kRowGap}, {0, -kGridTop});
    Transform& tiles = grid->transform();
    flow->gameOver.summaryHoles = Figure("Holes", tiles, 0, 0, "HOLES");
    flow->gameOver.summaryStrokes = Figure("Strokes", tiles, 1, 0, "STROKES");
    flow->gameOver.summaryHolesInOne = Figure("HolesInOne", tiles, 0, 1, "HOLES IN ONE");
    flow->gameOver.summaryLongest = Figure("Longest", tiles, 1, 1, "LONGEST");
    flow->gameOver.summary = grid->gameObject();

    // Well below the continue offer, which stood here a moment before, and below the figures.
    float restartWidth = kGridWidth - kButtonGap - kHomeWidth;
    flow->gameOver.restartBtn = EndButton("RestartButton", canvas, 0, restartWidth, "RESTART", pal::kAccent, flow,
                                 [flow] { flow->RestartGame(); });
    flow->gameOver.homeBtn = EndButton("HomeButton", canvas, restartWidth + kButtonGap, kHomeWidth, "HOME", pal::kOff, flow,
                              [flow] { flow->GoHome(); });
    // Under the pair, above the menu row: the share screen again, once it has been closed.
    engine::GameObject* share = MakeButton("ShareButton", canvas, kTop, {kShareSize.x, kShareSize.y},
                                           {0, -(kButtonsTop + kButtonHeight + kShareGap)}, "SHARE", 24, pal::kOn,
                                           pal::kWhite, flow, [flow] { flow->ShowShareUI(); });
    share->GetComponent<Button>()->armDelay = kEndButtonArmSeconds;
    flow->gameOver.shareBtn = share;
}

}  // namespace scenes
