#pragma once
// Font files for the text tests: the installed DejaVu faces, byte copies of them to damage,
// and what the font code logs while it looks through them.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_library.h"

namespace font_files {

using Bytes = std::vector<unsigned char>;

// A face name no other test (nor an earlier repeat of this one) has handed to FontLibrary.
inline std::string FreshFace(std::string_view name) {
    static int made = 0;
    return std::string(name) + " #" + std::to_string(++made);
}

// "" when DejaVu is not installed; the tests that need it skip then.
inline std::string Installed(std::string_view face) { return engine::FindSystemFont(face); }

inline Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Where a table of a TrueType file sits, and where its record in the table directory is.
struct Table {
    std::size_t record = 0;   // byte offset of the 16-byte directory record
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

inline std::uint32_t BigEndian(const Bytes& b, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | b.at(at + static_cast<std::size_t>(i));
    return value;
}

inline void PutBigEndian(Bytes& b, std::size_t at, int size, std::uint32_t value) {
    for (int i = size - 1; i >= 0; --i) {
        b.at(at + static_cast<std::size_t>(i)) = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
}

inline std::map<std::string, Table> Tables(const Bytes& font) {
    std::map<std::string, Table> tables;
    const std::uint32_t count = BigEndian(font, 4, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
        const std::string tag(font.begin() + static_cast<std::ptrdiff_t>(record),
                              font.begin() + static_cast<std::ptrdiff_t>(record + 4));
        tables[tag] = Table{record, BigEndian(font, record + 8, 4), BigEndian(font, record + 12, 4)};
    }
    return tables;
}

// Everything SDL logs while it lives.
class LogCapture {
public:
    LogCapture() {
        SDL_LogGetOutputFunction(&previous_, &previousData_);
        SDL_LogSetOutputFunction(&LogCapture::Record, this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(previous_, previousData_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(std::string_view text) const {
        int n = 0;
        for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    static void Record(void* self, int, SDL_LogPriority, const char* message) {
        static_cast<LogCapture*>(self)->lines_.emplace_back(message);
    }

    SDL_LogOutputFunction previous_ = nullptr;
    void* previousData_ = nullptr;
    std::vector<std::string> lines_;
};

}  // namespace font_files
