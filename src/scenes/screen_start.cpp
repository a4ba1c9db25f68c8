#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "scenes/start_layout.h"
#include "ui/menu_row_placement.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using engine::ui::Image;
using engine::ui::UIRect;
namespace pal = palette;

namespace {

namespace band = start_layout;
constexpr float kGameOverRowBottom = 18;

}  // namespace

void BuildHomeBackdrop(Transform& canvas, ui::UIManager* flow) {
    GameObject* bgHome = Backdrop("HomeBackdrop", canvas, pal::kHomeShade);
    bgHome->GetComponent<Image>()->blocksPointer = false;  // a tap anywhere may still start a game
    flow->start.bgHome = bgHome;
}

// The title and the play button of the start screen.
void BuildTitle(Transform& canvas, ui::UIManager* flow) {
    UIRect* title = Widget("Title", canvas, kTop, {540, band::kTitleHeight}, {0, -band::kTitleTop});
    Label("Endless", title->transform(), "ENDLESS", 50, pal::kWhite, kTop, {540, 50}, {0, 0});
    Label("Fairway", title->transform(), "FAIRWAY", 50, pal::kAccent, kTop, {540, 50}, {0, -50});
    Label("Hint", title->transform(), "DRAG BACK, RELEASE TO SHOOT", 18, pal::kWhite, kTop, {540, 24}, {0, -102});
    flow->start.title = title->gameObject();
    // PLAY shares its band with DAILY, on its right (screen_daily.cpp).
    flow->start.playBtn = MakeButton("PlayButton", canvas, kTop, {250, band::kPlayHeight}, {-100, -band::kPlayMiddle},
                                     "PLAY", 36, pal::kAccent, pal::kWhite, flow, [flow] { flow->StartGame(); });
    flow->start.playBtn->GetComponent<UIRect>()->pivot = {0.5f, 0.5f};
}

// The menu row: settings, scores, awards and a video for coins. More buttons join it with one
// MenuButton call each; the row spaces itself.
ui::MenuRowPlacement* BuildMenuButtons(Transform& canvas, ui::UIManager* flow) {
    UIRect* menu = Widget("MenuButtons", canvas, kTop, {520, kMenuRowHeight});
    auto* placement = menu->gameObject()->AddComponent<ui::MenuRowPlacement>();
    placement->startOffset = {0, -band::kMenuTop};
    // Anchored at the top: the bottom edge, less the row's height and the margin.
    placement->gameOverOffset = {0, -(engine::ui::kReferenceHeight - kMenuRowHeight - kGameOverRowBottom)};
    menu->offset = placement->startOffset;
    MenuButton("SettingsButton", *menu, "\xe2\x9a\x99", "SETTINGS", flow, [flow] { flow->ShowSettingsUI(); });
    flow->leaderboardBtn =
        MenuButton("LeaderboardButton", *menu, "\xe2\x98\x85", "SCORES", flow, [flow] { flow->ShowLeaderboardUI(); });
    MenuButton("AchievementsButton", *menu, "\xe2\x99\x9b", "AWARDS", flow, [flow] { flow->ShowAchievementsUI(); });
    MenuButton("VideoButton", *menu, "\xe2\x96\xb6", "+50 COINS", flow, [flow] { flow->WatchVideoForCoins(); });
    flow->menuButtons = menu->gameObject();
    return placement;
}

}  // namespace scenes
