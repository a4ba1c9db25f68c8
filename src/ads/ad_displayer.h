#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "services/advertisement.h"

namespace engine::ui {
class Text;
}
namespace game {
class PlayerController;
}

namespace ads {

// Rewarded videos as game mechanics: the continue offer after the strokes run out (a button
// with a five-second countdown; a video watched to the end gives five more strokes) and the
// earn-coins video.
class AdDisplayer : public engine::Component {
public:
    static AdDisplayer* Instance() { return instance_; }
    static inline engine::Event<> CompleteRewardedAdToEarnCoins;
    static constexpr const char* kContinuePlacement = "rewardedVideo";

    int rewardedCoins = 50;
    // Handed over by the game controller at every scene start.
    game::PlayerController* pc = nullptr;
    engine::ui::Text* countDownText = nullptr;
    int countForReward = 0;
    engine::GameObject* rewardBtn = nullptr;

    bool CanShowRewardedAd() const;
    void ShowRewardedAdToRecoverLostGame();
    void ShowAd(const char* zone);
    void AdCallbackhanler(services::ShowResult result);
    void StartRewardCounter();
    void ShowRewardedAdToEarnCoins();
    void OnCompleteRewardedAdToEarnCoins(const std::string& adNetwork, const std::string& location);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine RewardVideoCountDown();
    void ResumeCountDown();
    static inline AdDisplayer* instance_ = nullptr;
};

}  // namespace ads
