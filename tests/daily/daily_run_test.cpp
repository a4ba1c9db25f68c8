// The day's course played headless by the built-in player: nine holes from the date alone, the
// same on every run; random shots still finish all nine, for a hole is picked up after ten
// strokes; and the day's holes do not count for the endless game's best score.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace {

// Runs the game through the shell and returns what it printed to standard output; its error output
// is thrown away. `status` becomes the exit code, or -1 if a signal ended the run, and is left as
// it was if the command could not be started.
std::string RunAutoplay(const std::string& args, int& status) {
    std::string out;
    const std::string cmd = std::string(FAIRWAY_BINARY) + " --headless --autoplay " + args + " 2>/dev/null";
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
        const int st = ::pclose(p);
        status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    return out;
}

// Reads the number after the first " name " in the output, or -1 when there is none. In " holes 9"
// the match starts at the first space, and stepping over the five letters and both spaces lands on
// the 9.
int Field(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + " ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + name.size() + 2));
}

// The best score left in a run's preferences, read straight from the database. "none" stays when
// the file cannot be opened or holds no such row.
std::string StoredBest(const std::string& dataDir) {
    sqlite3* db = nullptr;
    std::string best = "none";
    if (sqlite3_open_v2((dataDir + "/preferences.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "SELECT value FROM prefs WHERE key = 'HIGHSCORE'",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &best, nullptr);
    // SQLite hands back a handle even when opening fails, so it is closed on either path; closing
    // null does nothing.
    sqlite3_close(db);
    return best;
}

TEST(DailyRun, NineHolesFromTheDateAloneAndNoneLeftUnfinished) {
    testing_support::TempDir dir;
    int status = -1;
    // Each run gets a data directory of its own, so nothing stored by one can change the next.
    const std::string first = RunAutoplay("--daily 2028-02-29 --skill 0 --data-dir " + dir.File("a"), status);
    ASSERT_EQ(status, 0) << first;
    EXPECT_EQ(Field(first, "holes"), 9) << first;
    const int strokes = Field(first, "strokes");
    EXPECT_GT(strokes, 9) << "random shots do not sink every hole at once";
    EXPECT_LE(strokes, 90) << "no hole takes more than ten";
    EXPECT_NE(first.find("end holes"), std::string::npos) << first;
    EXPECT_EQ(StoredBest(dir.File("a")), "none") << "the day's holes are not the endless game's best";

    const std::string again = RunAutoplay("--daily 2028-02-29 --skill 0 --data-dir " + dir.File("b"), status);
    EXPECT_EQ(Field(again, "strokes"), strokes);
    EXPECT_EQ(Field(again, "frames"), Field(first, "frames"));
    const std::string otherDay = RunAutoplay("--daily 2027-01-05 --skill 0 --data-dir " + dir.File("c"), status);
    EXPECT_NE(Field(otherDay, "frames"), Field(first, "frames")) << "another day, another course";
}

}  // namespace
