#include "services/user_folders.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace services {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

bool IsWritableFolder(const std::string& path) { return IsFolder(path) && ::access(path.c_str(), W_OK) == 0; }

std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home) {
    std::string found;
    const std::string key = "XDG_PICTURES_DIR=";
    // Line by line (without a string stream, which would bring iostreams into the browser build).
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // The file writes paths as "$HOME/..." or absolute; nothing else is expanded.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') found = value;  // the last line wins, as in the shell
    }
    return found;
}

std::string DataFolder() {
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    // SDL would build the folder on an empty or relative XDG_DATA_HOME as it stands: "/EndlessFairway/",
    // which cannot be made, or a folder under the current one.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] != '/') ::unsetenv("XDG_DATA_HOME");
#endif
    char* path = SDL_GetPrefPath("EndlessFairway", "EndlessFairway");
    if (!path) {
        std::fprintf(stderr, "fairway: no folder for saved data (%s); nothing will be saved\n", SDL_GetError());
        return "";
    }
    std::string folder = path;
    SDL_free(path);
    return folder;
}

std::string PicturesFolder() {
    std::string home = Env("HOME");
    std::string named = Env("XDG_PICTURES_DIR");
    if (IsFolder(named)) return named;
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        // Read with C's stdio rather than a stream: iostreams would weigh about 40 KB in the
        // browser build's download for this one read.
        if (std::FILE* file = std::fopen((config + "/user-dirs.dirs").c_str(), "rb")) {
            std::string text;
            char chunk[4096];
            for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
            std::fclose(file);
            std::string fromFile = PicturesDirFromUserDirs(text, home);
            if (IsFolder(fromFile)) return fromFile;
        }
    }
    if (!home.empty() && IsFolder(home + "/Pictures")) return home + "/Pictures";
    return "";
}

}  // namespace services
