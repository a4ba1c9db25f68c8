#pragma once

namespace engine {

// A game that is recorded or played back runs on frames of its own fixed length, a frame a
// draw, so that the same shots give the same game. In a window those frames must still keep to
// the wall clock whatever the screen's rate: at 120 Hz only one draw in two runs a frame (the
// game would otherwise run at twice its speed). A screen slower than the game's rate runs a
// frame at every draw, and the game slows down with it rather than skipping frames.
class SteadyPacer {
public:
    // Whether the game's next frame, `frameSeconds` long (the game may change its rate), is due
    // at a draw `elapsedSeconds` after the last call.
    bool FrameDue(double elapsedSeconds, double frameSeconds);

private:
    double owed_ = 0.0;  // wall time not yet run as a frame; a little below 0 when run early
};

}  // namespace engine
