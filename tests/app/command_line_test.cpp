// The game binary itself: a bad option ends it with status 2 and one line on stderr, and a
// headless autoplay prints exactly one summary line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct GameRun {
    int status = -1;
    std::string out, err;
};

GameRun RunGame(const std::string& args, const std::string& environment = "") {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("fairway-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string errFile = (dir / "stderr").string();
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
    fs::remove_all(dir, ec);
    return r;
}

TEST(CommandLine, ABadAutoplayValueEndsWithStatusTwo) {
    for (const char* args : {"--autoplay --skill 2", "--autoplay --holes x", "--ads sometimes", "--holes 3"}) {
        SCOPED_TRACE(args);
        GameRun r = RunGame(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
    }
}

TEST(CommandLine, AHeadlessAutoplayPrintsOneSummaryLine) {
    GameRun r = RunGame("--headless --autoplay --holes 1 --seed 1");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    EXPECT_EQ(r.out.rfind("autoplay: holes 1 strokes ", 0), 0u) << r.out;
    for (const char* field : {" frames ", " game_seconds ", " wall_seconds ", " frames_per_second ", " end holes"})
        EXPECT_NE(r.out.find(field), std::string::npos) << field;
}

TEST(CommandLine, WithoutADisplayItSaysHowToRunHeadless) {
    GameRun r = RunGame("--frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
