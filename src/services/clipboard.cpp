#include "services/clipboard.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/system/engine.h"

namespace services {

bool Clipboard::SetText(std::string_view text) {
    last_ = std::string(text);
    if (writer_) return lastTaken_ = writer_(last_);
#ifdef __EMSCRIPTEN__
    // The page's own clipboard: asked within a moment of the tap that wanted it, as browsers
    // require; the answer comes later, into Module.fairwayClipboard.
    lastTaken_ = true;
    EM_ASM(
        {
            const request = $0;
            const done = function(copied) { Module.fairwayClipboard = ({request : request, copied : copied}); };
            try {
                navigator.clipboard.writeText(UTF8ToString($1)).then(function() { done(true); }, function(error) {
                    console.warn('the clipboard did not take the text: ' + error);
                    done(false);
                });
            } catch (error) {
                console.warn('there is no clipboard to write: ' + error);
                done(false);
            }
        },
        ++requests_, last_.c_str());
    return true;
#endif
    // SDL's clipboard belongs to its video side: without a window there is nothing to paste into.
    const bool ok = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(last_.c_str()) == 0;
    if (!ok && engine::Engine::Exists())
        engine::Engine::Get().LogWarning(std::string("Clipboard: could not copy (") +
                                         (SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetError() : "no window") + ")");
    lastTaken_ = ok;
    return ok;
}

Clipboard::Outcome Clipboard::LastOutcome() {
#ifdef __EMSCRIPTEN__
    if (!writer_) {
        const int answer = EM_ASM_INT({
            const answer = Module.fairwayClipboard;
            return !answer || answer.request != $0 ? -1 : answer.copied ? 1 : 0;
        }, requests_);
        if (answer < 0) return Outcome::Pending;
        return answer ? Outcome::Copied : Outcome::Failed;
    }
#endif
    return lastTaken_ ? Outcome::Copied : Outcome::Failed;
}

}  // namespace services
