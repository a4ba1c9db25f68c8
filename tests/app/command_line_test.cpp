// The game binary itself: a bad option ends it with status 2 and one line on stderr, and a
// headless autoplay prints exactly one summary line.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

// The status stays -1 when the command could not be started or did not exit normally.
struct GameRun {
    int status = -1;
    std::string out, err;
};

// Runs the game through a shell and collects its output. `environment` is put directly before the
// binary, so it can be a wrapping command and must end with a space. `args` is split by the shell,
// so a path with spaces would fall apart.
GameRun RunGame(const std::string& args, const std::string& environment = "") {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side apart. Calls within one process
    // reuse the name, which works because each call removes the folder at its end.
    fs::path dir = fs::temp_directory_path() / ("fairway-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string errFile = (dir / "stderr").string();
    // The save lies inside that folder, so every run starts without one. Stderr goes to a file
    // because popen only reads stdout.
    std::string cmd = environment + std::string(FAIRWAY_BINARY) + " --data-dir " + (dir / "data").string() + " " + args + " 2>" + errFile;
    GameRun r;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
        int st = ::pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    if (FILE* f = std::fopen(errFile.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (std::fgets(buf.data(), buf.size(), f)) r.err += buf.data();
        std::fclose(f);
    }
    std::error_code ec;
    // The error_code form does not throw on a failed removal, so clean-up cannot hide the run's
    // result.
    fs::remove_all(dir, ec);
    return r;
}

TEST(CommandLine, ABadAutoplayValueEndsWithStatusTwo) {
    // The last case has a readable number but lacks the --autoplay that goes with --holes in the
    // runs below.
    for (const char* args : {"--autoplay --skill 2", "--autoplay --holes x", "--ads sometimes", "--holes 3"}) {
        SCOPED_TRACE(args);
        GameRun r = RunGame(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        // The first newline must be the last character: for "bad\n" both sides are 3. Text with no
        // newline or with two lines fails.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
    }
}

TEST(CommandLine, AHeadlessAutoplayPrintsOneSummaryLine) {
    GameRun r = RunGame("--headless --autoplay --holes 1 --seed 1");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    // rfind from position 0 can only match at the very start, so this is a "begins with" test.
    EXPECT_EQ(r.out.rfind("autoplay: holes 1 strokes ", 0), 0u) << r.out;
    for (const char* field : {" frames ", " game_seconds ", " wall_seconds ", " frames_per_second ", " end holes"})
        EXPECT_NE(r.out.find(field), std::string::npos) << field;
}

// The first output line of a shell command.
std::string FirstLineOf(const std::string& command) {
    std::string line;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        std::array<char, 512> buf{};
        // Only one read of at most 511 characters is made; a longer line is cut, and no output
        // gives an empty string. The command's exit status is not looked at.
        if (std::fgets(buf.data(), buf.size(), p)) line = buf.data();
        ::pclose(p);
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

// Level 1 chosen in the worlds panel and played to its goal; the save says level 2 is open, as
// SQLite's own command-line client reads it.
TEST(CommandLine, AutoplayOfLevelOneReachesItsGoalAndOpensLevelTwo) {
    testing_support::TempDir data;
    // RunGame would delete the data folder at its end, and here the save must still be there for
    // the query.
    const std::string run = std::string(FAIRWAY_BINARY) + " --headless --autoplay --level 1 --seed 1 --data-dir " +
                            data.Path() + " 2>/dev/null";
    const std::string summary = FirstLineOf(run);
    EXPECT_EQ(summary.rfind("autoplay: holes 1 ", 0), 0u) << summary;
    EXPECT_NE(summary.find(" end goal"), std::string::npos) << summary;
    // Errors are joined to the output, so a missing client or table shows up in the failed
    // comparison.
    const std::string query = "sqlite3 " + data.File("preferences.db") +
                              " \"SELECT value FROM prefs WHERE key = 'UnlockedLevel'\" 2>&1";
    EXPECT_EQ(FirstLineOf(query), "1");
}

TEST(CommandLine, WithoutADisplayItSaysHowToRunHeadless) {
    // `env -u` takes the variables away from the game alone and leaves the test's own environment
    // as it is.
    GameRun r = RunGame("--frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(CommandLine, AScreenshotTargetThatCannotBeWrittenIsRefusedBeforeTheRun) {
    testing_support::TempDir dir;
    // Two kinds of bad target: a file in a folder that does not exist, and a path that is itself a
    // folder.
    for (const std::string& target : {std::string("/no/such/folder/shot.png"), dir.Path()}) {
        SCOPED_TRACE(target);
        auto start = std::chrono::steady_clock::now();
        GameRun r = RunGame("--headless --frames 100000 --screenshot " + target);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "refused before the run";
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("screenshot"), std::string::npos) << r.err;
    }
}

// A disk that fills up while the picture is written, as a file size limit makes it.
TEST(CommandLine, AScreenshotThatCannotBeWrittenEndsWithAnErrorAndNoHalfFile) {
    testing_support::TempDir dir;
    std::string shot = dir.Path() + "/shot.png";
    // The size limit makes larger writes fail. Ignoring XFSZ, which the game inherits through
    // exec, turns the limit into a write error instead of a fatal signal. The binary arrives in
    // the script as $0 and its options as $@.
    GameRun r = RunGame("--headless --frames 2 --screenshot " + shot, "sh -c 'trap \"\" XFSZ; ulimit -f 4; exec \"$0\" \"$@\"' ");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("screenshot was not saved"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_FALSE(std::filesystem::exists(shot + ".part"));
}

// SIGTERM during a headless autoplay: the game ends within a second, says which signal ended
// it in its exit code, and leaves its save intact.
TEST(CommandLine, SigtermEndsAHeadlessRunQuicklyWithTheSaveIntact) {
    testing_support::TempDir data;
    std::string binary = FAIRWAY_BINARY;
    std::string dataDir = data.Path();
    // The pointers refer to `binary` and `dataDir`, which must stay alive until the spawn, and the
    // list must end in a null.
    std::array<const char*, 8> argv{binary.c_str(), "--headless", "--autoplay", "--seed", "1", "--data-dir", dataDir.c_str(), nullptr};
    pid_t pid = 0;
    // Started directly rather than through a shell, so that `pid` is the game itself and the
    // signal reaches it.
    ASSERT_EQ(::posix_spawn(&pid, binary.c_str(), nullptr, nullptr, const_cast<char**>(argv.data()), environ), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // well into play
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    auto sent = std::chrono::steady_clock::now();
    int status = 0;
    pid_t ended = 0;
    // WNOHANG returns 0 while the game still runs, so the loop can give up after five seconds
    // instead of waiting forever.
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() - sent < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A game that ignored the signal is killed and reaped before the test fails, so no process is
    // left behind.
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the game went on playing after SIGTERM";
    }
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
    // 128 plus 15, the number of SIGTERM, as shells report it. The game must return it itself,
    // because WIFEXITED above rules out death by the signal.
    EXPECT_EQ(WEXITSTATUS(status), 143);

    sqlite3* db = nullptr;
    // Opened read-only, so the check neither creates a missing save nor changes the one it
    // examines.
    ASSERT_EQ(sqlite3_open_v2((dataDir + "/preferences.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string verdict;
    // An intact database answers with the single row "ok". If the query fails, the verdict stays
    // empty and the comparison fails as well.
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(verdict, "ok");
}

// Started in a window (SDL's offscreen driver) and stopped by SIGTERM or SIGINT at once: a
// signal while the window, renderer and audio are still being set up ends the game as a signal
// later does, with 128 + the signal, never as a clean exit.
TEST(CommandLine, AStopSignalDuringStartUpIsNeverACleanExit) {
    testing_support::TempDir data;
    std::string binary = FAIRWAY_BINARY;
    std::string dataDir = data.Path();
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        if (!std::string(*e).starts_with("SDL_") && !std::string(*e).starts_with("ASAN_OPTIONS=")) environment.push_back(*e);
    environment.push_back("SDL_VIDEODRIVER=offscreen");
    environment.push_back("SDL_AUDIODRIVER=dummy");
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");  // the graphics drivers' own leaks are no concern here
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (int signal : {SIGTERM, SIGINT}) {
        for (int delayMs = 0; delayMs <= 400; delayMs += 40) {
            SCOPED_TRACE(std::to_string(signal) + " after " + std::to_string(delayMs) + " ms");
            std::array<const char*, 6> argv{binary.c_str(), "--seed", "1", "--data-dir", dataDir.c_str(), nullptr};
            pid_t pid = 0;
            ASSERT_EQ(::posix_spawn(&pid, binary.c_str(), nullptr, nullptr, const_cast<char**>(argv.data()), envp.data()), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            ASSERT_EQ(::kill(pid, signal), 0);
            int status = 0;
            pid_t ended = 0;
            const auto sent = std::chrono::steady_clock::now();
            // Generous: closing waits for the sound being made ahead to be finished (the music, in a
            // build with the sanitizers on two busy cores, can take half a minute).
            while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() - sent < std::chrono::seconds(120))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (ended == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ADD_FAILURE() << "the game went on after the signal";
                continue;
            }
            // Before the game's handler (the program still loading) the signal itself ends it.
            const bool byTheGame = WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal;
            const bool byTheSignal = WIFSIGNALED(status) && WTERMSIG(status) == signal;
            EXPECT_TRUE(byTheGame || byTheSignal) << "status " << status;
        }
    }
}

// With no --data-dir the save goes to the user's data folder: an XDG_DATA_HOME that is empty or
// relative counts as unset, and nothing is ever saved into the folder the game was started in.
TEST(CommandLine, AnEmptyOrRelativeXdgDataHomeMeansTheDefaultFolder) {
    for (const char* dataHome : {"", "relative/data"}) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME='") + dataHome + "'");
        testing_support::TempDir home, here;
        const std::string command = "cd '" + here.Path() + "' && env HOME='" + home.Path() + "' XDG_DATA_HOME='" + dataHome +
                                    "' " + FAIRWAY_BINARY + " --headless --frames 2 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(std::filesystem::is_empty(here.Path())) << "saved into the current folder";
        EXPECT_TRUE(std::filesystem::exists(home.Path() + "/.local/share/EndlessFairway/EndlessFairway/preferences.db"));
    }
}

}  // namespace

namespace {

std::string Head(const std::string& path, size_t n) {
    std::string bytes(n, '\0');
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "";
    // Shrinks to what was really read, so a file shorter than `n` gives a shorter string and a
    // plain mismatch.
    bytes.resize(std::fread(bytes.data(), 1, n, f));
    std::fclose(f);
    return bytes;
}

// The paths on the run's "shared:" lines.
std::vector<std::string> SharedFiles(const std::string& out) {
    std::vector<std::string> files;
    // The mark is 8 characters long. In "shared: /a/b.png\n" it stands at 0 and the newline at 16,
    // so the 8 characters from position 8 are taken.
    for (size_t at = out.find("shared: "); at != std::string::npos; at = out.find("shared: ", at + 1))
        files.push_back(out.substr(at + 8, out.find('\n', at) - at - 8));
    return files;
}

// A headless run with --share-dir leaves the game's picture and clip there; a folder that is
// not there is refused before the run; a disk that fills up is said, and no part of a file stays.
TEST(CommandLine, AHeadlessRunSavesItsPictureAndClipInTheShareFolder) {
    testing_support::TempDir dir;
    GameRun r = RunGame("--headless --autoplay --frames 150 --seed 1 --share-dir " + dir.Path());
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> files = SharedFiles(r.out);
    // Must stop the test on a wrong count, because both entries are indexed below. The picture is
    // expected first and the clip second.
    ASSERT_EQ(files.size(), 2u) << r.out;
    EXPECT_EQ(Head(files[0], 8), "\x89PNG\r\n\x1a\n") << files[0];
    EXPECT_EQ(Head(files[1], 6), "GIF89a") << files[1];
    for (const std::string& f : files) EXPECT_EQ(std::filesystem::path(f).parent_path(), dir.Path());

    // The parent folder exists but "gone" was never made, so the refusal is about the share folder
    // itself.
    GameRun missing = RunGame("--headless --autoplay --frames 100000 --share-dir " + dir.Path() + "/gone");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("shared files"), std::string::npos) << missing.err;

    // A second folder is needed, since the first already holds the good run's files and could not
    // be empty.
    testing_support::TempDir full;
    GameRun limited = RunGame("--headless --autoplay --frames 150 --seed 1 --share-dir " + full.Path(),
                              "sh -c 'trap \"\" XFSZ; ulimit -f 4; exec \"$0\" \"$@\"' ");
    EXPECT_EQ(limited.status, 1) << limited.err;
    EXPECT_NE(limited.err.find("Picture not saved"), std::string::npos) << limited.err;
    // Both messages are required: a picture that fails must not keep the clip from being tried and
    // reported.
    EXPECT_NE(limited.err.find("Clip not saved"), std::string::npos) << limited.err;
    EXPECT_TRUE(std::filesystem::is_empty(full.Path())) << "no part of a file is left";
}

}  // namespace
