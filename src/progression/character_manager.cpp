/*
 * Keeps the player's choice of character as an index in the preferences and turns it into an entry
 * of the character list. The index is stored and read back unchecked; it is brought into range
 * only when an entry is picked.
 */
#include "progression/character_manager.h"

#include <algorithm>

#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "progression/character.h"

namespace progression {

int CharacterManager::CurrentCharacterIndex() const {
    return engine::Engine::Get().Preferences().GetInt(CURRENT_CHARACTER_KEY, 0);
}

void CharacterManager::SetCurrentCharacterIndex(int index) {
    engine::PreferenceStore& store = engine::Engine::Get().Preferences();
    store.SetInt(CURRENT_CHARACTER_KEY, index);
    store.Flush();
}

namespace {
// With 4 characters, a stored 7 becomes 3 and -2 becomes 0. An empty list is answered first, since
// std::clamp is undefined when the upper bound (-1) lies below the lower one.
int Clamped(int index, size_t count) { return count == 0 ? 0 : std::clamp(index, 0, static_cast<int>(count) - 1); }
}  // namespace

int CharacterManager::ClampedIndex(int index) const { return Clamped(index, characters.size()); }

const CharacterTemplate* CharacterManager::Chosen(const std::vector<CharacterTemplate>& characters) {
    if (characters.empty()) return nullptr;
    const int stored = engine::Engine::Get().Preferences().GetInt(CURRENT_CHARACTER_KEY, 0);
    const CharacterTemplate& chosen = characters[static_cast<size_t>(Clamped(stored, characters.size()))];
    // Only the carousel chooses, and only unlocked characters; a locked one here was never bought.
    bool unlocked = chosen.isFree || engine::Engine::Get().Preferences().GetInt(UnlockKey(chosen.characterName), 0) == 1;
    // The result points into the caller's vector, so it is valid only while that vector lives and
    // is not reallocated.
    return unlocked ? &chosen : &characters.front();
}

}  // namespace progression
