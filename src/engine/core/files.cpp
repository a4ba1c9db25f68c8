/*
 * Replaces a file by filling a sibling named with `.part` and renaming it over the target once
 * write, flush and close have all succeeded. Once the sibling is open, each failure deletes it
 * before reporting.
 */
#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string& error,
                         int* errorCode) {
    auto fail = [errorCode](int code) {
        if (errorCode) *errorCode = code;
        return false;
    };
    std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        int code = errno;
        error = "cannot create " + temporary + ": " + std::strerror(code);
        return fail(code);
    }
    // Every step is checked: on a full disk fwrite may succeed into the buffer and only the
    // flush or the close find out.
    bool written = std::fwrite(data, 1, size, file) == size;
    // Taken at once, because the later calls may overwrite errno.
    int savedErrno = errno;
    written = written && std::fflush(file) == 0;
    if (!written) savedErrno = errno;
    bool closed = std::fclose(file) == 0;
    // The close runs even after a failed write, to release the handle before the remove. Its code
    // is kept only when the write had succeeded, so the first fault is the one reported.
    if (written && !closed) savedErrno = errno;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        error = "cannot write " + path + ": " + std::strerror(savedErrno);
        return fail(savedErrno);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        std::remove(temporary.c_str());
        error = "cannot write " + path + ": " + std::strerror(savedErrno);
        return fail(savedErrno);
    }
    return true;
}

}  // namespace engine
