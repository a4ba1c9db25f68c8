/*
 * Runs two rewarded-video flows: a countdown offer to continue a lost game, and a video for coins.
 * The start of a game scene supplies the button, the text and game_; StartRewardCounter then shows
 * the button and runs the countdown, which ends the game at zero. Asking for the continue video
 * halts the count, and AdCallbackHandler either continues the game or resumes counting. The coins
 * flow listens for three outcomes and drops all its subscriptions at the first answer, before
 * raising its own event.
 */
#include "ads/ad_displayer.h"

#include <algorithm>

#include "engine/system/engine.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "services/advertising.h"

namespace ads {

using engine::Engine;
using services::Advertisement;
using services::ShowResult;

void AdDisplayer::OnEnable() {
    // The copy a reloaded scene brings along is on its way out and takes up nothing.
    if (Instance() != this) return;
    game::GameManager::GameSceneStarted.Subscribe(this, [this](game::GameManager& gm) { OnGameSceneStarted(gm); });
    game::GameManager::GameSceneEnded.Subscribe(this, [this](game::GameManager& gm) {
        // Only the game held here is let go; the end of another scene's game leaves the current
        // pointer alone.
        if (game_ == &gm) game_ = nullptr;
    });
}

void AdDisplayer::OnDisable() {
    game::GameManager::GameSceneStarted.Unsubscribe(this);
    game::GameManager::GameSceneEnded.Unsubscribe(this);
}

void AdDisplayer::OnGameSceneStarted(game::GameManager& gm) {
    game_ = &gm;
    // The countdown of the last scene's offer would run on into the new game and end it.
    StopAllCoroutines();
    Engine& e = Engine::Get();
    rewardBtn = e.FindWithTag("RewardBtn");
    engine::GameObject* text = e.FindWithTag("CountDownText");
    countDownText = text ? text->GetComponent<engine::ui::Text>() : nullptr;
    if (rewardBtn) rewardBtn->SetActive(false);
    countForReward = 5;
    secondLeft_ = 1;
    counting_ = false;
    if (rewardBtn)
        if (auto* button = rewardBtn->GetComponent<engine::ui::Button>())
            button->onClick.Subscribe(this, [] {
                if (auto* displayer = Instance()) displayer->ShowRewardedAdToRecoverLostGame();
            });
}

void AdDisplayer::OnDestroy() {
    SingleInstance::OnDestroy();
    // The coins handlers capture this, so they must not outlive the object.
    StopListeningForCoinsVideo();
}

bool AdDisplayer::CanShowRewardedAd() const { return Advertisement::IsReady(); }

// The count is not reset here: it relies on the 5 set at the scene's start or after a finished
// video.
void AdDisplayer::StartRewardCounter() {
    if (rewardBtn) rewardBtn->SetActive(true);
    secondLeft_ = 1;
    StartCoroutine(RewardVideoCountDown());
}

bool AdDisplayer::DeclineContinue() {
    if (!game_ || game_->GetGameState() != game::GameState::PreGameOver || !rewardBtn || !rewardBtn->ActiveSelf())
        return false;
    StopAllCoroutines();
    counting_ = false;
    rewardBtn->SetActive(false);
    // Zero also keeps ResumeCountDown from starting the offer again.
    countForReward = 0;
    game_->GameOverCompletely();
    return true;
}

engine::Coroutine AdDisplayer::RewardVideoCountDown() {
    // From 5 the text shows 5 down to 1, a second each. When the count reaches 0 the button goes
    // and the game ends; one last pass shows 0 and leaves the loop at -1.
    while (countForReward >= 0) {
        if (countDownText) countDownText->SetNumber(countForReward);
        counting_ = true;
        secondStartedAt_ = engine::Time::time;
        // A whole second as a rule, but only the remainder on the first wait after a halt.
        co_await engine::WaitForSeconds{secondLeft_};
        counting_ = false;
        secondLeft_ = 1;
        countForReward -= 1;
        if (countForReward == 0) {
            if (rewardBtn) rewardBtn->SetActive(false);
            if (game_) game_->GameOverCompletely();
        }
    }
}

void AdDisplayer::HaltCountDown() {
    StopAllCoroutines();
    // Without a wait in progress there is nothing to subtract, so a second halt in a row does not
    // shorten the remainder again.
    if (!counting_) return;
    counting_ = false;
    const auto waited = static_cast<float>(engine::Time::time - secondStartedAt_);
    // Halted 0.4 s into a full second, 0.6 s is left; halted again 0.2 s into that remainder, 0.4
    // s is left.
    secondLeft_ = std::max(0.0f, secondLeft_ - waited);
}

void AdDisplayer::ResumeCountDown() {
    // A declined or missing video must not leave the game waiting for ever: the count goes on
    // from where it stood, and the button stays for another try.
    if (countForReward > 0 && game_ && game_->GetGameState() == game::GameState::PreGameOver)
        StartCoroutine(RewardVideoCountDown());
}

void AdDisplayer::ShowRewardedAdToRecoverLostGame() {
    Engine::Get().Log(CanShowRewardedAd() ? "True" : "False");
    // This asks about ads in general; ShowAd asks again for the placement itself.
    if (!CanShowRewardedAd()) return;
    ShowAd(kContinuePlacement);
}

void AdDisplayer::ShowAd(const char* zone) {
    HaltCountDown();  // while the video plays
    services::ShowOptions options;
    options.resultCallback = [](ShowResult result) {
        // The displayer is looked up when the answer comes, as it may be gone by then.
        if (auto* displayer = Instance()) displayer->AdCallbackHandler(result);
    };
    if (Advertisement::IsReady(zone))
        Advertisement::Show(zone, std::move(options));
    else
        ResumeCountDown();
}

void AdDisplayer::AdCallbackHandler(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            Engine::Get().Log("Ad failed");
            ResumeCountDown();
            break;
        case ShowResult::Skipped:
            Engine::Get().Log("Ad Skipped");
            ResumeCountDown();
            break;
        case ShowResult::Finished:
            Engine::Get().Log("Ad Finished. Rewarding player...");
            // The count was halted before the video and is not resumed here, so it cannot end the
            // continued game. Setting it back to 5 readies the next offer.
            if (rewardBtn) rewardBtn->SetActive(false);
            if (game_) {
                game_->round.TakeContinue();
                game_->ContinueGame();
            }
            countForReward = 5;
            break;
    }
}

