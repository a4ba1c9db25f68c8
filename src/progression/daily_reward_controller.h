#pragma once
#include <chrono>

#include "engine/core/single_instance.h"
#include "engine/math/random.h"
#include "engine/time/wall_clock.h"

namespace progression {

// The timed coin gift: when the next one is due (kept under "TARVO_NEXT_DAILY_REWARD_TIME") and
// how large it is. A gift is due once that time has passed; the reward screen credits it, and
// only then does the next one move a waiting interval ahead, so a gift the player never saw
// credited is still due.
class DailyRewardController : public engine::SingleInstance<DailyRewardController> {
public:
    static constexpr const char* NextRewardTimePPK = "TARVO_NEXT_DAILY_REWARD_TIME";

    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    int minRewardValue = 20;
    int maxRewardValue = 50;

    // The next gift; now when none is stored, when the stored text is no time, or when it lies
    // more than one interval ahead (both logged), so a damaged save or a clock once set ahead
    // never blocks the gift.
    engine::Instant GetNextRewardTime() const;
    // Rounded up to whole seconds: zero or less only once the gift is due.
    std::chrono::seconds TimeUntilReward() const;
    bool CanRewardNow() const;
    // A whole number from minRewardValue to maxRewardValue, both included.
    int GetRandomReward() const;
    // A draw rounded down to fives, as the gift is given.
    int DrawGift() const;
    // The next gift one interval from now, stored and flushed.
    void ResetNextRewardTime();
    void StoreNextRewardTime(engine::Instant time);
    std::chrono::seconds RewardInterval() const;

private:
    // The gift's size draws from a stream of its own: a gift taken before a game leaves its course as it was.
    mutable engine::RandomStream giftRandom_{engine::Random::LastSeed() ^ 0x6F1F7ULL};
    engine::Instant NextRewardTimeSeenAt(engine::Instant now) const;

    mutable bool farAheadLogged_ = false;  // said once until the stored time is back in reach
};

}  // namespace progression
