#pragma once
// Looking at save files from outside the game: their bytes, the backups beside them, a whole
// directory to compare before and after.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file directly in dir, by name, with its bytes: equal before and after means nothing was
// changed, added or removed.
inline std::map<std::string, std::string> DirectoryBytes(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    }
    return files;
}

// DirectoryBytes without the -shm files: a -shm is SQLite's index of the log, which any reader
// of the database may rebuild; what a database holds is the file and its log.
inline std::map<std::string, std::string> DatabaseBytes(const std::string& dir) {
    std::map<std::string, std::string> files = DirectoryBytes(dir);
    std::erase_if(files, [](const auto& file) { return file.first.ends_with("-shm"); });
    return files;
}

// The files that differ between two DirectoryBytes readings ("" when none): readable when a test fails.
inline std::string ChangedFiles(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    std::string changes;
    for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end()) changes += name + " removed; ";
        else if (it->second != bytes) changes += name + " changed; ";
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) changes += name + " added; ";
    return changes;
}

// Backups of the database itself (not of its -wal/-shm companions), sorted by name.
inline std::vector<std::string> BackupsIn(const std::string& dir) {
    std::vector<std::string> backups;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("preferences.db.corrupt-") && !companion) backups.push_back(entry.path().string());
    }
    std::sort(backups.begin(), backups.end());
    return backups;
}

// Bytes that are no file format at all, the same for the same seed.
inline std::string Garbage(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return bytes;
}

inline int CountOccurrences(const std::string& text, const std::string& needle) {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

}  // namespace testing_support
