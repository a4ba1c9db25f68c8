/*
 * Holds the coin balance in memory and writes it to the preferences on every change. Start has to
 * load the balance first, or a change would count from 0.
 */
#include "progression/coin_manager.h"

#include "engine/store/preferences.h"
#include "engine/system/engine.h"

namespace progression {

void CoinManager::Start() { Reset(); }

void CoinManager::AddCoins(int amount) { Change(amount); }

void CoinManager::RemoveCoins(int amount) { Change(-amount); }

void CoinManager::Change(int amount) {
    coins_ += amount;
    engine::Engine::Get().Preferences().SetInt(PPK_COINS, coins_);
    // Raised last, so listeners find the new balance both here and in the preferences.
    CoinsUpdated.Raise(coins_);
}

void CoinManager::Reset() {
    coins_ = engine::Engine::Get().Preferences().GetInt(PPK_COINS, initialCoins);
}

}  // namespace progression
