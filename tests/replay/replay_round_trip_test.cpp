// Record a game with the built-in player, play the replay back headless: the same holes,
// strokes and frames, over a table of games, from fresh saves and from saves where a level was
// chosen before; and a shot moved by one physics step or one bit gives a different result or a
// refusal, never a crash.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <bit>
#include <cstdio>
#include <string>

#include "daily/daily_course.h"
#include "replay/replay_file.h"
#include "support/save_files.h"
#include "support/sqlite_queries.h"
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

// A save in `folder` where `level` was the last level chosen, every level open.
void SaveWithLevelChosen(const testing_support::TempDir& dir, const std::string& folder, int level) {
    ASSERT_EQ(RunGame(dir, "--frames 2 --data-dir " + folder).status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/preferences.db").c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO prefs VALUES ('SelectedLevel', " + std::to_string(level) +
                            "), ('UnlockedLevel', 9)";
    testing_support::Exec(db, sql.c_str());
    sqlite3_close(db);
}

// The course of the day 2027-01-05, as its replay must have it.
progression::CourseShape DaysCourse() {
    const daily::DailyCourse day = daily::CourseFor(*daily::ParseDate("2027-01-05"));
    return {day.ruggedness, day.look};
}

struct RecordedGame {
    const char* name;
    const char* args;
    int levelChosenBefore;  // 0: recorded on a fresh save
    progression::CourseShape course;  // of the first scene: the game's, or the start screen's a level was chosen from
};

constexpr progression::CourseShape kOwnCourse{};
constexpr progression::CourseShape kWorldOne{5, progression::Theme::Desert};
constexpr progression::CourseShape kWorldTwo{10, progression::Theme::Snow};

class ReplayRoundTrip : public ::testing::TestWithParam<RecordedGame> {};

// Played back over a save of its own in memory, where no level was ever chosen: the replay
// brings its course along.
TEST_P(ReplayRoundTrip, TheReplayEndsAsTheGameDid) {
    testing_support::TempDir dir;
    const std::string file = dir.File("game.fairway");
    if (GetParam().levelChosenBefore) SaveWithLevelChosen(dir, dir.File("save"), GetParam().levelChosenBefore);
    GameRun recorded = RunGame(dir, "--autoplay --data-dir " + dir.File("save") + " --record " + file + " " + GetParam().args);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    replay::DecodeResult read = replay::ReadReplayFile(file);
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->course, GetParam().course) << "ruggedness " << read.replay->course.ruggedness;
    GameRun replayed = RunGame(dir, "--replay " + file);
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(replayed.out.rfind("replay: ", 0), 0u) << replayed.out;
    EXPECT_NE(replayed.out.find("result same"), std::string::npos) << replayed.out;
    EXPECT_EQ(Figures(replayed.out), Figures(recorded.out)) << recorded.out << replayed.out;
}

INSTANTIATE_TEST_SUITE_P(
    Games, ReplayRoundTrip,
    ::testing::Values(RecordedGame{"ThreeHoles", "--seed 1 --holes 3", 0, kOwnCourse},
                      RecordedGame{"AnotherSeed", "--seed 7 --holes 4", 0, kOwnCourse},
                      RecordedGame{"ToGameOver", "--seed 42 --skill 0.3 --holes 60", 0, kOwnCourse},
                      RecordedGame{"WithTheContinue", "--seed 3 --skill 0.3 --continue --holes 60", 0, kOwnCourse},
                      RecordedGame{"ContinueVideoSkipped", "--seed 5 --skill 0.3 --continue --ads skip --holes 60", 0, kOwnCourse},
                      RecordedGame{"EndlessAfterLevelThree", "--seed 1 --holes 20", 3, kWorldOne},
                      RecordedGame{"EndlessAfterWorldTwo", "--seed 1 --holes 20", 7, kWorldTwo},
                      RecordedGame{"LevelOne", "--seed 2 --level 1", 0, kOwnCourse},
                      RecordedGame{"LevelThreeAfterWorldTwo", "--seed 2 --level 3", 7, kWorldTwo},
                      RecordedGame{"LevelSevenAfterLevelThree", "--seed 4 --level 7", 3, kWorldOne},
                      RecordedGame{"StoppedMidGame", "--seed 9 --frames 900", 0, kOwnCourse},
                      RecordedGame{"TheDaysCourse", "--daily 2027-01-05", 0, DaysCourse()},
                      RecordedGame{"TheDaysCourseAfterLevelThree", "--daily 2027-01-05", 3, DaysCourse()},
                      RecordedGame{"TheDaysCourseHolesPickedUp", "--daily 2028-02-29 --skill 0", 0,
                                   replay::CourseOfMode({replay::ModeKind::Daily, 20280229})}),
    [](const auto& info) { return std::string(info.param.name); });

// Watched over the player's own save, where another level has been chosen since: still the
// course the game was played on.
TEST(ReplayOverASave, AnotherLevelChosenSinceChangesNothing) {
    testing_support::TempDir dir;
    const std::string file = dir.File("game.fairway");
    SaveWithLevelChosen(dir, dir.File("recorded"), 3);
    ASSERT_EQ(RunGame(dir, "--autoplay --seed 1 --holes 20 --data-dir " + dir.File("recorded") + " --record " + file).status, 0);
    SaveWithLevelChosen(dir, dir.File("player"), 0);
    GameRun replayed = RunGame(dir, "--replay " + file + " --data-dir " + dir.File("player"));
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("result same"), std::string::npos) << replayed.out;
}

// A file written before the course was kept (format version 1): a game of a fresh save, on the
// course its mode had, still plays back the same.
TEST(ReplayOfVersionOne, PlaysOnTheCourseOfItsMode) {
    for (const char* args : {"--seed 7 --holes 4", "--seed 2 --level 1", "--daily 2027-01-05"}) {
        SCOPED_TRACE(args);
        testing_support::TempDir dir;
        const std::string file = dir.File("game.fairway");
        ASSERT_EQ(RunGame(dir, "--autoplay " + std::string(args) + " --data-dir " + dir.File("save") + " --record " + file).status, 0);
        std::string bytes = testing_support::ReadBytes(file);
        // Version 1 has no course: the two bytes after the seed go, and the version says 1.
        const std::size_t seedEnd = 8 + 2 + 1 + static_cast<std::uint8_t>(bytes[10]) + 1 + 4 + 8;
        ASSERT_GT(bytes.size(), seedEnd + 2);
        bytes.erase(seedEnd, 2);
        bytes[8] = 1;
        testing_support::WriteBytes(file, bytes);
        GameRun replayed = RunGame(dir, "--replay " + file);
        EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
        EXPECT_NE(replayed.out.find("result same"), std::string::npos) << replayed.out;
    }
}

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
        const char bytes[] = {'F', 'W', 'R', 'E', 'P', 'L', 'A', 'Y', 3, 0};  // format version 3
        std::fwrite(bytes, 1, sizeof bytes, f);
        std::fclose(f);
    }
    GameRun r = RunGame(dir, "--replay " + dir.File("junk.fairway"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("format version 3"), std::string::npos) << r.err;
}

}  // namespace
