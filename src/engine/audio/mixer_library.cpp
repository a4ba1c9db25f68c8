/*
 * Fills one shared table of SDL_mixer function pointers, from the linked-in functions in the
 * browser or by name from a shared object on the desktop. Load runs Bind at most once and
 * remembers the outcome; Loaded hands out the same table without checking it.
 */
#include "engine/audio/mixer_library.h"

#include <cstdio>

namespace engine {
namespace {

MixerLibrary library;
// Two flags, so that a failure is remembered too: with tried true and loaded false, later calls
// give nullptr without another attempt or message.
bool tried = false, loaded = false;

#ifdef __EMSCRIPTEN__
bool Bind() {
    library.OpenAudio = Mix_OpenAudio;
    library.CloseAudio = Mix_CloseAudio;
    library.AllocateChannels = Mix_AllocateChannels;
    library.ReserveChannels = Mix_ReserveChannels;
    library.LoadWAV_RW = Mix_LoadWAV_RW;
    library.FreeChunk = Mix_FreeChunk;
    library.PlayChannelTimed = Mix_PlayChannelTimed;
    library.Volume = Mix_Volume;
    library.Playing = Mix_Playing;
    library.GetChunk = Mix_GetChunk;
    library.Pause = Mix_Pause;
    library.Resume = Mix_Resume;
    library.HaltChannel = Mix_HaltChannel;
    return true;
}
#else
template <typename Function>
bool Find(void* object, const char* name, Function& out) {
    // Function is deduced from the table field, so the field's declared signature must match the
    // library's function.
    out = reinterpret_cast<Function>(SDL_LoadFunction(object, name));
    return out != nullptr;
}

bool Bind() {
    // The run-time name of the library the game is built against (its soname).
    void* object = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!object) {
        std::fprintf(stderr, "audio: cannot load SDL_mixer (%s), running silently\n", SDL_GetError());
        return false;
    }
    // The chain stops at the first missing name: without Mix_Pause, ten fields are already set and
    // the rest stay null.
    const bool all = Find(object, "Mix_OpenAudio", library.OpenAudio) && Find(object, "Mix_CloseAudio", library.CloseAudio) &&
                     Find(object, "Mix_AllocateChannels", library.AllocateChannels) &&
                     Find(object, "Mix_ReserveChannels", library.ReserveChannels) &&
                     Find(object, "Mix_LoadWAV_RW", library.LoadWAV_RW) && Find(object, "Mix_FreeChunk", library.FreeChunk) &&
                     Find(object, "Mix_PlayChannelTimed", library.PlayChannelTimed) &&
                     Find(object, "Mix_Volume", library.Volume) && Find(object, "Mix_Playing", library.Playing) &&
                     Find(object, "Mix_GetChunk", library.GetChunk) && Find(object, "Mix_Pause", library.Pause) &&
                     Find(object, "Mix_Resume", library.Resume) && Find(object, "Mix_HaltChannel", library.HaltChannel);
    if (!all) {
        std::fprintf(stderr, "audio: SDL_mixer lacks a call the game makes, running silently\n");
        SDL_UnloadObject(object);
        // The fields already filled point into the object just unloaded, so they must go back to
        // null.
        library = {};
        return false;
    }
    return true;  // kept loaded for the rest of the run
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Load() {
    if (!tried) {
        tried = true;
        loaded = Bind();
    }
    return loaded ? &library : nullptr;
}

// Until Load succeeds, these pointers are null and must not be called.
const MixerLibrary& MixerLibrary::Loaded() { return library; }

}  // namespace engine
