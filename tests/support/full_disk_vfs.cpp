/*
 * Puts a thin layer between SQLite and its default VFS: calls are handed on unchanged, apart from
 * those that would need more disk while state.full is set. The constructor looks up the default
 * VFS, fills in state.vfs and registers it as the new default. SQLite then enters through Open,
 * which pairs its file object with a real one, and later file calls arrive through kMethods. The
 * static state is shared by all open files, so SetFull also affects files opened earlier.
 */
#include "support/full_disk_vfs.h"

#include <sqlite3.h>

#include <cstdlib>

namespace testing_support {
namespace {

// Static because SQLite calls back through plain functions and keeps the pointer to vfs for as
// long as it is registered. A non-null real also marks that a FullDiskVfs exists.
struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    bool full = false;
    int databaseOpens = 0;
};
State state;

// Our file, with the real file's handle right behind it in the same allocation.
struct File {
    // Must stay the first member: SQLite holds just a sqlite3_file*, and Real() casts that pointer
    // back to File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
const sqlite3_io_methods* Methods(sqlite3_file* file) { return Real(file)->pMethods; }

int Close(sqlite3_file* f) { return Methods(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Methods(f)->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // The end of the write decides, not its length. In a file of 8192 bytes, 4096 bytes at offset
    // 4096 end at 8192 and pass; at offset 8192 they end at 12288 and get SQLITE_FULL. A size that
    // cannot be read also counts as full.
    if (state.full) {
        sqlite3_int64 size = 0;
        if (Methods(f)->xFileSize(Real(f), &size) != SQLITE_OK || offset + amount > size) return SQLITE_FULL;
    }
    return Methods(f)->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (state.full) {
        sqlite3_int64 now = 0;
        if (Methods(f)->xFileSize(Real(f), &now) != SQLITE_OK || size > now) return SQLITE_FULL;
    }
    return Methods(f)->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Methods(f)->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Methods(f)->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Methods(f)->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Methods(f)->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Methods(f)->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Methods(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Methods(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Methods(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Without extend SQLite asks just for a region that may already exist, so that call still
    // passes. Clearing *out keeps the caller from holding an old pointer beside the error.
    if (state.full && extend) {
        *out = nullptr;
        return SQLITE_IOERR_SHMSIZE;
    }
    return Methods(f)->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Methods(f)->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Methods(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Methods(f)->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Methods(f)->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Methods(f)->xUnfetch(Real(f), offset, page); }

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 promises the slots up
// to xUnfetch, and the forwarders call the same slots of the real file, which must have them too.
const sqlite3_io_methods kMethods = {
    3,          Close,     Read,     Write,    Truncate, Sync,  FileSize, Lock,  Unlock, CheckReservedLock, FileControl,
    SectorSize, DeviceCharacteristics, ShmMap, ShmLock,  ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->base.pMethods = nullptr;
    // Counted before the real open runs, so an attempt that fails counts as well; journals and
    // logs carry other flags and do not.
    if (flags & SQLITE_OPEN_MAIN_DB) ++state.databaseOpens;
    const int rc = state.real->xOpen(state.real, name, ours->real, flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set. Following the real file's
    // choice lets Close reach the real handle just when there is something to close.
    if (ours->real->pMethods != nullptr) ours->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return state.real->xDelete(state.real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return state.real->xAccess(state.real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state.real->xFullPathname(state.real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return state.real->xDlOpen(state.real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { state.real->xDlError(state.real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return state.real->xDlSym(state.real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { state.real->xDlClose(state.real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return state.real->xRandomness(state.real, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return state.real->xSleep(state.real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return state.real->xCurrentTime(state.real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return state.real->xGetLastError(state.real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return state.real->xCurrentTimeInt64(state.real, out); }

}  // namespace

FullDiskVfs::FullDiskVfs() {
    sqlite3_initialize();
    if (state.real != nullptr) std::abort();  // one at a time
    // With a second wrapper this lookup would return state.vfs itself, and the forwarders would
    // call themselves without end; hence the abort above.
    state.real = sqlite3_vfs_find(nullptr);
    state.full = false;
    state.databaseOpens = 0;
    sqlite3_vfs& vfs = state.vfs;
    vfs = sqlite3_vfs{};
    vfs.iVersion = 2;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + state.real->szOsFile;
    vfs.mxPathname = state.real->mxPathname;
    vfs.zName = "fairway-full-disk";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&vfs, 1);
}

// Connections opened through the wrapper must be closed first: real becomes null here, and
// forwarders such as Delete and Sleep go through it.
FullDiskVfs::~FullDiskVfs() {
    sqlite3_vfs_unregister(&state.vfs);
    sqlite3_vfs_register(state.real, 1);  // the default again
    state.real = nullptr;
}

void FullDiskVfs::SetFull(bool full) { state.full = full; }

int FullDiskVfs::DatabaseOpens() const { return state.databaseOpens; }

}  // namespace testing_support
