/*
 * Turns the command line into an Options value or a one-line error, and holds the help text.
 * ParseOptions first has SplitJoinedValues break "--seed=3" into two arguments, then walks the
 * list once, checking values as it reads them and returning at the first bad one. Conflicts
 * between options are looked for after the walk, so the order in which they were given does not
 * matter there. Nothing here prints or exits: the caller must look at error first, since options
 * may be partly filled when it is set.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <string>

#include "daily/daily_course.h"
#include "engine/text/catalogue.h"
#include "services/score_outbox.h"
#include "progression/level_table.h"

namespace app {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars skips no leading spaces, takes no plus sign and ignores the locale. It stops at
    // the first character that does not fit, so the end must be compared: "12x" reads as 12 but is
    // refused. A number too large for T comes back as an error in ec. After a refusal out may
    // still have been changed, as with "12x", so callers must not use it.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

// The language codes and the levels 1 to 10 are written out here, while ParseOptions asks
// Catalogue::Languages() and kLevelCount. A change to either needs this text changed as well.
std::string UsageText() {
    return "Usage: fairway [options]\n"
           "Endless Fairway: drag back and release to shoot the ball into the hole.\n"
           "\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "  --fullscreen        start in fullscreen (F11 or Alt+Enter switches)\n"
           "  --window            start in a window (default: as the game was left)\n"
           "  --data-dir DIR      where saved data lives (default: the per-user data directory)\n"
           "  --share-dir DIR     save shared pictures and clips in DIR (default: the pictures folder);\n"
           "                      with --headless, save the run's last picture and clip there at the end\n"
           "  --language CODE     speak this language unless one is chosen in the settings: en, de, fr,\n"
           "                      es, pt_BR, it, pl or ru (default: the system's, from LANGUAGE and\n"
           "                      LC_MESSAGES)\n"
           "\n"
           "For tests and tools:\n"
           "  --seed N            seed of all game randomness (default: from the clock)\n"
           "  --headless          run without a window, on an offscreen software renderer\n"
           "  --frames N          run N frames, then exit\n"
           "  --screenshot FILE   write the last frame as a PNG file\n"
           "  --play-log FILE     write to FILE the frame of each sunk hole's moments: the ball on the\n"
           "                      hole line, the sound, the strokes' callout and the score\n"
           "  --ads MODE          how video ads answer: ready (default), none, fail or skip\n"
           "\n"
           "Built-in player:\n"
           "  --autoplay          the game plays itself through the pointer, as a person would\n"
           "  --holes N           with --autoplay: stop after N holes sunk or when the game is over,\n"
           "                      and print a summary line\n"
           "  --skill S           with --autoplay: from 0 (random shots) to 1 (best shot found, default)\n"
           "  --continue          with --autoplay: take the continue offer when the game is lost\n"
           "  --level N           with --autoplay: choose level N (1 to 10) in the worlds panel and play\n"
           "                      it until its goal is reached\n"
           "\n"
           "The day's course and replays:\n"
           "  --daily [DATE]      play the day's course: nine holes counted in strokes, of today (UTC)\n"
           "                      or of DATE (YYYY-MM-DD); with --autoplay the built-in player plays them\n"
           "  --record FILE       write the replay of the first game of the run to FILE when it ends\n"
           "  --server URL        send the run's first game to the world leaderboard at URL (http://host:port)\n"
           "                      when it ends; kept in the save until the server answers\n"
           "  --player-name NAME  the name on the world leaderboard (3 to 16 letters, digits or spaces)\n"
           "  --replay FILE       play the replay in FILE back; with --headless, print a summary line and\n"
           "                      exit with 0 when the result is the recorded one, 3 when it differs\n"
           "\n"
           "A value may also be joined to its option with '=', as in --seed=3.\n";
}

namespace {

// The options that take a value, which may also come joined to them, as "--seed=3".
bool TakesAValue(const std::string& name) {
    // A new option with a value belongs in this list as well as in ParseOptions; otherwise its
    // spaced form works but its joined form is refused.
    for (const char* valued : {"--seed", "--frames", "--data-dir", "--screenshot", "--play-log", "--share-dir", "--ads", "--holes", "--skill", "--level",
                                "--record", "--replay", "--daily", "--language", "--server",
                                "--player-name"})
        if (name == valued) return true;
    return false;
}

// "--option=value" split in two, as GNU tools read it; an option that takes no value refuses one.
bool SplitJoinedValues(const std::vector<std::string>& args, std::vector<std::string>& split, std::string& error) {
    for (const std::string& a : args) {
        // Only the first '=' splits, so "--data-dir=/a=b" gives the value "/a=b".
        const size_t equals = a.find('=');
        if (!a.starts_with("--") || equals == std::string::npos) {
            // Bare words and single-dash options pass through whole, even with an '=' in them;
            // ParseOptions judges them.
            split.push_back(a);
            continue;
        }
        const std::string name = a.substr(0, equals);
        if (!TakesAValue(name)) {
            error = name == "--help" || name == "--version" || name == "--headless" || name == "--autoplay" || name == "--continue"
                        ? name + " takes no value"
                        : "unknown option '" + name + "' (see --help)";
            return false;
        }
        split.push_back(name);
        // "--data-dir=" pushes an empty string here, which the checks for empty values in
        // ParseOptions then catch.
        split.push_back(a.substr(equals + 1));
    }
    return true;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& given) {
    ParseResult r;
    std::vector<std::string> args;
    if (!SplitJoinedValues(given, args, r.error)) return r;
    Options& o = r.options;
    // Checked after the walk, because --autoplay may come after the options that need it.
    // autoplayOption keeps the last of them for the message.
    bool autoplayOnly = false;  // an option was given that only the built-in player uses
    std::string autoplayOption;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop does not read it as an option. It takes whatever
        // comes next, even a word starting with "--": in "--seed --headless" the seed is
        // "--headless", which ParseNumber then refuses.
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
        else if (a == "--fullscreen") o.fullscreen = true;  // the last of the two counts
        else if (a == "--window") o.fullscreen = false;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--seed") {
            // Read into a plain number first, because o.seed is an optional: a given seed of 0
            // must stay distinct from no seed.
            uint64_t seed = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, seed)) { r.error = "--seed takes a whole number, not '" + v + "'"; return r; }
            o.seed = seed;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // -1 stands for no limit in Options, so it cannot be asked for by hand.
            if (!ParseNumber(v, o.frames) || o.frames < 1) { r.error = "--frames takes a number of at least 1, not '" + v + "'"; return r; }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
            if (o.dataDir.empty()) { r.error = "--data-dir needs a directory"; return r; }
        } else if (a == "--play-log") {
            if (!value(o.playLog)) return r;
            if (o.playLog.empty()) { r.error = "--play-log needs a file name"; return r; }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
            if (o.screenshot.empty()) { r.error = "--screenshot needs a file name"; return r; }
        } else if (a == "--language") {
            if (!value(o.language)) return r;
            bool known = false;
            // The code must match the catalogue's spelling exactly, capitals and underscore
            // included.
            for (const engine::Language& language : engine::Catalogue::Languages()) known = known || language.code == o.language;
            if (!known) { r.error = "--language takes en, de, fr, es, pt_BR, it, pl or ru, not '" + o.language + "'"; return r; }
        } else if (a == "--share-dir") {
            if (!value(o.shareDir)) return r;
            if (o.shareDir.empty()) { r.error = "--share-dir needs a directory"; return r; }
        } else if (a == "--ads") {
            if (!value(v)) return r;
            std::optional<AdsMode> mode = services::ParseAdsMode(v);
            if (!mode) { r.error = "--ads takes ready, none, fail or skip, not '" + v + "'"; return r; }
            o.ads = *mode;
        } else if (a == "--holes") {
            if (!value(v)) return r;
            // 0 means play on and is the default, so it is refused as a given value.
            if (!ParseNumber(v, o.holes) || o.holes < 1) { r.error = "--holes takes a number of at least 1, not '" + v + "'"; return r; }
            autoplayOnly = true;
            autoplayOption = a;
        } else if (a == "--skill") {
            if (!value(v)) return r;
            // from_chars also reads "nan" and "inf". NaN is neither below 0 nor above 1, so
            // without isfinite it would pass the range test.
            if (!ParseNumber(v, o.skill) || !std::isfinite(o.skill) || o.skill < 0 || o.skill > 1) {
                r.error = "--skill takes a number from 0 to 1, not '" + v + "'";
                return r;
            }
            autoplayOnly = true;
            autoplayOption = a;
        } else if (a == "--level") {
            if (!value(v)) return r;
            // Levels count from 1 here, since 0 in Options means that none was chosen.
            if (!ParseNumber(v, o.level) || o.level < 1 || o.level > progression::kLevelCount) {
                r.error = "--level takes a level from 1 to " + std::to_string(progression::kLevelCount) + ", not '" + v + "'";
                return r;
            }
            autoplayOnly = true;
            autoplayOption = a;
        } else if (a == "--daily") {
            o.daily = true;
            // The date is optional, so the next word is taken only if it does not start with "--".
            // "--daily --autoplay" leaves dailyDate empty, which means today; a word that is taken
            // must parse as a date.
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                o.dailyDate = args[++i];
                if (!daily::ParseDate(o.dailyDate)) { r.error = "--daily takes a day as YYYY-MM-DD, not '" + o.dailyDate + "'"; return r; }
            }
        } else if (a == "--server") {
            if (!value(o.server)) return r;
            if (o.server.rfind("http://", 0) != 0) { r.error = "--server takes an address as http://host:port, not '" + o.server + "'"; return r; }
        } else if (a == "--player-name") {
            if (!value(o.playerName)) return r;
            // OnlineName serves as both the check and the conversion. The name is replaced by its
            // result only afterwards, so the message shows what was typed.
            if (services::OnlineName(o.playerName).empty()) { r.error = "--player-name takes 3 to 16 letters, digits or spaces, not '" + o.playerName + "'"; return r; }
            o.playerName = services::OnlineName(o.playerName);
        } else if (a == "--record") {
            if (!value(o.record)) return r;
            if (o.record.empty()) { r.error = "--record needs a file name"; return r; }
        } else if (a == "--replay") {
            if (!value(o.replay)) return r;
            if (o.replay.empty()) { r.error = "--replay needs a file name"; return r; }
        } else if (a == "--continue") {
            o.takeContinue = true;
            autoplayOnly = true;
            autoplayOption = a;
        } else {
            // Bare words end up here too, as the game takes no arguments besides options and their
            // values.
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    // The first conflict found gives the message. o.seed is tested for being present, so "--seed
    // 0" counts as a seed. The --replay test need not name --level: without --autoplay that fails
    // the first test, and with it the second.
    if (autoplayOnly && !o.autoplay) r.error = autoplayOption + " works only with --autoplay";
    else if (!o.replay.empty() && (o.autoplay || o.seed || !o.record.empty() || o.daily))
        r.error = "--replay plays the replay's own game: it takes no --autoplay, --seed, --record or --daily";
    else if (o.daily && (o.seed || o.level))
        r.error = "--daily plays the day's own course: it takes no --seed or --level";
    return r;
}

}  // namespace app
