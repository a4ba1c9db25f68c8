#pragma once
#include <string>
#include <vector>

#include "engine/core/single_instance.h"
#include "engine/math/math.h"

namespace engine {
struct Sprite;
}

namespace progression {

// What a character is made from: its name, price and free flag, and its look (the picture,
// drawn in code and one unit across, and the colour of its streak in flight).
struct CharacterTemplate {
    std::string characterName;
    int price = 0;
    bool isFree = false;
    const engine::Sprite* picture = nullptr;
    engine::Color trailColor{1, 1, 1, 0.55f};
};

// The characters in their carousel order, and which one is chosen, kept under
// "TARVO_CURRENT_CHARACTER" and written to the disk at once.
class CharacterManager : public engine::SingleInstance<CharacterManager> {
public:
    static constexpr const char* CURRENT_CHARACTER_KEY = "TARVO_CURRENT_CHARACTER";

    std::vector<CharacterTemplate> characters;

    // The stored index as it is (0 when absent or not a number).
    int CurrentCharacterIndex() const;
    void SetCurrentCharacterIndex(int index);
    // The chosen character clamped to the list; nullptr when the list is empty. A choice that
    // is locked (a save edited by hand) gives the first character instead.
    const CharacterTemplate* CurrentCharacter() const { return Chosen(characters); }
    int ClampedIndex(int index) const;
    // The same choice read straight from the save, for a scene that is being built (its
    // manager is not awake yet).
    static const CharacterTemplate* Chosen(const std::vector<CharacterTemplate>& list);
};

}  // namespace progression
