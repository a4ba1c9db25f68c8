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

int CharacterManager::ClampedIndex(int index) const {
    if (characters.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(characters.size()) - 1);
}

const CharacterTemplate* CharacterManager::CurrentCharacter() const {
    if (characters.empty()) return nullptr;
    const CharacterTemplate& chosen = characters[static_cast<size_t>(ClampedIndex(CurrentCharacterIndex()))];
    // Only the carousel chooses, and only unlocked characters; a locked one here was never bought.
    bool unlocked = chosen.isFree || engine::Engine::Get().Preferences().GetInt(UnlockKey(chosen.characterName), 0) == 1;
    return unlocked ? &chosen : &characters.front();
}

}  // namespace progression
