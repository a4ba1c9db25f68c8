#pragma once
#include "engine/core/event.h"

namespace services {

// The player's wish for less movement on screen: no camera shake, no blur, fewer particles, no
// burst, shorter glides. Kept in the save under its own key; until the player chooses, it follows
// the browser's prefers-reduced-motion or the desktop's "no animations" setting.
class ReducedMotion {
public:
    static constexpr const char* kPrefKey = "ReducedMotionPreference";
    static constexpr int kOn = 1, kOff = 0;

    static bool IsOn();
    static void SetOn(bool on);
    static inline engine::Event<bool> Changed;  // raised by SetOn

    // What the browser or the desktop asks for, read once.
    static bool SystemAsks();

    // A glide's length with the wish followed.
    static float Glide(float seconds) { return IsOn() ? seconds * kGlideShare : seconds; }
    static constexpr float kGlideShare = 0.4f;
    // How many of a stream of particles are kept.
    static constexpr float kParticleShare = 0.35f;
};

}  // namespace services
