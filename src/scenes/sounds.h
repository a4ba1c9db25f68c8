#pragma once

// The game's nine sounds, synthesised in code: no audio files ship with the game. Each clip
// knows its length from the start and is only made when it can be heard: ahead of time on a
// background thread once the scene has an audio device, or at its first play. A headless run,
// or one without a device, makes none of them.

#include <array>

#include "engine/audio/audio.h"

namespace scenes {

struct GameSounds {
    // Sets up the nine clips without making a single sample.
    GameSounds();

    engine::AudioClip background;  // calm looping tune, joins itself seamlessly
    engine::AudioClip button;      // soft click
    engine::AudioClip coin;        // coin "ding-ding"
    engine::AudioClip gameOver;    // gentle falling phrase
    engine::AudioClip tick;        // short tick
    engine::AudioClip rewarded;    // sparkle
    engine::AudioClip unlock;      // rising shimmer
    engine::AudioClip hit;         // wooden tock of club on ball
    engine::AudioClip win;         // rising bright chime

    // Every clip, in the order they are best made ahead: the music first, being by far the
    // slowest to make (an effect asked for meanwhile is quick to make on the spot), then the
    // effects roughly as a game first needs them.
    std::array<const engine::AudioClip*, 9> InMakingOrder() const;
};

// The game's one set of sounds, for every scene of the run.
const GameSounds& GetGameSounds();

}  // namespace scenes
