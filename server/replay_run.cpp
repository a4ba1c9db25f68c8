/*
 * Plays submitted replays with the game's own engine, without window or sound, and reports each
 * result as a line of text. RunVerifierHost loops over requests on stdin and hands each to
 * PlayInFork, where a child process does the decoding and playing, so a crash or a hang costs that
 * one replay and not the host. RunVerifyChild plays a single replay in its own process. Both call
 * QuietDrivers first and share PlayReplayHeadless and ResultLine.
 */
#include "replay_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <vector>

#include "daily/daily_course.h"
#include "engine/math/random.h"
#include "engine/platform/platform.h"
#include "replay/replay_pilot.h"
#include "scenes/main_scene.h"
#include "services/advertisement.h"

namespace server {

// Changes process-wide state (the chosen course, the random seed, the advertisement mode) and does
// not restore it, so each replay gets a process of its own.
PlayedReplay PlayReplayHeadless(const replay::Replay& played) {
    if (played.mode.kind == replay::ModeKind::Daily)
        if (std::optional<daily::Date> day = daily::DateOfNumber(played.mode.number)) daily::ChosenCourse() = daily::CourseFor(*day);
    engine::Random::Seed(played.seed);
    replay::PrepareToPlay(played);
    services::Advertisement::SetMode(static_cast<services::AdsMode>(played.videoAnswer));

    engine::Platform platform;
    engine::Platform::Config config;
    config.headless = true;
    config.renderHeadless = false;
    config.steadyClock = true;  // dataDir left empty: a save in memory
    std::string error;
    if (!platform.Init(config, error)) {
        std::fprintf(stderr, "fairway-server: %s\n", error.c_str());
        // In a fork this leaves the pipe empty, which PlayInFork reports as a replay that could
        // not be played.
        std::exit(1);
    }
    scenes::RegisterScenes();
    platform.GetEngine().LoadScene("Main");
    replay::ReplayPilot pilot(played);
    // The pilot is asked whether it has finished before each frame, so no further frame is run, or
    // counted, after that.
    platform.Run([&] {
        pilot.BeforeFrame(platform.GetEngine(), platform.FramesRun());
        if (pilot.Finished()) return false;
        return platform.RunFrame();
    });
    return {pilot.Outcome(platform.FramesRun()), pilot.Overran()};
}

namespace {

// No window and no sound: the game's drivers that draw and play nothing.
void QuietDrivers() {
    // The final 1 overrides a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::string ResultLine(const PlayedReplay& played) {
    char line[128];
    // Two 32-bit and two 64-bit numbers, a flag and the spaces take at most 65 characters, so the
    // line is not cut.
    std::snprintf(line, sizeof line, "%u %u %llu %llu %d", played.result.holes, played.result.strokes,
                  static_cast<unsigned long long>(played.result.frames),
                  static_cast<unsigned long long>(played.result.fingerprint), played.overran ? 1 : 0);
    return line;
}

// A pipe may deliver fewer bytes than asked for, hence the loop; false means the input ended or
// failed first.
bool ReadAll(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0) return false;
        p += n, size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One replay in a fork: its answer line, or why there is none.
std::string PlayInFork(const std::vector<std::uint8_t>& bytes, unsigned timeoutSeconds) {
    int out[2];
    if (::pipe(out) != 0) return "error no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "error no fork";
    if (child == 0) {
        ::close(out[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);  // the game's own output never mixes with the answers
        if (quiet >= 0) ::dup2(quiet, 1);
        ::alarm(timeoutSeconds);  // a replay that runs too long is ended by SIGALRM
        // Decoded in the child too, so that a file which crashes the decoder does not take the
        // host down.
        replay::DecodeResult decoded = replay::Decode(bytes);
        const std::string line = decoded.replay ? "ok " + ResultLine(PlayReplayHeadless(*decoded.replay)) + "\n"
                                                : "error the replay could not be read\n";
        (void)!::write(out[1], line.data(), line.size());
        ::_exit(0);  // the game's single instances are not torn down: the process ends here
    }
    ::close(out[1]);
    std::string line;
    char buffer[256];
    // The parent's copy of the write end is closed above; otherwise read would never return 0
    // after the child's end.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A signal outweighs whatever the child wrote before it.
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "error the replay took longer than its frames allow"
                                           : "error the replay could not be played (signal " + std::to_string(WTERMSIG(status)) + ")";
    // A missing newline means the child ended before its whole answer was written.
    if (line.empty() || line.back() != '\n') return "error the replay could not be played";
    line.pop_back();
    return line;
}

}  // namespace

int RunVerifierHost() {
    QuietDrivers();
    for (;;) {
        std::uint8_t header[8];
        // The end of stdin is how the host is told to finish.
        if (!ReadAll(0, header, sizeof header)) return 0;
        // Little-endian: 10 27 00 00 in hex is 10000. The top byte is cast first, as shifting it
        // as an int could reach the sign bit.
        const std::uint32_t length = header[0] | header[1] << 8 | header[2] << 16 | static_cast<std::uint32_t>(header[3]) << 24;
        const std::uint32_t seconds = header[4] | header[5] << 8 | header[6] << 16 | static_cast<std::uint32_t>(header[7]) << 24;
        // Tested before the memory is taken. The unread body would be mistaken for the next
        // header, so the host ends instead of answering.
        if (length > replay::kMaxFileBytes) return 2;
        std::vector<std::uint8_t> bytes(length);
        if (!ReadAll(0, bytes.data(), bytes.size())) return 0;
        // alarm(0) would set no limit at all, hence at least one second.
        const std::string line = PlayInFork(bytes, std::max(1u, seconds)) + "\n";
        if (::write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}

// No alarm is set here, so a time limit has to come from whoever starts the process. The exit code
// tells the outcome: 0 with a result line, 2 for an unreadable replay, 1 when the engine cannot
// start.
int RunVerifyChild() {
    QuietDrivers();
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    replay::DecodeResult decoded = replay::Decode(bytes);
    if (!decoded.replay) {
        std::fprintf(stderr, "fairway-server: %s\n", decoded.error.c_str());
        return 2;
    }
    std::printf("%s\n", ResultLine(PlayReplayHeadless(*decoded.replay)).c_str());
    return 0;
}

}  // namespace server
