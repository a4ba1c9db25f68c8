#pragma once

// The game's nine sounds, synthesised once on first use: no audio files ship with the game.

#include "engine/audio/audio.h"

namespace scenes {

struct GameSounds {
    engine::AudioClip background;  // calm looping tune, joins itself seamlessly
    engine::AudioClip button;      // soft click
    engine::AudioClip coin;        // coin "ding-ding"
    engine::AudioClip gameOver;    // gentle falling phrase
    engine::AudioClip tick;        // short tick
    engine::AudioClip rewarded;    // sparkle
    engine::AudioClip unlock;      // rising shimmer
    engine::AudioClip hit;         // wooden tock of club on ball
    engine::AudioClip win;         // rising bright chime
};

const GameSounds& GetGameSounds();

}  // namespace scenes
