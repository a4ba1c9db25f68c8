#include "progression/daily_reward_controller.h"

#include <utility>

#include "engine/math/random.h"
#include "engine/store/preferences.h"
#include "engine/store/stored_time.h"
#include "engine/system/engine.h"

namespace progression {

using engine::Instant;
using engine::WallClock;

Instant DailyRewardController::GetNextRewardTime() const { return NextRewardTimeSeenAt(WallClock::Now()); }

Instant DailyRewardController::NextRewardTimeSeenAt(Instant now) const {
    const Instant stored = engine::GetTime(engine::Engine::Get().Preferences(), NextRewardTimePPK, now);
    // No gift is ever set more than one interval ahead: a time further out comes from a damaged
    // save or a clock that was once set ahead, and would hold the gift back for as long.
    if (stored - now <= RewardInterval()) {
        farAheadLogged_ = false;
        return stored;
    }
    if (!std::exchange(farAheadLogged_, true))
        engine::Engine::Get().LogWarning("The next gift was stored more than one gift interval ahead of now; the gift is due");
    return now;
}

// One reading of the clock for both sides, so that "none stored" is exactly due.
std::chrono::seconds DailyRewardController::TimeUntilReward() const {
    const Instant now = WallClock::Now();
    // With 0.4 seconds left this gives 1; truncating would show 0 while CanRewardNow still says
    // no.
    return std::chrono::ceil<std::chrono::seconds>(NextRewardTimeSeenAt(now) - now);
}

bool DailyRewardController::CanRewardNow() const {
    const Instant now = WallClock::Now();
    return NextRewardTimeSeenAt(now) <= now;
}

int DailyRewardController::GetRandomReward() const { return giftRandom_.RandInt(minRewardValue, maxRewardValue + 1); }

// Integer division drops the remainder: a draw of 47 becomes 9 * 5 = 45. With the default range,
// 50 comes only from a draw of exactly 50.
int DailyRewardController::DrawGift() const { return GetRandomReward() / 5 * 5; }

std::chrono::seconds DailyRewardController::RewardInterval() const {
    return std::chrono::hours(rewardIntervalHours) + std::chrono::minutes(rewardIntervalMinutes) +
           std::chrono::seconds(rewardIntervalSeconds);
}

// Counted from now, not from the old due time, so gifts missed during a long absence do not pile
// up.
void DailyRewardController::ResetNextRewardTime() { StoreNextRewardTime(WallClock::Now() + RewardInterval()); }

void DailyRewardController::StoreNextRewardTime(Instant time) {
    engine::StoreTime(engine::Engine::Get().Preferences(), NextRewardTimePPK, time);
}

}  // namespace progression
