#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/shot.h"
#include "progression/level_table.h"

namespace replay {

// The layout of a replay file: version 2 keeps the course's shape; version 1 files, written
// before it, are still read (on the course their mode had then). Any other version is refused.
inline constexpr std::uint16_t kFormatVersion = 2;
inline constexpr std::uint16_t kOldestFormatVersion = 1;
// The ruggedness a course can be built with (the game's own run from 5 to 10).
inline constexpr int kMinRuggedness = 2, kMaxRuggedness = 20;
// Bounds a damaged or hand-made file cannot get past: the reader refuses it at once.
inline constexpr std::uint64_t kMaxFrames = 50'000'000;  // over nine days of play at 60 frames a second
inline constexpr std::size_t kMaxShots = 200'000;
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

// Which game was played.
enum class ModeKind : std::uint8_t { Endless = 0, Level = 1, Daily = 2 };
struct Mode {
    ModeKind kind = ModeKind::Endless;
    std::uint32_t number = 0;  // the level (1 to 10), or the day as yyyymmdd
};

// How the recorded run ended, so a replay stops at the same point.
enum class EndKind : std::uint8_t {
    GameOver = 0,  // the strokes ran out and the game was over
    Holes = 1,     // the built-in player stopped after `holesTarget` holes
    Goal = 2,      // the level's goal was reached
    Stopped = 3,   // the run was stopped (a number of frames, or the window closed)
};

// What the run came to. The fingerprint mixes the ball's place after every physics step of
// play with every shot's step and bits, so a run that strays by one bit does not match.
struct Result {
    std::uint32_t holes = 0;
    std::uint32_t strokes = 0;
    std::uint64_t frames = 0;
    std::uint64_t fingerprint = 0;
    bool operator==(const Result&) const = default;
};

// The course of a version 1 file's first scene, as it was played back then: the day's for the
// day's course, else the game's own (a level was chosen from a start screen on a fresh save).
progression::CourseShape CourseOfMode(const Mode& mode);

struct Replay {
    std::string gameVersion;
    Mode mode;
    std::uint64_t seed = 0;
    // The course of the replay's first scene, as the level choice or the day shaped it: an
    // endless game played after a level was chosen has that world's hills and look. A level
    // chosen from the start screen is then played on its own course.
    progression::CourseShape course;
    EndKind end = EndKind::GameOver;
    std::uint32_t holesTarget = 0;  // with EndKind::Holes
    std::uint64_t stopFrames = 0;   // with EndKind::Stopped
    bool continueTaken = false;     // the continue offer was taken
    std::uint8_t videoAnswer = 0;   // how the video answered (services::AdsMode)
    bool framesComparable = true;   // recorded headless: its frames are the game's own, not the wall clock's
    std::vector<game::Shot> shots;
    Result result;
};

std::vector<std::uint8_t> Encode(const Replay& replay);

struct DecodeResult {
    std::optional<Replay> replay;
    std::string error;  // one line when the bytes are no replay this game can play
};
DecodeResult Decode(std::span<const std::uint8_t> bytes);

// The file on disk; a read refuses a file over kMaxFileBytes without reading it all.
DecodeResult ReadReplayFile(const std::string& path);
// false with a one-line reason; a failed write leaves no part of a file.
bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error);

}  // namespace replay
