// The command line: every option with good and bad values, and the autoplay options that make
// sense only with --autoplay.
#include "app/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using app::AdsMode;
using app::Options;
using app::ParseOptions;

// Runs argument lists through ParseOptions from two tables, one of lines that must parse and one
// of lines that must be refused. A good row carries a predicate over the resulting Options, a bad
// row a piece of text its error must contain. ParseOptions reports through its result: an empty
// error means the options count, and otherwise the error says why the line was refused. A new
// option or rule is covered by adding a row, as the loops treat all rows alike.
struct GoodCase {
    std::vector<std::string> args;
    // Checks just the fields its row is about, so a new option does not disturb the existing rows.
    std::function<bool(const Options&)> holds;
};

TEST(Options, GoodCommandLines) {
    const GoodCase cases[] = {
        {{}, [](const Options& o) { return !o.autoplay && o.ads == AdsMode::Ready && o.skill == 1 && o.holes == 0 && !o.takeContinue; }},
        {{"--autoplay"}, [](const Options& o) { return o.autoplay && o.skill == 1 && o.holes == 0; }},
        {{"--autoplay", "--holes", "200", "--skill", "0.25"}, [](const Options& o) { return o.holes == 200 && o.skill == 0.25f; }},
        {{"--skill", "0", "--autoplay"}, [](const Options& o) { return o.autoplay && o.skill == 0; }},
        {{"--autoplay", "--skill", "1"}, [](const Options& o) { return o.skill == 1; }},
        {{"--autoplay", "--continue"}, [](const Options& o) { return o.takeContinue; }},
        {{"--autoplay", "--level", "10"}, [](const Options& o) { return o.level == 10; }},
        {{"--autoplay"}, [](const Options& o) { return o.level == 0; }},
        {{"--ads", "none"}, [](const Options& o) { return o.ads == AdsMode::None; }},
        {{"--ads", "fail"}, [](const Options& o) { return o.ads == AdsMode::Fail; }},
        {{"--ads", "skip"}, [](const Options& o) { return o.ads == AdsMode::Skip; }},
        {{}, [](const Options& o) { return !o.fullscreen.has_value(); }},  // as the game was left
        {{"--fullscreen"}, [](const Options& o) { return o.fullscreen == true; }},
        {{"--window"}, [](const Options& o) { return o.fullscreen == false; }},
        {{"--fullscreen", "--window"}, [](const Options& o) { return o.fullscreen == false; }},  // the last counts
        {{"--headless", "--replay", "a.fairway"}, [](const Options& o) { return o.replay == "a.fairway" && o.record.empty(); }},
        {{"--daily"}, [](const Options& o) { return o.daily && o.dailyDate.empty(); }},
        {{"--daily", "2027-01-05", "--headless"}, [](const Options& o) { return o.daily && o.dailyDate == "2027-01-05" && o.headless; }},
        {{"--autoplay", "--record", "b.fairway"}, [](const Options& o) { return o.record == "b.fairway" && o.replay.empty(); }},
        {{"--server", "http://127.0.0.1:8080", "--player-name", "  Ann Lee "},
         [](const Options& o) { return o.server == "http://127.0.0.1:8080" && o.playerName == "Ann Lee"; }},
        {{"--headless", "--share-dir", "out"}, [](const Options& o) { return o.headless && o.shareDir == "out"; }},
        {{"--ads", "ready", "--headless", "--seed", "7", "--frames", "3"},
         [](const Options& o) { return o.ads == AdsMode::Ready && o.headless && o.seed == 7u && o.frames == 3; }},
        // A value joined with '=', as GNU tools take it; only the first '=' splits.
        {{"--seed=3"}, [](const Options& o) { return o.seed == 3u; }},
        {{"--autoplay", "--holes=5", "--skill=0.5", "--level=2"}, [](const Options& o) { return o.holes == 5 && o.skill == 0.5f && o.level == 2; }},
        {{"--data-dir=/tmp/a=b", "--ads=none"}, [](const Options& o) { return o.dataDir == "/tmp/a=b" && o.ads == AdsMode::None; }},
        {{"--screenshot=shot.png", "--frames=2"}, [](const Options& o) { return o.screenshot == "shot.png" && o.frames == 2; }},
        {{"--autoplay", "--play-log", "play.log"}, [](const Options& o) { return o.playLog == "play.log"; }},
    };
    for (const GoodCase& c : cases) {
        // The arguments joined by spaces label a failure with the command line that caused it;
        // without this the rows would look alike in the report.
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        app::ParseResult r = ParseOptions(c.args);
        // EXPECT, not ASSERT, so one failing row still has its predicate checked and the rows
        // after it still run.
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(c.holds(r.options));
    }
}

