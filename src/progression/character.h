#pragma once
#include <string>

#include "engine/core/object.h"

namespace progression {

// One ball character of the carousel: its name, its price and whether it is free. A character
// bought with coins stays unlocked under its name in upper case, the key it is saved under.
class Character : public engine::Component {
public:
    int characterSequenceNumber = 0;  // its place in the character list, given by the carousel
    std::string characterName;        // upper-cased when the component is created
    int price = 0;
    bool isFree = false;

    Character(std::string name, int price, bool isFree);

    // Free, or 1 stored under the name.
    bool IsUnlocked() const;
    // Buys it with the wallet's coins when they reach the price; true when unlocked afterwards.
    bool Unlock();
};

// The key a character's unlock is saved under: its name in upper case.
std::string UnlockKey(std::string name);

}  // namespace progression
