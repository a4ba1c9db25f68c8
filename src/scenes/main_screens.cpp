#include "scenes/main_screens.h"

#include "engine/ui/ui.h"
#include "progression/my_level_manager.h"
#include "scenes/scene_object.h"
#include "scenes/screen_parts.h"
#include "ui/achievement_toast.h"
#include "ui/blur_behind_panels.h"
#include "ui/focus_pause.h"
#include "ui/game_summary.h"
#include "ui/level_progress.h"
#include "ui/menu_row_placement.h"
#include "ui/phone_feedback.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::Transform;

// The screens one after the other: on each canvas a later widget draws over an earlier one.
ScreenParts BuildScreens() {
    ScreenParts parts;
    ui::UIManager* flow = parts.flow = BuildScreenFlow();
    // The figures the game-over screen sums up, and the pause when the game loses the focus.
    Create("GameSummary")->AddComponent<ui::GameSummary>();
    Create("FocusPause")->AddComponent<ui::FocusPause>();
    parts.phone = Create("PhoneFeedback")->AddComponent<ui::PhoneFeedback>();  // on a phone's browser

    // ---- the in-game heads-up display and the start and game-over screens
    Transform& hud = engine::ui::CreateCanvas("HUD", 0)->transform();
    BuildHomeBackdrop(hud, flow);
    parts.pauseBtn = flow->hud.pauseBtn = BuildHeader(hud, flow);
    BuildScore(hud, flow);
    BuildStrokeBox(hud, flow);
    BuildWindBox(hud, flow);
    BuildCoinCounter(hud);
    parts.levelProgress = BuildLevelProgress(hud);
    BuildNewBestCallout(hud);
    parts.toast = BuildAchievementToast(hud);
    BuildTitle(hud, flow);
    BuildGameOver(hud, flow);
    BuildDailyCard(hud, flow);
    parts.menuRow = BuildMenuButtons(hud, flow);
    BuildGiftAndCharacterButtons(flow);
    BuildDailyButton(flow);
    BuildContinueOffer(hud, flow);
    BuildWatchControls(hud, flow);

    // ---- overlays: settings, pause menu, reward screen, share screen
    Transform& overlays = engine::ui::CreateCanvas("Overlays", 10)->transform();
    BuildSettingsPanel(overlays, flow);
    BuildLeaderboard(overlays, flow);  // under the name panel its TURN ONLINE ON opens
    BuildContactPanel(overlays, flow);
    BuildOnlineNamePanel(overlays, flow);
    LinkLeaderboardToNamePanel(flow);
    parts.pauseMenu = BuildPauseMenu(overlays, flow);
    BuildRewardPanel(overlays, flow);

    // The course goes soft behind the panels that stop play or ask something.
    auto* blur = Create("BlurBehindPanels")->AddComponent<ui::BlurBehindPanels>();
    blur->panels = {parts.pauseMenu, flow->settings.panel, flow->rewardUI};
    LevelPanels levels = BuildLevelPanels(overlays, flow);
    parts.worlds = levels.worlds;
    parts.world1 = levels.world1;
    parts.world2 = levels.world2;
    parts.levels = levels.levels;
    BuildLevelsButton(hud, flow);
    BuildVideoNote(overlays, flow);
    BuildSharePanel(overlays, flow);
    BuildScreenshotNotice();
    return parts;
}

void LinkScreensToGame(const ScreenParts& parts, game::GameManager& gm) {
    parts.flow->gameController = &gm;
    if (parts.levels) parts.levels->gameController = &gm;
    parts.toast->gameController = &gm;
    parts.menuRow->gameController = &gm;
    parts.phone->gameController = &gm;
    parts.levelProgress->gameController = &gm;
    parts.levelProgress->levels = parts.levels;
}

}  // namespace scenes
