#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "ui/ui_manager.h"
#include "ui/utilities.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using engine::ui::Image;
using engine::ui::UIRect;
namespace pal = palette;

void BuildHomeBackdrop(Transform& canvas, ui::UIManager* flow) {
    GameObject* bgHome = Backdrop("HomeBackdrop", canvas, pal::kHomeShade);
    bgHome->GetComponent<Image>()->blocksPointer = false;  // a tap anywhere may still start a game
    flow->bgHome = bgHome;
}

// The title and the play button of the start screen.
void BuildTitle(Transform& canvas, ui::UIManager* flow) {
    UIRect* title = Widget("Title", canvas, kTop, {540, 240}, {0, -110});
    Label("Endless", title->transform(), "ENDLESS", 72, pal::kWhite, kTop, {540, 90}, {0, -50});
    Label("Fairway", title->transform(), "FAIRWAY", 72, pal::kAccent, kTop, {540, 90}, {0, -130});
    Label("Hint", title->transform(), "drag back, release to shoot", 22, pal::kWhite, kTop, {540, 40}, {0, -200});
    flow->title = title->gameObject();
    flow->playBtn = MakeButton("PlayButton", canvas, kCentre, {300, 96}, {0, 40}, "PLAY", 42, pal::kAccent, pal::kWhite,
                               flow, [flow] { flow->StartGame(); });
}

// The menu: settings, scores, awards, a video for coins, and mail to the makers.
void BuildMenuButtons(Transform& canvas, ui::UIManager* flow) {
    UIRect* menu = Widget("MenuButtons", canvas, kBottom, {540, 150}, {0, 24});
    Transform& row = menu->transform();
    MenuButton("SettingsButton", row, -190, "\xe2\x9a\x99", "SETTINGS", flow, [flow] { flow->ShowSettingsUI(); });
    flow->leaderboardBtn = MenuButton("LeaderboardButton", row, -95, "\xe2\x98\x85", "SCORES", flow,
                                      [flow] { flow->ShowLeaderboardUI(); });
    MenuButton("AchievementsButton", row, 0, "\xe2\x99\x9b", "AWARDS", flow, [flow] { flow->ShowAchievementsUI(); });
    MenuButton("VideoButton", row, 95, "\xe2\x96\xb6", "+50 COINS", flow, [flow] { flow->WatchVideoForCoins(); });
    MenuButton("ContactButton", row, 190, "\xe2\x9c\x89", "CONTACT", flow, [] { ui::Utilities::ContactUs(); });
    flow->menuButtons = menu->gameObject();
}

}  // namespace scenes
