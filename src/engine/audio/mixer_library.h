#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

// The SDL_mixer calls the game makes. On the desktop the library is opened when an audio device
// is first opened, not when the program starts: with the codecs it links (FluidSynth, FLAC,
// Opus, MP3 and what they link) it brings 16 shared objects besides SDL's own, which every start
// would load and keep in memory although a headless run never plays a sound. In the browser it
// is linked in.
struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    int (*ReserveChannels)(int count) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*Playing)(int channel) = nullptr;
    Mix_Chunk* (*GetChunk)(int channel) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;

    int PlayChannel(int channel, Mix_Chunk* chunk, int loops) const { return PlayChannelTimed(channel, chunk, loops, -1); }

    // The library's calls, loaded on the first call; nullptr (said once on stderr) when it
    // cannot be loaded, and the game runs silently.
    static const MixerLibrary* Load();
    // The calls once Load has succeeded; only code that runs with a device open uses them.
    static const MixerLibrary& Loaded();
};

}  // namespace engine
