#include "engine/store/commit_watch.h"

#include <sqlite3.h>

namespace engine {

namespace {

bool committed = false;  // the store is used from the main thread only

int OnCommit(void*) {
    committed = true;
    return 0;  // never turns a commit into a rollback
}

}  // namespace

void WatchCommits(sqlite3* db) {
    if (db != nullptr) sqlite3_commit_hook(db, OnCommit, nullptr);
}

bool TakeCommittedWrites() {
    const bool was = committed;
    committed = false;
    return was;
}

}  // namespace engine
