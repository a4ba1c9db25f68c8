#include "ui/ui_manager.h"

#include <cstdint>
#include <utility>

#include "ads/ad_displayer.h"
#include "daily/daily_course.h"
#include "daily/daily_record.h"
#include "engine/system/engine.h"
#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/round.h"
#include "progression/coin_manager.h"
#include "progression/daily_reward_controller.h"
#include "progression/my_level_manager.h"
#include "progression/score_manager.h"
#include "services/clipboard.h"
#include "services/game_services.h"
#include "sharing/screenshot_sharer.h"
#include "sound/sound_manager.h"
#include "ui/app_info.h"
#include "ui/language_choice.h"
#include "ui/leaderboard_screen.h"
#include "ui/phone_feedback.h"
#include "ui/premium_features_manager.h"
#include "ui/reward_ui_controller.h"
#include "ui/scene_names.h"
#include "ui/screen_stack.h"
#include "ui/share_ui_controller.h"
#include "ui/status_note.h"
#include "ui/text_size_choice.h"
#include "ui/utilities.h"
#include "engine/text/catalogue.h"

namespace ui {

using sound::SoundManager;

using game::GameState;

void UIManager::Awake() {
    instance_ = this;
    RegisterInvokable(kShowGameOverUI, [this] { ShowGameOverUI(); });
    RegisterInvokable(kHideVideoNote, [this] { engine::SetShown(videoNote.note, false); });
    RegisterInvokable(kShowMissionComplete, [this] {
        if (screens) screens->Push(levels.missionComplete);
    });
}

void UIManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void UIManager::OnEnable() {
    game::GameManager::GameStateChanged.Subscribe(
        this, [this](GameState now, GameState old) { OnGameStateChanged(now, old); });
    game::Round::ScoreChanged.Subscribe(this, [this](int s) { OnScoreUpdated(s); });
    progression::MyLevelManager::LevelGoalReached.Subscribe(this, [this] { Invoke(kShowMissionComplete, kMissionCompleteDelay); });
}

void UIManager::OnDisable() {
    game::GameManager::GameStateChanged.Unsubscribe(this);
    game::Round::ScoreChanged.Unsubscribe(this);
    progression::MyLevelManager::LevelGoalReached.Unsubscribe(this);
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(this);
    ads::AdDisplayer::EarnCoinsVideoNotWatched.Unsubscribe(this);
}

void UIManager::Start() {
    hud.scoreAnimator = hud.score ? hud.score->gameObject()->GetComponent<engine::ui::Animator>() : nullptr;
    Reset();
    ShowStartUI();
    if (reopenSettings_) {
        reopenSettings_ = false;
        ShowSettingsUI();
    }
}

void UIManager::Update() {
    hud.Refresh();
    if (settings.panel && settings.panel->ActiveSelf()) {
        settings.UpdateSoundButtons();
        settings.UpdateMusicButtons();
    }
    start.UpdateGiftTime(engine::Time::unscaledDeltaTime);
    daily.UpdateLine(engine::Time::unscaledDeltaTime);
    if (copyingAddress_ && services::Clipboard::LastOutcome() != services::Clipboard::Outcome::Pending) {
        copyingAddress_ = false;
        const bool copied = services::Clipboard::LastOutcome() == services::Clipboard::Outcome::Copied;
        if (StatusNote* note = contact.note ? contact.note : settings.linkNote)
            note->Show(engine::Tr(copied ? "ADDRESS COPIED" : "COULD NOT COPY THE ADDRESS"));
    }
}

// ---- screens

namespace {

// What a screen does with one of the shared widgets: hides it, shows it, or leaves it as it is.
enum class Seen : std::uint8_t { Hide, Show, Keep };

struct WidgetRow {
    engine::GameObject* widget;
    Seen reset, start, game, gameOver;

