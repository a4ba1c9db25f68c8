#include "app/options.h"

#include <charconv>

namespace app {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string UsageText() {
    return "Usage: fairway [options]\n"
           "Endless Fairway: drag back and release to shoot the ball into the hole.\n"
           "\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "  --seed N            seed of all game randomness (default: from the clock)\n"
           "  --data-dir DIR      where saved data lives (default: the per-user data directory)\n"
           "  --headless          run without a window, on an offscreen software renderer\n"
           "  --frames N          run N frames, then exit\n"
           "  --screenshot FILE   write the last frame as a PNG file\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--seed") {
            uint64_t seed = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, seed)) { r.error = "--seed takes a whole number, not '" + v + "'"; return r; }
            o.seed = seed;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.frames) || o.frames < 1) { r.error = "--frames takes a number of at least 1, not '" + v + "'"; return r; }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
            if (o.dataDir.empty()) { r.error = "--data-dir needs a directory"; return r; }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
            if (o.screenshot.empty()) { r.error = "--screenshot needs a file name"; return r; }
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    return r;
}

}  // namespace app
