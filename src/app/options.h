#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks of the game.
struct Options {
    bool help = false;
    bool version = false;
    std::optional<uint64_t> seed;
    std::string dataDir;  // empty: the per-user directory
    bool headless = false;
    int frames = -1;      // -1: run until the window is closed
    std::string screenshot;
};

struct ParseResult {
    Options options;
    std::string error;  // one line; empty when the command line is fine
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
