#pragma once
#include <cstdint>
#include <fstream>
#include <string>

namespace app {

// The moments of each sunk hole, a line each with the frame it came in, for the screen tour to
// check that the sink answers at once: the ball touching the hole line (measured here from the
// ball and the line themselves, not taken from the game's own sink), the sink's sound starting,
// the strokes' callout showing and the score counting the hole.
//   frame 812: the ball touches the hole line
//   frame 812: the sink's sound starts
//   frame 812: the callout "+3" shows
//   frame 812: the score counts the hole (1)
class PlayLog {
public:
    explicit PlayLog(const std::string& path) : out_(path) {}
    bool IsOpen() const { return out_.is_open(); }
    // After each frame, with the number of frames run so far.
    void AfterFrame(std::uint64_t frame);

private:
    void Note(std::uint64_t frame, const std::string& what);
    std::ofstream out_;
    bool touching_ = false, sounding_ = false, callout_ = false;
    int score_ = 0;
};

}  // namespace app
