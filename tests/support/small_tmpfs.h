#pragma once
// A small tmpfs of its own, to fill to the brim: a real full disk. Mounting needs root (or
// CAP_SYS_ADMIN); when it fails, Mounted() is false and Error() says why, so the test can skip.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace testing_support {

class SmallTmpfs {
public:
    explicit SmallTmpfs(size_t bytes) : path_(dir_.File("disk")) {
        std::filesystem::create_directory(path_);
        const std::string options = "size=" + std::to_string(bytes);
        if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            error_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallTmpfs() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

    // Writes a filler file until not one more byte fits; false if the disk never filled.
    bool Fill() {
        const std::string filler = path_ + "/filler";
        int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return false;
        char block[4096] = {};
        bool full = false;
        for (size_t chunk : {sizeof block, size_t{1}}) {
            while (write(fd, block, chunk) == static_cast<ssize_t>(chunk)) {
            }
            full = errno == ENOSPC;
        }
        close(fd);
        return full;
    }
    void Free() { unlink((path_ + "/filler").c_str()); }

private:
    TempDir dir_;
    std::string path_;
    bool mounted_ = false;
    std::string error_;
};

}  // namespace testing_support
