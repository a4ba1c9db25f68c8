/*
 * Runs the reward sequence as a coroutine: Reward resets the screen and starts CRReward, which
 * shakes and bursts the box, counts, credits, celebrates and finishes. Skip stops the coroutine
 * and does whatever is left through the same Credit, ShowCelebration and Finish. isRewarding_
 * keeps a second sequence from starting, and credited_ keeps the two paths from paying twice.
 */
#include "ui/reward_ui_controller.h"

#include <algorithm>
#include <utility>

#include "engine/math/random.h"
#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "progression/coin_manager.h"
#include "services/reduced_motion.h"
#include "sound/sound_manager.h"

namespace ui {

using engine::Time;

namespace {

// Takes a pointer to a member, so a caller can name a sound without holding the manager; with no
// manager nothing plays.
void Play(sound::Sound sound::SoundManager::*which) {
    if (auto* s = sound::SoundManager::Instance())
        s->PlaySound(s->*which, {.special = false, .autoScaleVolume = true, .maxVolumeScale = 1});
}

}  // namespace

bool RewardUIController::Reward(int rewardValue, std::function<void()> onCredited) {
    if (isRewarding_ || !gameObject()->ActiveInHierarchy()) return false;
    isRewarding_ = true;
    rewardValue_ = rewardValue;
    // Reset for each sequence, or Credit would take the new reward for one already paid.
    credited_ = false;
    onCredited_ = std::move(onCredited);
    ShowGiftBoxOnly();
    StartCoroutine(CRReward());
    return true;
}

void RewardUIController::Skip() {
    if (!isRewarding_) return;
    // Stopped first, so that the coroutine cannot go on counting or hide and show things after the
    // end state is set.
    StopAllCoroutines();
    if (animatedGiftBox) animatedGiftBox->gameObject()->SetActive(false);
    engine::SetShown(reward, true);
    if (rewardText) rewardText->SetNumber(std::max(rewardValue_, 0));
    // The shown congratulation marks that CRReward has already celebrated, so a skip during the
    // last wait does not repeat the sound and animations.
    const bool celebrated = congratsText && congratsText->ActiveSelf();
    Credit();
    if (!celebrated) ShowCelebration();
    Finish();
}

void RewardUIController::Credit() {
    if (credited_) return;
    // Set before the coins and the callback, so a further call from within them returns at once.
    // With no wallet nothing is added and the callback does not run.
    credited_ = true;
    if (auto* wallet = progression::CoinManager::Instance()) {
        wallet->AddCoins(rewardValue_);
        if (onCredited_) onCredited_();
    }
}

void RewardUIController::ShowCelebration() {
    Play(&sound::SoundManager::rewarded);
    engine::SetShown(congratsText, true);
    engine::SetShown(sunburst, true);
    if (sunburst)
        if (auto* rays = sunburst->GetComponent<engine::ui::Animator>()) rays->Play(kSunburstState);
    if (reward)
        if (auto* animator = reward->GetComponent<engine::ui::Animator>()) animator->SetTrigger("Reward");
}

void RewardUIController::Finish() {
    isRewarding_ = false;
    engine::SetShown(closeButton, true);
}

void RewardUIController::OnDisable() {
    // Hidden mid-sequence (the scene went away): the sequence is over, and what it had not
    // credited yet stays uncredited, so a gift waiting for it stays due.
    isRewarding_ = false;
}

// Undoes what an earlier sequence left behind: the end screen's parts shown, and the box hidden,
// turned and blown up.
void RewardUIController::ShowGiftBoxOnly() {
    engine::SetShown(congratsText, false);
    engine::SetShown(reward, false);
    engine::SetShown(sunburst, false);
    engine::SetShown(closeButton, false);
    if (animatedGiftBox) {
        animatedGiftBox->gameObject()->SetActive(true);
        animatedGiftBox->localScale = {1, 1, 1};
        animatedGiftBox->localRotation = 0;
    }
}

engine::Coroutine RewardUIController::CRReward() {
    const int rewardValue = rewardValue_;
    // The box shakes...
    double start = Time::time;
    // A new random pose every 0.07 s over 2 s makes at most 29 poses.
    while (Time::time - start < kShakeSeconds) {
        if (animatedGiftBox) {
            animatedGiftBox->localRotation = shakeRandom_.RandFloat(-10, 10);
            animatedGiftBox->localScale = {shakeRandom_.RandFloat(0.9f, 1.3f), shakeRandom_.RandFloat(0.9f, 1.3f),
                                           shakeRandom_.RandFloat(0.9f, 1.3f)};
        }
        co_await engine::WaitForSeconds{kShakeStep};
    }
    // ...and bursts (or, for less motion, simply opens).
    start = Time::time;
    const bool burst = !services::ReducedMotion::IsOn();
    // The burst grows from the last shaken pose rather than from 1, so the box does not jump.
    const engine::Vec3 s0 = animatedGiftBox ? animatedGiftBox->localScale : engine::Vec3{1, 1, 1};
    while (burst && Time::time - start < kBurstSeconds) {
        // The loop ends at 0.15 s of a 0.2 s blend, so f stays below 0.75: a side starting at 1
        // stays under 1 + 19 * 0.75 = 15.25 and does not reach 20.
        float f = std::min(static_cast<float>(Time::time - start) / kBurstBlendSeconds, 1.0f);
        if (animatedGiftBox)
            animatedGiftBox->localScale = {engine::Lerp(s0.x, kBurstScale, f), engine::Lerp(s0.y, kBurstScale, f),
                                           engine::Lerp(s0.z, kBurstScale, f)};
        co_await engine::NextFrame{};
    }
    if (animatedGiftBox) animatedGiftBox->gameObject()->SetActive(false);
    engine::SetShown(reward, true);

    // One coin per step of at least 0.03 s, so 50 coins take 1.5 s or more.
    for (int i = 1; i <= rewardValue; ++i) {
        if (rewardText) rewardText->SetNumber(i);
        Play(&sound::SoundManager::tick);
        co_await engine::WaitForSeconds{kCountStep};
    }
    // The loop does not run for zero or less, so the text would otherwise keep its earlier number.
    if (rewardValue <= 0 && rewardText) rewardText->SetNumber(0);

    // Paid before the celebration: a screen hidden during the waits below has already credited its
    // coins.
    Credit();
    co_await engine::WaitForSeconds{kAfterCredit};

    ShowCelebration();
    co_await engine::WaitForSeconds{kCelebration};
    Finish();
}

}  // namespace ui
