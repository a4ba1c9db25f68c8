#pragma once

struct sqlite3;

namespace engine {

// Notes every commit on a save file's connection. A browser keeps the save directory in memory
// and copies it to its own storage only when asked: the platform asks after each frame in which
// a write was committed, so a reload loses nothing a synced frame wrote.
void WatchCommits(sqlite3* db);
// True once after one or more commits since the last call.
bool TakeCommittedWrites();

}  // namespace engine