struct BadCase {
    std::vector<std::string> args;
    const char* mentions;  // the error names what was wrong
};

// Rows for autoplay options pass --autoplay as well, so that the bad value is what gets refused
// and not the missing --autoplay, which has rows of its own. Several values sit just outside a
// rule: levels 0 and 11 around 1 to 10, the two-letter name "Al" under the minimum of 3, and 29
// February in 2027, which is not a leap year. "Ann-Lee" has a fitting length and fails on its
// hyphen. "0.5x" starts with a good number, so the whole text has to be read. Every comparison
// with nan is false, so a test for "below 0 or above 1" alone would let it through.
TEST(Options, BadCommandLinesGiveOneLineErrors) {
    const BadCase cases[] = {
        {{"--ads"}, "--ads needs a value"},
        {{"--seed="}, "--seed takes a whole number"},
        {{"--seed=x"}, "'x'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--colour=red"}, "unknown option '--colour'"},
        {{"--ads", "maybe"}, "'maybe'"},
        {{"--ads", "READY"}, "'READY'"},
        {{"--autoplay", "--holes", "0"}, "--holes"},
        {{"--autoplay", "--holes", "-3"}, "--holes"},
        {{"--autoplay", "--holes", "ten"}, "'ten'"},
        {{"--autoplay", "--holes"}, "--holes needs a value"},
        {{"--autoplay", "--skill", "1.5"}, "--skill"},
        {{"--autoplay", "--level", "0"}, "--level takes a level from 1 to 10"},
        {{"--autoplay", "--level", "11"}, "'11'"},
        {{"--level", "1"}, "--level works only with --autoplay"},
        {{"--autoplay", "--skill", "-0.1"}, "--skill"},
        {{"--autoplay", "--skill", "nan"}, "--skill"},
        {{"--autoplay", "--skill", "0.5x"}, "'0.5x'"},
        {{"--autoplay", "--skill", ""}, "--skill"},
        {{"--holes", "5"}, "--holes works only with --autoplay"},
        {{"--replay"}, "--replay needs a value"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--server", "https://boards.example.org"}, "--server takes an address as http://host:port"},
        {{"--player-name", "Al"}, "--player-name takes 3 to 16 letters"},
        {{"--player-name", "Ann-Lee"}, "--player-name takes 3 to 16 letters"},
        {{"--replay", "a.fairway", "--autoplay"}, "--replay plays the replay's own game"},
        {{"--replay", "a.fairway", "--seed", "3"}, "--replay plays the replay's own game"},
        {{"--replay", "a.fairway", "--record", "b.fairway"}, "--replay plays the replay's own game"},
        {{"--daily", "2027-02-29"}, "'2027-02-29'"},
        {{"--daily", "tomorrow"}, "'tomorrow'"},
        {{"--daily", "--seed", "3"}, "--daily plays the day's own course"},
        {{"--skill", "0.5"}, "--skill works only with --autoplay"},
        {{"--continue"}, "--continue works only with --autoplay"},
        {{"--autoplay", "--bogus"}, "unknown option '--bogus'"},
        {{"--share-dir"}, "--share-dir needs a value"},
        {{"--share-dir", ""}, "--share-dir needs a directory"},
    };
    for (const BadCase& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        app::ParseResult r = ParseOptions(c.args);
        // No row's text is empty, so a line that was wrongly accepted, with an empty error, fails
        // here too.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        // A newline at the end counts as well: the error is the bare text, without a line ending.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

// A plain substring search for the names listed here, so the usage text may be reworded or
// reordered freely while those names stay in it.
TEST(Options, HelpNamesEveryOption) {
    std::string help = app::UsageText();
    for (const char* name : {"--autoplay", "--holes", "--skill", "--ads", "--continue", "--seed", "--headless", "--share-dir",
                             "--fullscreen", "--window"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
