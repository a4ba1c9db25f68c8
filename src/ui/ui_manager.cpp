#include "ui/ui_manager.h"

#include <string>
#include <utility>

#include "ads/ad_displayer.h"
#include "engine/system/engine.h"
#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "game/round.h"
#include "progression/my_level_manager.h"
#include "progression/coin_manager.h"
#include "progression/daily_reward_controller.h"
#include "progression/score_manager.h"
#include "services/clipboard.h"
#include "services/game_services.h"
#include "ui/app_info.h"
#include "ui/phone_feedback.h"
#include "ui/status_note.h"
#include "ui/game_summary.h"
#include "sharing/screenshot_sharer.h"
#include "ui/premium_features_manager.h"
#include "ui/reward_ui_controller.h"
#include "ui/screen_stack.h"
#include "ui/scene_names.h"
#include "ui/time_left.h"
#include "ui/share_ui_controller.h"
#include "sound/sound_manager.h"
#include "ui/utilities.h"

namespace ui {

using sound::SoundManager;

using game::GameState;

void UIManager::Awake() {
    instance_ = this;
    RegisterInvokable(kShowGameOverUI, [this] { ShowGameOverUI(); });
    RegisterInvokable(kHideVideoNote, [this] { engine::SetShown(videoNote, false); });
}

void UIManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void UIManager::OnEnable() {
    game::GameManager::GameStateChanged.Subscribe(
        this, [this](GameState now, GameState old) { OnGameStateChanged(now, old); });
    game::Round::ScoreChanged.Subscribe(this, [this](int s) { OnScoreUpdated(s); });
    progression::MyLevelManager::LevelGoalReached.Subscribe(this, [this] {
        if (screens) screens->Push(missionCompleteUI);
    });
}

void UIManager::OnDisable() {
    game::GameManager::GameStateChanged.Unsubscribe(this);
    game::Round::ScoreChanged.Unsubscribe(this);
    progression::MyLevelManager::LevelGoalReached.Unsubscribe(this);
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(this);
    ads::AdDisplayer::EarnCoinsVideoNotWatched.Unsubscribe(this);
}

void UIManager::Start() {
    scoreAnimator = score ? score->gameObject()->GetComponent<engine::ui::Animator>() : nullptr;
    if (auto* gm = game::GameManager::Instance()) playerController = gm->playerController;
    Reset();
    ShowStartUI();
}

void UIManager::Update() {
    const game::Round* round = game::Round::Current();
    if (round && score) score->SetNumber(round->Score());
    if (auto* keeper = progression::ScoreManager::Instance())
        if (bestScore) bestScore->SetNumber(keeper->HighScore());
    if (round && strokeRemainingText) strokeRemainingText->SetNumber(round->Strokes());
    if (settingsUI && settingsUI->ActiveSelf()) {
        UpdateSoundButtons();
        UpdateMusicButtons();
    }
    UpdateGiftTime();
    if (copyingAddress_ && services::Clipboard::LastOutcome() != services::Clipboard::Outcome::Pending) {
        copyingAddress_ = false;
        const bool copied = services::Clipboard::LastOutcome() == services::Clipboard::Outcome::Copied;
        if (StatusNote* note = contactNote ? contactNote : linkNote)
            note->Show(copied ? "ADDRESS COPIED" : "COULD NOT COPY THE ADDRESS");
    }
}

// The time left is read from the save once a second, while the start screen shows it.
void UIManager::UpdateGiftTime() {
    if (!giftTimeText || !giftBtn || !giftBtn->ActiveInHierarchy()) {
        giftTimeRefresh_ = 0;
        return;
    }
    giftTimeRefresh_ -= engine::Time::unscaledDeltaTime;
    if (giftTimeRefresh_ > 0) return;
    giftTimeRefresh_ = 1;
    auto* daily = progression::DailyRewardController::Instance();
    if (!daily) return;
    giftTimeText->SetText(FormatTimeLeft(daily->TimeUntilReward()));
}

// ---- screens

void UIManager::Reset() {
    engine::SetShown(header, false);
    engine::SetShown(title, false);
    if (score) engine::SetShown(score->gameObject(), false);
    engine::SetShown(newBestScore, false);
    engine::SetShown(playBtn, false);
    engine::SetShown(bgHome, false);
    engine::SetShown(menuButtons, false);
    engine::SetShown(gameOverText, false);
    engine::SetShown(summary, false);
    engine::SetShown(strokeBox, false);
    engine::SetShown(windBox, false);
    engine::SetShown(leaderboardBtn, IsPremiumFeaturesEnabled());
    engine::SetShown(pauseBtn, false);
    if (screens) {
        screens->Pop(settingsUI);  // the contact panel over it with it
        screens->Pop(contactUI);
        screens->Pop(shareUI);
    }
    engine::SetShown(videoNote, false);
    engine::SetShown(shareBtn, false);
}

void UIManager::ShowStartUI() {
    if (screens) screens->Pop(settingsUI);
    engine::SetShown(bgHome, true);
    engine::SetShown(header, true);
    engine::SetShown(title, true);
    engine::SetShown(playBtn, true);
    engine::SetShown(restartBtn, false);
    engine::SetShown(homeBtn, false);
    engine::SetShown(menuButtons, true);
    engine::SetShown(levelsbtn, true);
}

void UIManager::ShowGameUI() {
    engine::SetShown(header, true);
    engine::SetShown(title, false);
    if (score) engine::SetShown(score->gameObject(), true);
    engine::SetShown(playBtn, false);
    engine::SetShown(bgHome, false);
    engine::SetShown(menuButtons, false);
    engine::SetShown(gameOverText, false);
    engine::SetShown(summary, false);
    engine::SetShown(strokeBox, true);
    engine::SetShown(windBox, true);
    engine::SetShown(levelsbtn, false);
    engine::SetShown(shareBtn, false);
}

void UIManager::ShowGameOverUI() {
    engine::SetShown(header, true);
    engine::SetShown(title, false);
    if (score) engine::SetShown(score->gameObject(), true);
    auto* keeper = progression::ScoreManager::Instance();
    engine::SetShown(newBestScore, keeper && keeper->HasNewHighScore());
    engine::SetShown(strokeBox, false);
    engine::SetShown(windBox, false);
    engine::SetShown(levelsbtn, false);
    engine::SetShown(playBtn, false);
    engine::SetShown(bgHome, false);
    engine::SetShown(restartBtn, true);
    engine::SetShown(homeBtn, true);
    engine::SetShown(menuButtons, true);
    engine::SetShown(gameOverText, true);
    FillSummary();
    engine::SetShown(summary, true);
    // The share screen waits for SHARE: the way to the next game stays one tap.
    engine::SetShown(shareBtn, IsPremiumFeaturesEnabled() && CanShare());
    if (screens) screens->Pop(settingsUI);
}

void UIManager::FillSummary() {
    auto* figures = GameSummary::Instance();
    if (!figures) return;
    if (summaryHoles) summaryHoles->SetNumber(figures->Holes());
    if (summaryStrokes) summaryStrokes->SetNumber(figures->Strokes());
    if (summaryHolesInOne) summaryHolesInOne->SetNumber(figures->HolesInOne());
    if (summaryLongest) summaryLongest->SetText(FormatMetres(figures->LongestShot()));
}

void UIManager::ShowSettingsUI() {
    if (!screens) return;
    screens->Push(settingsUI, [this] { HideSettingsUI(); });
    engine::SetShown(menuButtons, false);
}

void UIManager::HideSettingsUI() {
    if (screens) screens->Pop(settingsUI);  // the contact panel over it with it
    engine::SetShown(menuButtons, true);
}

bool UIManager::CanShare() const {
    auto* sharer = sharing::ScreenshotSharer::Instance();
    return sharer && !sharer->disableSharing && sharer->HasCapture();
}

void UIManager::ShowShareUI() {
    // A game nobody drew (headless without pictures) has nothing to share: no empty screen.
    if (!shareUI || !screens || !CanShare()) return;
    auto* sharer = sharing::ScreenshotSharer::Instance();
    if (shareUIController) {
        shareUIController->ImgTex = sharer->CapturedScreenshot();
        shareUIController->AnimClip = sharer->RecordedClip();
        shareUIController->Opened();
    }
    screens->Push(shareUI);
}

void UIManager::HideShareUI() {
    if (screens) screens->Pop(shareUI);
}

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

void UIManager::UpdateSoundButtons() {
    bool off = SoundManager::Instance() && SoundManager::Instance()->IsSoundOff();
    engine::SetShown(soundOnBtn, !off);
    engine::SetShown(soundOffBtn, off);
}

void UIManager::UpdateMusicButtons() {
    bool off = SoundManager::Instance() && SoundManager::Instance()->IsMusicOff();
    engine::SetShown(musicOnBtn, !off);
    engine::SetShown(musicOffBtn, off);
}

bool UIManager::CloseTopPanel() { return screens && screens->Back(); }

void UIManager::OpenWorlds() {
    if (screens) screens->Push(worldsUI);
}

void UIManager::OpenWorld(int world) {
    if (screens) screens->Push(world == 1 ? world1UI : world2UI);
}

void UIManager::BackToWorlds() {
    if (!screens) return;
    screens->Pop(world1UI);
    screens->Pop(world2UI);
}

void UIManager::CloseWorlds() {
    if (screens) screens->Pop(worldsUI);  // a world's levels over it with it
}

engine::GameObject* UIManager::LevelRow(int level) const {
    engine::GameObject* world = level <= progression::kLevelsPerWorld ? world1UI : world2UI;
    const engine::Transform* sheet = world ? world->transform.Find("Sheet") : nullptr;
    const engine::Transform* row = sheet ? sheet->Find("Level" + std::to_string(level)) : nullptr;
    return row ? row->gameObject() : nullptr;
}

bool UIManager::IsPaused() const { return screens && pauseMenu && screens->IsOpen(pauseMenu); }

void UIManager::TogglePause() {
    auto* gm = game::GameManager::Instance();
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
    return PremiumFeaturesManager::Instance() && PremiumFeaturesManager::Instance()->enablePremiumFeatures;
}

// ---- handlers

void UIManager::StartGame() {
    PhoneFeedback::PlayTapped();  // from the tap: a browser grants the full screen only so
    if (auto* gm = game::GameManager::Instance()) gm->StartGame();
    engine::SetShown(levelsbtn, false);
}

void UIManager::EndGame() {
    if (auto* gm = game::GameManager::Instance()) gm->GameOver();
    engine::SetShown(levelsbtn, false);
}

void UIManager::RestartGame() {
    if (auto* gm = game::GameManager::Instance()) gm->RestartGame(0.2f);
    engine::SetShown(levelsbtn, false);
}

void UIManager::GoHome() {
    if (auto* gm = game::GameManager::Instance()) gm->Back();
}

void UIManager::ToggleSound() {
    if (auto* s = SoundManager::Instance()) s->ToggleSound();
}

void UIManager::ToggleMusic() {
    if (auto* s = SoundManager::Instance()) s->ToggleMusic();
}

void UIManager::ShowLeaderboardUI() {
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
    Say(linkNote, "OPENING THE STORE", "RATE US IN YOUR PHONE'S STORE", Utilities::RateApp());
}
void UIManager::ShowMoreGames() {
    Say(linkNote, "OPENING THE STORE", "MORE GAMES ARE IN YOUR PHONE'S STORE", Utilities::ShowMoreGames());
}
void UIManager::OpenFacebookPage() {
    Say(linkNote, "OPENING FACEBOOK", "COULD NOT OPEN FACEBOOK", Utilities::OpenFacebookPage());
}
void UIManager::OpenTwitterPage() {
    Say(linkNote, "OPENING TWITTER", "COULD NOT OPEN TWITTER", Utilities::OpenTwitterPage());
}

void UIManager::ContactUs() {
    // A mail program may or may not answer the link; the panel gives the address either way.
    Utilities::ContactUs();
    if (supportAddressText)
        if (AppInfo* info = AppInfo::Instance()) supportAddressText->SetText(info->SUPPORT_EMAIL);
    if (screens) screens->Push(contactUI);
}

void UIManager::HideContactUI() {
    if (screens) screens->Pop(contactUI);
}

void UIManager::CopySupportAddress() {
    AppInfo* info = AppInfo::Instance();
    bool copied = info && services::Clipboard::SetText(info->SUPPORT_EMAIL);
    copyingAddress_ = copied && services::Clipboard::LastOutcome() == services::Clipboard::Outcome::Pending;
    if (copyingAddress_) return;  // a browser's clipboard answers a moment later (Update)
    Say(contactNote ? contactNote : linkNote, "ADDRESS COPIED", "COULD NOT COPY: NO CLIPBOARD", copied);
}

void UIManager::ButtonClickSound() {
    if (auto* s = SoundManager::Instance()) s->PlaySound(s->button);
}

void UIManager::WatchVideoForCoins() {
    auto* ad = ads::AdDisplayer::Instance();
    if (!ad || !ad->CanShowRewardedAd()) {
        OnEarnCoinsVideoNotWatched();
        return;
    }
    // One listener of each at a time, however often the button is tapped.
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(this);
    ads::AdDisplayer::EarnCoinsVideoNotWatched.Unsubscribe(this);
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
    giftTimeRefresh_ = 0;
}

void UIManager::ShowCharacters() { engine::Engine::Get().LoadScene(kCharacterScene); }

// ---- listeners

void UIManager::OnScoreUpdated(int) {
    if (scoreAnimator) scoreAnimator->Play("NewScore");
}

void UIManager::OnGameStateChanged(GameState newState, GameState) {
    switch (newState) {
        case GameState::GameOver:
            engine::SetShown(pauseBtn, false);
            Invoke(kShowGameOverUI, 1);
            break;
        case GameState::PreGameOver:
            engine::SetShown(pauseBtn, false);
            engine::Engine::Get().Log("Reward To recover");
            if (auto* gm = game::GameManager::Instance(); gm && gm->round.TakeContinueOffer())
                if (auto* ad = ads::AdDisplayer::Instance()) ad->StartRewardCounter();
            break;
        case GameState::Playing:
            // No level panel stays open over a game in play.
            CloseWorlds();
            engine::SetShown(pauseBtn, true);
            ShowGameUI();
            break;
        case GameState::Prepare:
        case GameState::Paused:
            break;
    }
}

void UIManager::OnCompleteRewardedAdToEarnCoins() {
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
    if (videoNoteText) videoNoteText->SetText("NO COINS: THE VIDEO DID NOT FINISH");
    engine::SetShown(videoNote, true);
    Invoke(kHideVideoNote, kVideoNoteSeconds);
}

}  // namespace ui
