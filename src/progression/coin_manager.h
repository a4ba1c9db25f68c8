#pragma once
#include "engine/core/event.h"
#include "engine/core/single_instance.h"

namespace progression {

// The player's coins, kept under "TARVO_COINS". Credited by the reward screen and the coins found
// on the course, spent on characters. The balance has no floor of its own: callers check it first.
class CoinManager : public engine::SingleInstance<CoinManager> {
public:
    static constexpr const char* PPK_COINS = "TARVO_COINS";
    // Raised with the new balance after every credit or debit.
    static inline engine::Event<int> CoinsUpdated;

    int initialCoins = 0;  // the balance of a device that has stored none yet

    int Coins() const { return coins_; }
    void AddCoins(int amount);
    void RemoveCoins(int amount);
    // Reads the stored balance (or initialCoins); raises nothing.
    void Reset();

protected:
    void Start() override;

private:
    void Change(int amount);

    int coins_ = 0;
};

}  // namespace progression
