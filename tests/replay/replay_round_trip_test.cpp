// Record a game with the built-in player, play the replay back headless: the same holes,
// strokes and frames, over a table of games; and a shot moved by one physics step or one bit
// gives a different result or a refusal, never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <bit>
#include <cstdio>
#include <string>

#include "replay/replay_file.h"
#include "support/temp_dir.h"

namespace {

struct GameRun {
    int status = -1;  // -1: ended by a signal
    std::string out, err;
};

GameRun RunGame(const testing_support::TempDir& dir, const std::string& args) {
    const std::string errFile = dir.File("stderr");
    const std::string cmd = std::string(FAIRWAY_BINARY) + " --headless " + args + " 2>" + errFile;
    GameRun r;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
        const int st = ::pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    if (FILE* f = std::fopen(errFile.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (std::fgets(buf.data(), buf.size(), f)) r.err += buf.data();
        std::fclose(f);
    }
    return r;
}

// "holes H strokes S frames F" out of a summary line.
std::string Figures(const std::string& line) {
    const size_t from = line.find("holes ");
    const size_t to = line.find(" wall_seconds");
    if (from == std::string::npos || to == std::string::npos) return line;
    const std::string figures = line.substr(from, to - from);
    // The autoplay line has the game's seconds after the frames.
    return figures.substr(0, figures.find(" game_seconds"));
}

struct RecordedGame {
    const char* name;
    const char* args;
};

class ReplayRoundTrip : public ::testing::TestWithParam<RecordedGame> {};

TEST_P(ReplayRoundTrip, TheReplayEndsAsTheGameDid) {
    testing_support::TempDir dir;
    const std::string file = dir.File("game.fairway");
    GameRun recorded = RunGame(dir, "--autoplay --data-dir " + dir.File("save") + " --record " + file + " " + GetParam().args);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    GameRun replayed = RunGame(dir, "--replay " + file);
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out.rfind("replay: ", 0), 0u) << replayed.out;
    EXPECT_NE(replayed.out.find("result same"), std::string::npos) << replayed.out;
    EXPECT_EQ(Figures(replayed.out), Figures(recorded.out)) << recorded.out << replayed.out;
}

INSTANTIATE_TEST_SUITE_P(Games, ReplayRoundTrip,
                         ::testing::Values(RecordedGame{"ThreeHoles", "--seed 1 --holes 3"},
                                           RecordedGame{"AnotherSeed", "--seed 7 --holes 4"},
                                           RecordedGame{"ToGameOver", "--seed 42 --skill 0.3 --holes 60"},
                                           RecordedGame{"WithTheContinue", "--seed 3 --skill 0.3 --continue --holes 60"},
                                           RecordedGame{"ContinueVideoSkipped", "--seed 5 --skill 0.3 --continue --ads skip --holes 60"},
                                           RecordedGame{"LevelOne", "--seed 2 --level 1"},
                                           RecordedGame{"StoppedMidGame", "--seed 9 --frames 900"},
                                           RecordedGame{"TheDaysCourse", "--daily 2027-01-05"},
                                           RecordedGame{"TheDaysCourseHolesPickedUp", "--daily 2028-02-29 --skill 0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayChanged, OneStepOrOneBitIsADifferentGameOrARefusal) {
    testing_support::TempDir dir;
    const std::string file = dir.File("game.fairway");
    ASSERT_EQ(RunGame(dir, "--autoplay --seed 1 --holes 3 --data-dir " + dir.File("save") + " --record " + file).status, 0);
    replay::DecodeResult read = replay::ReadReplayFile(file);
    ASSERT_TRUE(read.replay) << read.error;
    ASSERT_GE(read.replay->shots.size(), 2u);
    auto flipLowBit = [](float& f) { f = std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) ^ 1u); };
    struct Change {
        const char* what;
        void (*apply)(replay::Replay&);
    };
    static decltype(flipLowBit)* flip = &flipLowBit;
    const Change changes[] = {
        {"first shot a step later", [](replay::Replay& r) { r.shots[0].releaseStep += 1; }},
        {"second shot a step earlier", [](replay::Replay& r) { r.shots[1].releaseStep -= 1; }},
        {"first force one bit off", [](replay::Replay& r) { (*flip)(r.shots[0].force); }},
        {"second direction one bit off", [](replay::Replay& r) { (*flip)(r.shots[1].direction.x); }},
        {"the seed one bit off", [](replay::Replay& r) { r.seed ^= 1; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        replay::Replay edited = *read.replay;
        change.apply(edited);
        std::string error;
        ASSERT_TRUE(replay::WriteReplayFile(file, edited, error)) << error;
        GameRun r = RunGame(dir, "--replay " + file);
        EXPECT_TRUE(r.status == 3 || r.status == 2) << r.status << " " << r.out << r.err;
        if (r.status == 3) {
            EXPECT_NE(r.out.find("result different"), std::string::npos) << r.out;
        }
    }
}

TEST(ReplayChanged, AFileThatIsNoReplayIsRefusedInOneLine) {
    testing_support::TempDir dir;
    {
        std::FILE* f = std::fopen(dir.File("junk.fairway").c_str(), "wb");
        const char bytes[] = {'F', 'W', 'R', 'E', 'P', 'L', 'A', 'Y', 2, 0};  // format version 2
        std::fwrite(bytes, 1, sizeof bytes, f);
        std::fclose(f);
    }
    GameRun r = RunGame(dir, "--replay " + dir.File("junk.fairway"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("format version 2"), std::string::npos) << r.err;
}

}  // namespace