    Seen On(int screen) const {
        const Seen seen[] = {reset, start, game, gameOver};
        return seen[screen];
    }
};

}  // namespace

void UIManager::ShowScreenWidgets(Screen screen) {
    using enum Seen;
    engine::GameObject* score = hud.score ? hud.score->gameObject() : nullptr;
    // A widget the game over shows only at times (a new best, the summary or a day's card, SHARE)
    // is Keep there and set by ShowGameOverUI.
    const WidgetRow rows[] = {
        // widget                Reset  Start  Game   GameOver
        {hud.header,             Hide,  Show,  Show,  Show},
        {start.title,            Hide,  Show,  Hide,  Hide},
        {score,                  Hide,  Keep,  Show,  Show},
        {start.bgHome,           Hide,  Show,  Hide,  Hide},
        {start.playBtn,          Hide,  Show,  Hide,  Hide},
        {start.levelsbtn,        Keep,  Show,  Hide,  Hide},
        {menuButtons,            Hide,  Show,  Hide,  Show},
        {gameOver.restartBtn,    Keep,  Hide,  Keep,  Show},
        {gameOver.homeBtn,       Keep,  Hide,  Keep,  Show},
        {gameOver.gameOverText,  Hide,  Keep,  Hide,  Show},
        {gameOver.newBestScore,  Hide,  Keep,  Keep,  Keep},
        {gameOver.summary,       Hide,  Keep,  Hide,  Keep},
        {daily.card,             Hide,  Keep,  Hide,  Keep},
        {gameOver.shareBtn,      Hide,  Keep,  Hide,  Keep},
        {hud.strokeBox,          Hide,  Keep,  Show,  Hide},
        {hud.windBox,            Hide,  Keep,  Show,  Hide},
        {hud.pauseBtn,           Hide,  Keep,  Keep,  Keep},
        {videoNote.note,         Hide,  Keep,  Keep,  Keep},
    };
    for (const WidgetRow& row : rows) {
        const Seen seen = row.On(static_cast<int>(screen));
        if (seen != Keep) engine::SetShown(row.widget, seen == Show);
    }
}

void UIManager::Reset() {
    if (screens) {
        screens->Pop(settings.panel);  // the contact panel over it with it
        screens->Pop(contact.panel);
        screens->Pop(share.panel);
    }
    ShowScreenWidgets(Screen::Reset);
    engine::SetShown(leaderboardBtn, IsPremiumFeaturesEnabled());
}

void UIManager::ShowStartUI() {
    if (screens) screens->Pop(settings.panel);
    ShowScreenWidgets(Screen::Start);
}

void UIManager::ShowGameUI() { ShowScreenWidgets(Screen::Game); }

void UIManager::ShowGameOverUI() {
    ShowScreenWidgets(Screen::GameOver);
    auto* keeper = progression::ScoreManager::Instance();
    engine::SetShown(gameOver.newBestScore, keeper && keeper->HasNewHighScore());
    gameOver.FillSummary();
    // A day's round shows its card in place of the figures.
    const bool dayRound = daily::ChosenCourse().has_value() && daily.card;
    if (dayRound) daily.FillCard();
    engine::SetShown(gameOver.summary, !dayRound);
    engine::SetShown(daily.card, dayRound);
    // The share screen waits for SHARE: the way to the next game stays one tap.
    engine::SetShown(gameOver.shareBtn, IsPremiumFeaturesEnabled() && CanShare());
    if (screens) screens->Pop(settings.panel);
}

void UIManager::ShowSettingsUI() {
    if (!screens) return;
    screens->Push(settings.panel, [this] { HideSettingsUI(); });
    engine::SetShown(menuButtons, false);
}

void UIManager::ChangeLanguage() {
    LanguageChoice::ChooseNext();
    reopenSettings_ = true;
    engine::Engine::Get().ReloadScene();
}

void UIManager::ChangeTextSize() {
    TextSizeChoice::ChooseNext();
    reopenSettings_ = true;
    engine::Engine::Get().ReloadScene();
}

void UIManager::HideSettingsUI() {
    if (screens) screens->Pop(settings.panel);  // the contact panel over it with it
    engine::SetShown(menuButtons, true);
}

bool UIManager::CanShare() const {
    auto* sharer = sharing::ScreenshotSharer::Instance();
    return sharer && !sharer->disableSharing && sharer->HasCapture();
}

void UIManager::ShowShareUI() {
    // A game nobody drew (headless without pictures) has nothing to share: no empty screen.
    if (!share.panel || !screens || !CanShare()) return;
    auto* sharer = sharing::ScreenshotSharer::Instance();
    if (share.controller) {
        share.controller->ImgTex = sharer->CapturedScreenshot();
        share.controller->AnimClip = sharer->RecordedClip();
        share.controller->Opened();
    }
    screens->Push(share.panel);
}

void UIManager::HideShareUI() {
    if (screens) screens->Pop(share.panel);
}

// Gives null both for a missing reward screen and for one without its controller, so callers
// handle the two cases alike.
RewardUIController* UIManager::RewardScreen() const {
    return rewardUI ? rewardUI->GetComponent<RewardUIController>() : nullptr;
}

bool UIManager::ShowRewardUI(int reward, std::function<void()> onCredited) {
    RewardUIController* screen = RewardScreen();
    if (!screen || !screens || screen->IsRewarding()) return false;
    screens->Push(rewardUI, [this] { HideRewardUI(); });
    if (auto* fade = rewardUI->GetComponent<engine::ui::Animator>()) fade->Play("Open");
    return screen->Reward(reward, std::move(onCredited));
}

void UIManager::HideRewardUI() {
    // The screen refuses while its coins are counted.
    RewardUIController* screen = RewardScreen();
    if (screen && !screen->MayClose()) return;
    if (screens) screens->Pop(rewardUI);
}

bool UIManager::CloseTopPanel() { return screens && screens->Back(); }

void UIManager::OpenWorlds() {
    if (screens) screens->Push(levels.worlds);
}

void UIManager::OpenWorld(int world) {
    if (screens) screens->Push(levels.World(world));
}

void UIManager::BackToWorlds() {
    if (!screens) return;
    screens->Pop(levels.world1);
    screens->Pop(levels.world2);
}

void UIManager::CloseWorlds() {
    if (screens) screens->Pop(levels.worlds);  // a world's levels over it with it
}

bool UIManager::IsPaused() const { return screens && pauseMenu && screens->IsOpen(pauseMenu); }

void UIManager::TogglePause() {
    game::GameManager* gm = gameController;
    if (!pauseMenu || !screens || !gm) return;
    if (IsPaused()) {
        screens->Pop(pauseMenu);
        gm->SetPaused(false);
    } else {
        gm->SetPaused(true);
        screens->Push(pauseMenu, [this] { TogglePause(); });
    }
}

bool UIManager::IsPremiumFeaturesEnabled() const {
    // A missing manager counts as switched off.
    return PremiumFeaturesManager::Instance() && PremiumFeaturesManager::Instance()->enablePremiumFeatures;
}

// ---- handlers

void UIManager::StartGame() {
    PhoneFeedback::PlayTapped();  // from the tap: a browser grants the full screen only so
    if (gameController) gameController->StartGame();
    engine::SetShown(start.levelsbtn, false);
}

void UIManager::EndGame() {
    if (gameController) gameController->GameOver();
    engine::SetShown(start.levelsbtn, false);
}

void UIManager::RestartGame() {
    if (gameController) gameController->RestartGame(0.2f);
    engine::SetShown(start.levelsbtn, false);
}

void UIManager::GoHome() {
    // The game ends as what it was, then the start screen is the endless game's (the scene
    // reloads at the next frame).
    if (gameController) gameController->Back();
    daily::ChosenCourse().reset();
}

void UIManager::PlayDaily() {
    daily::ChosenCourse() = daily::CourseFor(daily::Today());
    game::GameManager::isRestart = true;  // from the first hole, past the start screen
    engine::Engine::Get().ReloadScene();
}

void UIManager::ToggleSound() {
    if (auto* s = SoundManager::Instance()) s->ToggleSound();
}

void UIManager::ToggleMusic() {
    if (auto* s = SoundManager::Instance()) s->ToggleMusic();
}

void UIManager::ShowLeaderboardUI() {
    if (worldBoard) return worldBoard->Open();
    if (services::GameServices::IsInitialized())
        services::GameServices::ShowLeaderboardUI();
    else
        services::GameServices::Initialize();
}

void UIManager::ShowAchievementsUI() {
    if (services::GameServices::IsInitialized())
        services::GameServices::ShowAchievementsUI();
    else
        services::GameServices::Initialize();
}

namespace {

// The store exists only on the phones; elsewhere the store links open nothing and say so.

void Say(StatusNote* note, const char* opened, const char* notOpened, bool didOpen) {
    if (note) note->Show(didOpen ? opened : notOpened);
}

}  // namespace

void UIManager::RateApp() {
    Say(settings.linkNote, engine::Tr("OPENING THE STORE"), engine::Tr("RATE US IN YOUR PHONE'S STORE"), Utilities::RateApp());
}
void UIManager::ShowMoreGames() {
    Say(settings.linkNote, engine::Tr("OPENING THE STORE"), engine::Tr("MORE GAMES ARE IN YOUR PHONE'S STORE"), Utilities::ShowMoreGames());
}
void UIManager::OpenFacebookPage() {
    Say(settings.linkNote, engine::Tr("OPENING FACEBOOK"), engine::Tr("COULD NOT OPEN FACEBOOK"), Utilities::OpenFacebookPage());
}
void UIManager::OpenTwitterPage() {
    Say(settings.linkNote, engine::Tr("OPENING TWITTER"), engine::Tr("COULD NOT OPEN TWITTER"), Utilities::OpenTwitterPage());
}

void UIManager::ContactUs() {
    // A mail program may or may not answer the link; the panel gives the address either way.
    Utilities::ContactUs();
    if (contact.supportAddressText)
        if (AppInfo* info = AppInfo::Instance()) contact.supportAddressText->SetText(info->SUPPORT_EMAIL);
    if (screens) screens->Push(contact.panel);
}

void UIManager::HideContactUI() {
    if (screens) screens->Pop(contact.panel);
}

void UIManager::CopySupportAddress() {
    AppInfo* info = AppInfo::Instance();
    bool copied = info && services::Clipboard::SetText(info->SUPPORT_EMAIL);
    copyingAddress_ = copied && services::Clipboard::LastOutcome() == services::Clipboard::Outcome::Pending;
    if (copyingAddress_) return;  // a browser's clipboard answers a moment later (Update)
    Say(contact.note ? contact.note : settings.linkNote, engine::Tr("ADDRESS COPIED"), engine::Tr("COULD NOT COPY: NO CLIPBOARD"), copied);
}

void UIManager::ButtonClickSound() {
    if (auto* s = SoundManager::Instance()) s->PlaySound(s->button);
}

void UIManager::WatchVideoForCoins() {
    auto* ad = ads::AdDisplayer::Instance();
    // With no video to show, the player gets the same note as after an unfinished one, and no
    // listener is added.
    if (!ad || !ad->CanShowRewardedAd()) {
        OnEarnCoinsVideoNotWatched();
        return;
    }
    // One listener of each at a time, however often the button is tapped.
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(this);
    ads::AdDisplayer::EarnCoinsVideoNotWatched.Unsubscribe(this);
    // Whichever event comes first settles the request, because both handlers remove both
    // listeners.
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Subscribe(this, [this] { OnCompleteRewardedAdToEarnCoins(); });
    ads::AdDisplayer::EarnCoinsVideoNotWatched.Subscribe(this, [this] { OnEarnCoinsVideoNotWatched(); });
    ad->ShowRewardedAdToEarnCoins();
}

void UIManager::GrabDailyReward() {
    auto* daily = progression::DailyRewardController::Instance();
    RewardUIController* screen = RewardScreen();
    if (!daily || !screen || screen->IsRewarding()) return;
    if (!daily->CanRewardNow()) return;
    // The next gift waits from the moment this one is in the wallet: a gift cut short (the game
    // closed mid-sequence) is still due at the next start.
    ShowRewardUI(daily->DrawGift(), [] {
        if (auto* d = progression::DailyRewardController::Instance()) d->ResetNextRewardTime();
    });
    start.RefreshGiftTimeNow();
}

void UIManager::ShowCharacters() { engine::Engine::Get().LoadScene(kCharacterScene); }

// ---- listeners

void UIManager::OnScoreUpdated(int) {
    hud.PopScore();
}

void UIManager::OnGameStateChanged(GameState newState, GameState) {
    switch (newState) {
        case GameState::GameOver:
            engine::SetShown(hud.pauseBtn, false);
            if (game::Round::watching) break;  // the watch's own controls stay; no game-over screen
            Invoke(kShowGameOverUI, 1);
            break;
        case GameState::PreGameOver:
            engine::SetShown(hud.pauseBtn, false);
            engine::Engine::Get().Log("Reward To recover");
            // A watched game takes or leaves the continue as it was played; nothing is offered.
            if (game::Round::watching) break;
            if (gameController && gameController->round.TakeContinueOffer())
                if (auto* ad = ads::AdDisplayer::Instance()) ad->StartRewardCounter();
            break;
        case GameState::Playing:
            // No level panel stays open over a game in play.
            CloseWorlds();
            engine::SetShown(hud.pauseBtn, true);
            ShowGameUI();
            break;
        case GameState::Prepare:
        case GameState::Paused:
            break;
    }
}

void UIManager::OnCompleteRewardedAdToEarnCoins() {
    // Removed before paying, so a later rewarded video cannot pay these coins again.
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(this);
    ads::AdDisplayer::EarnCoinsVideoNotWatched.Unsubscribe(this);
    auto* ad = ads::AdDisplayer::Instance();
    if (!ad) return;
    // A watched video always pays: straight into the wallet when the screen is busy.
    if (!ShowRewardUI(ad->rewardedCoins))
        if (auto* wallet = progression::CoinManager::Instance()) wallet->AddCoins(ad->rewardedCoins);
}

void UIManager::OnEarnCoinsVideoNotWatched() {
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(this);
    ads::AdDisplayer::EarnCoinsVideoNotWatched.Unsubscribe(this);
    engine::Engine::Get().Log("Earn-coins video not watched to its end: no coins");
    if (videoNote.text) videoNote.text->SetText(engine::Tr("NO COINS: THE VIDEO DID NOT FINISH"));
    engine::SetShown(videoNote.note, true);
    Invoke(kHideVideoNote, kVideoNoteSeconds);
}

}  // namespace ui
