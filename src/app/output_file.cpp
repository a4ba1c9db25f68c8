/*
 * Answers from what the file system reports about the path and its folder, without creating or
 * opening the file.
 */
#include "app/output_file.h"

#include <unistd.h>

#include <filesystem>

namespace app {

bool CanWriteFileAt(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (fs::is_directory(target, ec)) {
        error = path + " is a folder";
        return false;
    }
    fs::path folder = target.parent_path();
    // A bare name such as "shot.png" has no parent path; it belongs to the working directory.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) {
        error = "there is no folder " + folder.string();
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        error = "the folder " + folder.string() + " may not be written";
        return false;
    }
    return true;
}

}  // namespace app
