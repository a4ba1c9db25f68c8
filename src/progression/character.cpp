#include "progression/character.h"

#include <cctype>
#include <utility>

#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "progression/coin_manager.h"

namespace progression {

std::string UnlockKey(std::string name) {
    // The cast matters: toupper is undefined for a negative char other than EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

Character::Character(std::string name, int characterPrice, bool free)
    : characterName(UnlockKey(std::move(name))), price(characterPrice), isFree(free) {}

bool Character::IsUnlocked() const {
    return isFree || engine::Engine::Get().Preferences().GetInt(characterName, 0) == 1;
}

bool Character::Unlock() {
    if (IsUnlocked()) return true;
    CoinManager* wallet = CoinManager::Instance();
    if (!wallet) return false;
    // The stored balance decides (another copy of the game may have earned or spent coins), in
    // the same transaction that unlocks the character.
    return wallet->Buy(price, characterName);
}

}  // namespace progression
