#pragma once

namespace engine {

// A phone browser's keyboard on the screen: emscripten's SDL never raises it, so the page keeps
// a hidden field of its own that it focuses inside a tap (a phone raises its keyboard only for a
// focus a touch made) while the game takes typing, and hands what is typed to engine::Input.
// Nothing outside a browser.
void BrowserKeyboardWanted(bool wanted);

}  // namespace engine
