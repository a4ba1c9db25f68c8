#include "services/clipboard.h"

#include <SDL.h>

#include "engine/system/engine.h"

namespace services {

bool Clipboard::SetText(std::string_view text) {
    last_ = std::string(text);
    if (writer_) return writer_(last_);
    // SDL's clipboard belongs to its video side: without a window there is nothing to paste into.
    const bool ok = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(last_.c_str()) == 0;
    if (!ok && engine::Engine::Exists())
        engine::Engine::Get().LogWarning(std::string("Clipboard: could not copy (") +
                                         (SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetError() : "no window") + ")");
    return ok;
}

}  // namespace services
