#pragma once
#include <functional>

#include "engine/core/object.h"
#include "engine/math/random.h"

namespace engine::ui {
class Text;
}

namespace ui {

// The reward screen: the gift box shakes, bursts, the coins count up one by one, they are
// credited to the wallet, and a congratulation shows. A tap skips to the end (the whole amount
// credited, COLLECT shown). It stays open until closed, which the sequence does not allow while
// it runs.
class RewardUIController : public engine::Component {
public:
    static constexpr float kShakeSeconds = 2.0f;
    static constexpr float kShakeStep = 0.07f;
    static constexpr float kBurstSeconds = 0.15f;
    static constexpr float kBurstBlendSeconds = 0.2f;  // the blend's full length; the burst stops short of it
    static constexpr float kBurstScale = 20.0f;
    static constexpr float kCountStep = 0.03f;
    static constexpr float kAfterCredit = 0.2f;
    static constexpr float kCelebration = 3.0f;
    static constexpr const char* kSunburstState = "Turn";  // the rays' own animation, when they have one

    // Scene references.
    engine::Transform* animatedGiftBox = nullptr;
    engine::GameObject* congratsText = nullptr;
    engine::GameObject* sunburst = nullptr;
    engine::GameObject* reward = nullptr;  // carries the animator with the trigger "Reward"
    engine::ui::Text* rewardText = nullptr;
    engine::GameObject* closeButton = nullptr;  // shown once the sequence is over

    bool IsRewarding() const { return isRewarding_; }
    // Starts the sequence for `rewardValue` coins on the shown screen; `onCredited` runs right
    // after the coins reach the wallet. False, and nothing happens, while a sequence runs or
    // when the screen is hidden.
    bool Reward(int rewardValue, std::function<void()> onCredited = {});
    // The screen may be closed: not while the sequence runs.
    bool MayClose() const { return !isRewarding_; }
    // Ends a running sequence at once: the amount in full, credited, and COLLECT.
    void Skip();

protected:
    void OnDisable() override;

private:
    // The box's shake draws from a stream of its own, never from the course's.
    engine::RandomStream shakeRandom_{engine::Random::LastSeed() ^ 0xB0C5ULL};
    engine::Coroutine CRReward();
    void ShowGiftBoxOnly();
    void Credit();        // once a sequence: the coins into the wallet
    void ShowCelebration();
    void Finish();

    bool isRewarding_ = false;
    int rewardValue_ = 0;
    bool credited_ = false;
    std::function<void()> onCredited_;
};

}  // namespace ui
