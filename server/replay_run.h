#pragma once
#include "replay/replay_file.h"

namespace server {

struct PlayedReplay {
    replay::Result result;
    bool overran = false;  // ran past its recorded end without ending
};

// Plays the replay in this process, headless, drawing nothing, on a save in memory: the game
// as `fairway --headless --replay` plays it. Once a process: the game keeps its state in
// single instances, so each replay is played in a process of its own (VerifierPool).
PlayedReplay PlayReplayHeadless(const replay::Replay& replay);

// The verifier's child: reads a replay file's bytes from stdin and writes
// "holes strokes frames fingerprint overran" to stdout; exit 2 when the bytes are no replay.
int RunVerifyChild();

// A worker's host process (--verify-host): reads requests from stdin, each a 4-byte length, a
// 4-byte time limit in seconds (both little-endian) and a replay file's bytes, and plays each in
// a fork of itself, which starts far faster than a new program. It answers each with one line:
// "ok holes strokes frames fingerprint overran", or "error REASON". It is single-threaded,
// so forking it is safe; it ends when its stdin closes.
int RunVerifierHost();

}  // namespace server
