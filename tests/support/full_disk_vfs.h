#pragma once
// A disk that can be made full without a mount: an SQLite file system wrapping the default one,
// registered as the default while the object lives. While full, a write that would make a file
// longer fails with SQLITE_FULL and a new shared-memory region cannot be made
// (SQLITE_IOERR_SHMSIZE, what a -shm file on a full disk gives); writes within a file's present
// size still go through, as on a real full disk. One at a time.

namespace testing_support {

class FullDiskVfs {
public:
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void SetFull(bool full);
    // Main database files opened through it so far (every open of preferences.db counts).
    int DatabaseOpens() const;
};

}  // namespace testing_support
