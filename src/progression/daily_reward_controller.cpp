#include "progression/daily_reward_controller.h"

#include "engine/math/random.h"
#include "engine/store/preferences.h"
#include "engine/store/stored_time.h"
#include "engine/system/engine.h"

namespace progression {

using engine::Instant;
using engine::WallClock;

Instant DailyRewardController::GetNextRewardTime() const {
    const Instant now = WallClock::Now();
    return engine::GetTime(engine::Engine::Get().Preferences(), NextRewardTimePPK, now);
}

std::chrono::seconds DailyRewardController::TimeUntilReward() const {
    return std::chrono::ceil<std::chrono::seconds>(GetNextRewardTime() - WallClock::Now());
}

bool DailyRewardController::CanRewardNow() const { return GetNextRewardTime() <= WallClock::Now(); }

int DailyRewardController::GetRandomReward() const { return engine::Random::RandInt(minRewardValue, maxRewardValue + 1); }

int DailyRewardController::DrawGift() const { return GetRandomReward() / 5 * 5; }

std::chrono::seconds DailyRewardController::RewardInterval() const {
    return std::chrono::hours(rewardIntervalHours) + std::chrono::minutes(rewardIntervalMinutes) +
           std::chrono::seconds(rewardIntervalSeconds);
}

void DailyRewardController::ResetNextRewardTime() { StoreNextRewardTime(WallClock::Now() + RewardInterval()); }

void DailyRewardController::StoreNextRewardTime(Instant time) {
    engine::StoreTime(engine::Engine::Get().Preferences(), NextRewardTimePPK, time);
}

}  // namespace progression