void AdDisplayer::ShowRewardedAdToEarnCoins() {
    if (!CanShowRewardedAd()) return;
    // Each request is answered once: completed, skipped or failed.
    StopListeningForCoinsVideo();
    // Subscribed before the video is asked for, so an answer given during that call is heard too.
    services::Advertising::RewardedAdCompleted.Subscribe(
        this, [this](const std::string& network, const std::string& location) {
            OnCompleteRewardedAdToEarnCoins(network, location);
        });
    services::Advertising::RewardedAdSkipped.Subscribe(
        this, [this](const std::string&, const std::string&) { OnEarnCoinsVideoNotWatched(); });
    services::Advertising::RewardedAdFailed.Subscribe(
        this, [this](const std::string&, const std::string&) { OnEarnCoinsVideoNotWatched(); });
    services::Advertising::ShowRewardedAd();
}

void AdDisplayer::StopListeningForCoinsVideo() {
    services::Advertising::RewardedAdCompleted.Unsubscribe(this);
    services::Advertising::RewardedAdSkipped.Unsubscribe(this);
    services::Advertising::RewardedAdFailed.Unsubscribe(this);
}

void AdDisplayer::OnCompleteRewardedAdToEarnCoins(const std::string&, const std::string&) {
    // Dropped before the event is raised: a listener that asks for another video at once keeps its
    // new subscriptions.
    StopListeningForCoinsVideo();
    CompleteRewardedAdToEarnCoins.Raise();
}

void AdDisplayer::OnEarnCoinsVideoNotWatched() {
    StopListeningForCoinsVideo();
    Engine::Get().Log("Earn-coins video skipped or failed");
    EarnCoinsVideoNotWatched.Raise();
}

}  // namespace ads
