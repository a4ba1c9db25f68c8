#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::Transform;
using namespace engine::ui;
namespace pal = palette;

// Taps on RESTART count only this long after it shows: a late tap on the expiring CONTINUE
// must not restart the game.
constexpr float kRestartArmSeconds = 0.6f;

void BuildGameOver(Transform& canvas, ui::UIManager* flow) {
    flow->gameOverText =
        Label("GameOver", canvas, "GAME OVER", 60, pal::kWhite, kTop, {540, 80}, {0, -290})->gameObject();
    UIRect* badge = Widget("NewBest", canvas, kTop, {220, 52}, {0, -370});
    Pill(badge, pal::kAccent, 26);
    Label("Text", badge->transform(), "NEW BEST!", 26, pal::kWhite, kCentre, {220, 52});
    auto* badgePop = badge->gameObject()->AddComponent<Animator>();
    badgePop->AddState("Show", AnimationClip::Pop(1.2f, 0.4f));
    flow->newBestScore = badge->gameObject();
    // Well below the continue offer, which stood here a moment before, and below the badge.
    flow->restartBtn = MakeButton("RestartButton", canvas, kCentre, {300, 96}, {0, -130}, "RESTART", 40, pal::kAccent,
                                  pal::kWhite, flow, [flow] { flow->RestartGame(); });
    flow->restartBtn->GetComponent<Button>()->armDelay = kRestartArmSeconds;
}

}  // namespace scenes
