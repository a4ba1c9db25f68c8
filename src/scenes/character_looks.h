#pragma once
#include <vector>

#include "progression/character_manager.h"

namespace scenes {

// The ball characters in carousel order, with their names, prices and pictures (drawn in code,
// one unit across). The first two are free; the pictures live as long as the program.
const std::vector<progression::CharacterTemplate>& CharacterCatalogue();

// The character manager with the catalogue, made once and kept for every scene.
void BuildCharacterManager();

}  // namespace scenes
