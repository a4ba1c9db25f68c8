#pragma once
#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

// While alive, what the process writes to stderr goes nowhere. Wrapped round the start of the
// sound and the display, whose libraries (ALSA, PulseAudio, Wayland) print their own lines about
// a missing sound card or runtime folder; SDL still reports its failures through SDL_GetError,
// and the game says what matters in one line of its own.
class QuietStderr {
public:
    QuietStderr() {
#if !defined(__EMSCRIPTEN__)
        saved_ = dup(STDERR_FILENO);
        int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
        if (devNull >= 0) close(devNull);
#endif
    }
    ~QuietStderr() {
#if !defined(__EMSCRIPTEN__)
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace engine
