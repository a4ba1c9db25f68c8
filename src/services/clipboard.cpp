/*
 * Keeps a local copy first, then passes the text to SDL if video is initialised.
 */
#include "services/clipboard.h"

#include <SDL.h>

namespace services {

bool Clipboard::SetText(const std::string& text) {
    last_ = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace services
