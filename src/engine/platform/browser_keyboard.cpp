#include "engine/platform/browser_keyboard.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/system/engine.h"

// What the page's hidden field calls with what the player typed there.
extern "C" {

EMSCRIPTEN_KEEPALIVE void fairway_keyboard_typed(const char* utf8) {
    if (engine::Engine::Exists() && utf8) engine::Engine::Get().GetInput().TextTyped(utf8);
}

EMSCRIPTEN_KEEPALIVE void fairway_keyboard_erased(int count) {
    if (!engine::Engine::Exists()) return;
    for (int i = 0; i < count; ++i) engine::Engine::Get().GetInput().EraseKey();
}

}  // extern "C"
#endif

namespace engine {

void BrowserKeyboardWanted([[maybe_unused]] bool wanted) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.fairwayKeyboard) Module.fairwayKeyboard(!!$0); }, wanted);
#endif
}

}  // namespace engine
