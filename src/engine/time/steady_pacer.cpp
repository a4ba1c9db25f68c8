#include "engine/time/steady_pacer.h"

#include <algorithm>

namespace engine {

bool SteadyPacer::FrameDue(double elapsedSeconds, double frameSeconds) {
    // Never more than two frames owed: the time between two draws of a fast screen is kept, but
    // a slow screen or a stall is not raced after.
    owed_ = std::min(owed_ + std::max(elapsedSeconds, 0.0), 2.0 * frameSeconds);
    // Due once three quarters of it is owed: a draw a little early at 60 Hz still runs its frame
    // instead of skipping that draw.
    if (owed_ < frameSeconds * 0.75) return false;
    owed_ -= frameSeconds;
    return true;
}

}  // namespace engine
