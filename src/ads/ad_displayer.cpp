#include "ads/ad_displayer.h"

#include "engine/system/engine.h"
#include "engine/core/single_instance.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "services/advertising.h"

namespace ads {

using engine::Engine;
using services::Advertisement;
using services::ShowResult;

void AdDisplayer::Awake() { engine::ClaimSingleInstance(instance_, this, /*destroyAtOnce=*/false); }

void AdDisplayer::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    services::Advertising::RewardedAdCompleted.Unsubscribe(this);
}

bool AdDisplayer::CanShowRewardedAd() const { return Advertisement::IsReady(); }

void AdDisplayer::StartRewardCounter() {
    if (rewardBtn) rewardBtn->SetActive(true);
    StartCoroutine(RewardVideoCountDown());
}

engine::Coroutine AdDisplayer::RewardVideoCountDown() {
    while (countForReward >= 0) {
        if (countDownText) countDownText->SetNumber(countForReward);
        co_await engine::WaitForSeconds{1};
        countForReward -= 1;
        if (countForReward == 0) {
            if (rewardBtn) rewardBtn->SetActive(false);
            if (auto* gm = game::GameManager::Instance()) gm->GameOverCompletely();
        }
    }
}

void AdDisplayer::ResumeCountDown() {
    // A declined or missing video must not leave the game waiting for ever: the count goes on
    // from where it stood, and the button stays for another try.
    if (countForReward > 0 && game::GameManager::Instance() &&
        game::GameManager::Instance()->GetGameState() == game::GameState::PreGameOver)
        StartCoroutine(RewardVideoCountDown());
}

void AdDisplayer::ShowRewardedAdToRecoverLostGame() {
    Engine::Get().Log(CanShowRewardedAd() ? "True" : "False");
    if (!CanShowRewardedAd()) return;
    ShowAd(kContinuePlacement);
}

void AdDisplayer::ShowAd(const char* zone) {
    StopAllCoroutines();  // the countdown halts where it stands while the video plays
    services::ShowOptions options;
    options.resultCallback = [](ShowResult result) {
        if (instance_) instance_->AdCallbackhanler(result);
    };
    if (Advertisement::IsReady(zone))
        Advertisement::Show(zone, std::move(options));
    else
        ResumeCountDown();
}

void AdDisplayer::AdCallbackhanler(ShowResult result) {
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
            if (pc) pc->hitcount = 5;
            if (rewardBtn) rewardBtn->SetActive(false);
            if (auto* gm = game::GameManager::Instance()) gm->SetGameState(game::GameState::Playing);
            if (pc) pc->checkTwo = false;
            countForReward = 5;
            break;
    }
}

void AdDisplayer::ShowRewardedAdToEarnCoins() {
    if (!CanShowRewardedAd()) return;
    services::Advertising::RewardedAdCompleted.Subscribe(
        this, [this](const std::string& network, const std::string& location) {
            OnCompleteRewardedAdToEarnCoins(network, location);
        });
    services::Advertising::ShowRewardedAd();
}

void AdDisplayer::OnCompleteRewardedAdToEarnCoins(const std::string&, const std::string&) {
    services::Advertising::RewardedAdCompleted.Unsubscribe(this);
    CompleteRewardedAdToEarnCoins.Raise();
}

}  // namespace ads
