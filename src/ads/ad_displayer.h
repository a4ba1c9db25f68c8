#pragma once
#include "engine/core/event.h"
#include "engine/core/single_instance.h"
#include "services/advertisement.h"

namespace engine::ui {
class Text;
}
namespace game {
class GameManager;
}

namespace ads {

// Rewarded videos as game mechanics: the continue offer after the strokes run out (a button
// with a five-second countdown; a video watched to the end gives five more strokes) and the
// earn-coins video.
class AdDisplayer : public engine::SingleInstance<AdDisplayer, engine::CopyRemoval::EndOfFrame> {
public:
    static inline engine::Event<> CompleteRewardedAdToEarnCoins;
    // Raised when an earn-coins video was asked for but skipped, or could not be played.
    static inline engine::Event<> EarnCoinsVideoNotWatched;
    static constexpr const char* kContinuePlacement = "rewardedVideo";

    int rewardedCoins = 50;
    engine::ui::Text* countDownText = nullptr;
    int countForReward = 0;
    engine::GameObject* rewardBtn = nullptr;

    bool CanShowRewardedAd() const;
    void ShowRewardedAdToRecoverLostGame();
    void ShowAd(const char* zone);
    void AdCallbackHandler(services::ShowResult result);
    void StartRewardCounter();
    // The player turned the continue offer down: the countdown stops and the game ends now.
    // false when no offer is running.
    bool DeclineContinue();
    void ShowRewardedAdToEarnCoins();
    void OnCompleteRewardedAdToEarnCoins(const std::string& adNetwork, const std::string& location);
    void OnEarnCoinsVideoNotWatched();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Takes up the new scene's button, countdown text and ball.
    void OnGameSceneStarted(game::GameManager& gm);
    engine::Coroutine RewardVideoCountDown();
    // Stops the countdown where it stands, keeping what is left of the second being counted, so
    // a video that does not play to the end costs the offer none of its time.
    void HaltCountDown();
    void ResumeCountDown();

    game::GameManager* game_ = nullptr;  // the game of the scene being played, taken up at its start
    float secondLeft_ = 1;       // of the second being counted down
    double secondStartedAt_ = 0; // game time that part of the second began
    bool counting_ = false;      // the countdown is waiting out a second
    void StopListeningForCoinsVideo();
};

}  // namespace ads
