#pragma once
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/single_instance.h"

namespace progression {

// The player's coins, kept under "TARVO_COINS". Credited by the reward screen and the coins found
// on the course, spent on characters. Every credit or debit is added to the stored balance in the
// store (never the whole number written over it), and the balance is read back from there, so two
// copies of the game on one save neither lose nor double coins. The sum stops at the int range.
class CoinManager : public engine::SingleInstance<CoinManager> {
public:
    static constexpr const char* PPK_COINS = "TARVO_COINS";
    // Raised with the new balance after every credit or debit.
    static inline engine::Event<int> CoinsUpdated;

    int initialCoins = 0;  // the balance of a device that has stored none yet

    int Coins() const { return coins_; }
    void AddCoins(int amount);
    void RemoveCoins(int amount);
    // Takes price off the stored balance and stores 1 under itemKey in one transaction, only when
    // the stored balance (another copy's spending included) is at least price.
    bool Buy(int price, std::string_view itemKey);
    // Reads the stored balance (or initialCoins); raises nothing.
    void Reset();

protected:
    void Start() override;

private:
    void Change(int amount);

    int coins_ = 0;
};

}  // namespace progression
