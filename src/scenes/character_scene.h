#pragma once

namespace scenes {

// The character scene: the carousel of ball characters, the coins, the price and the buttons to
// select, unlock and go back to "Main".
void BuildCharacterScene();

}  // namespace scenes
