#pragma once
#include <cstdint>

namespace engine {

// Game time. `time` and `deltaTime` follow the time scale; a scale of 0 stops every timed wait.
struct Time {
    static inline double time = 0;              // seconds of game time since the engine started
    static inline float deltaTime = 0;          // game seconds of this frame
    static inline float unscaledDeltaTime = 0;  // wall (or manual clock) seconds of this frame
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;  // physics step
    static inline uint64_t frameCount = 0;
    static inline int targetFrameRate = 30;      // -1: platform default (60 here)

    static float FrameInterval() { return 1.0f / static_cast<float>(targetFrameRate > 0 ? targetFrameRate : 60); }
    static float Now() { return static_cast<float>(time); }
    static void Reset() {
        time = 0;
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        frameCount = 0;
        targetFrameRate = 30;
    }
};

}  // namespace engine
