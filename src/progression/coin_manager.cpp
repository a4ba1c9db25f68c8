/*
 * Keeps a cached coin balance in step with the stored one: a change goes through the store first,
 * then the cache takes the result and listeners hear it.
 */
#include "progression/coin_manager.h"

#include <optional>

#include "engine/store/preferences.h"
#include "engine/system/engine.h"

namespace progression {

void CoinManager::Start() { Reset(); }

void CoinManager::AddCoins(int amount) { Change(amount); }

void CoinManager::RemoveCoins(int amount) { Change(-amount); }

void CoinManager::Change(int amount) {
    coins_ = engine::Engine::Get().Preferences().AddToInt(PPK_COINS, amount, initialCoins);
    CoinsUpdated.Raise(coins_);
}

bool CoinManager::Buy(int price, std::string_view itemKey) {
    engine::PreferenceStore& store = engine::Engine::Get().Preferences();
    // With 120 stored and a price of 100, left is 20; with 80 stored it is empty and nothing is
    // bought.
    std::optional<int> left = store.SpendForItem(PPK_COINS, price, initialCoins, itemKey);
    if (!left) {
        // Refused: the stored balance is lower than this copy showed.
        Reset();
        // Raised on a refusal too, so listeners drop the outdated balance.
        CoinsUpdated.Raise(coins_);
        return false;
    }
    store.Flush();
    coins_ = *left;
    CoinsUpdated.Raise(coins_);
    return true;
}

void CoinManager::Reset() {
    coins_ = engine::Engine::Get().Preferences().GetInt(PPK_COINS, initialCoins);
}

}  // namespace progression
