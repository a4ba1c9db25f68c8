// The game's entry point: reads the command line, opens the window (or the offscreen
// surface), loads the Main scene and hands frames to the platform until the game closes.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/output_file.h"
#include "daily/daily_course.h"
#include "autoplay/autopilot.h"
#include "engine/platform/platform.h"
#include "engine/platform/system_languages.h"
#include "engine/math/random.h"
#include "engine/text/catalogue.h"
#include "engine/time/time.h"
#include "scenes/app_icon.h"
#include "replay/recorder.h"
#include "replay/replay_pilot.h"
#include "scenes/main_scene.h"
#include "services/advertisement.h"
#include "services/board_read.h"
#include "services/http_call.h"
#include "services/score_outbox.h"
#include "services/user_folders.h"
#include "sharing/screenshot_sharer.h"
#include "sharing/share_files.h"
#include "ui/language_choice.h"

namespace {

autoplay::AutopilotConfig AutopilotConfigFor(const app::Options& options, uint64_t seed) {
    autoplay::AutopilotConfig c;
    c.seed = seed;
    c.skill = options.skill;
    c.holes = options.holes;
    // The day's course is nine holes: the built-in player stops after them.
    if (options.daily && c.holes == 0) c.holes = daily::DailyCourse::kHoles;
    c.stopAtGameOver = c.holes > 0;
    c.tapContinue = options.takeContinue;
    c.level = options.level;
    return c;
}

const char* EndName(autoplay::AutopilotStats::End end) {
    using End = autoplay::AutopilotStats::End;
    switch (end) {
        case End::Holes: return "holes";
        case End::GameOver: return "game-over";
        case End::Stalled: return "stalled";
        case End::Goal: return "goal";
        case End::Locked: return "locked";
        // Still running means that the loop ended before the pilot did. With no default label, a
        // compiler can warn when a new ending is missing here.
        case End::Running: break;
    }
    return "stopped";  // by --frames or by closing the window
}

void PrintSummary(const autoplay::AutopilotStats& stats, uint64_t frames, double wallSeconds) {
    const char* end = EndName(stats.end);
    // Guards the division: 600 frames in 2 seconds print as 300, and a run with no measured time
    // prints 0.
    double fps = wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0;
    // The cast gives %llu the exact type it expects, since uint64_t is a different type on some
    // platforms.
    std::printf("autoplay: holes %d strokes %d frames %llu game_seconds %.1f wall_seconds %.2f frames_per_second %.0f end %s\n",
                stats.holesSunk, stats.strokes, static_cast<unsigned long long>(frames), engine::Time::time, wallSeconds,
                fps, end);
}

// A headless run with --share-dir: the game's picture and clip as the share screen saves them.
// false when either could not be saved (said on stderr).
bool ExportShared() {
    auto* sharer = sharing::ScreenshotSharer::Instance();
    if (!sharer) return false;
    // Must come before the picture and clip are read below.
    sharer->CaptureNow();  // a run stopped in the middle of a game shares what it had
    std::string folder = sharer->ShareFolder(), stem = sharing::FileStem();
    bool ok = true;
    // Both saves run while this list is built, before either result is reported, so a failed
    // picture doesn't keep the clip from being saved.
    for (const sharing::SaveResult& r : {sharing::SavePicture(sharer->CapturedScreenshot(), folder, stem),
                                         sharing::SaveClip(sharer->RecordedClip(), folder, stem)}) {
        if (r.saved) std::printf("shared: %s\n", r.path.c_str());
        else std::fprintf(stderr, "fairway: %s (%s)\n", r.message.c_str(), folder.c_str());
        ok = ok && r.saved;
    }
    return ok;
}

replay::EndKind RecordedEnd(const std::optional<autoplay::Autopilot>& pilot) {
    using End = autoplay::AutopilotStats::End;
    if (!pilot) return replay::EndKind::Stopped;
    switch (pilot->Stats().end) {
        case End::Holes: return replay::EndKind::Holes;
        case End::Goal: return replay::EndKind::Goal;
        case End::GameOver: return replay::EndKind::GameOver;
        default: return replay::EndKind::Stopped;
    }
}

void PrintReplaySummary(const replay::Replay& recorded, const replay::Result& played, bool same, double wallSeconds) {
    double fps = wallSeconds > 0 ? static_cast<double>(played.frames) / wallSeconds : 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "replay: holes %u strokes %u frames %llu wall_seconds %.2f frames_per_second %.0f result %s "
                  "(recorded holes %u strokes %u frames %llu)",
                  played.holes, played.strokes, static_cast<unsigned long long>(played.frames), wallSeconds, fps,
                  same ? "same" : "different", recorded.result.holes, recorded.result.strokes,
                  static_cast<unsigned long long>(recorded.result.frames));
    std::puts(line);
    replay::PlayedBackSummary() = line;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fairway: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Endless Fairway %s\n", FAIRWAY_VERSION);
        return 0;
    }

    std::string error;
    if (!options.screenshot.empty() && !app::CanWriteFileAt(options.screenshot, error)) {
        std::fprintf(stderr, "fairway: cannot write the screenshot: %s\n", error.c_str());
        return 2;
    }

    if (!options.shareDir.empty() && !app::CanWriteFileAt(options.shareDir + "/picture.png", error)) {
        std::fprintf(stderr, "fairway: cannot save shared files: %s\n", error.c_str());
        return 2;
    }
    const bool exportShared = options.headless && !options.shareDir.empty();

    if (!options.record.empty() && !app::CanWriteFileAt(options.record, error)) {
        std::fprintf(stderr, "fairway: cannot write the replay: %s\n", error.c_str());
        return 2;
    }
    std::optional<replay::Replay> played;
    if (!options.replay.empty()) {
        replay::DecodeResult read = replay::ReadReplayFile(options.replay);
        if (!read.replay) {
            std::fprintf(stderr, "fairway: cannot play %s: %s\n", options.replay.c_str(), read.error.c_str());
            return 2;
        }
        played = std::move(read.replay);
        if (played->gameVersion != FAIRWAY_VERSION)
            std::fprintf(stderr, "fairway: the replay was recorded by version %s of the game; this is %s\n",
                         played->gameVersion.c_str(), FAIRWAY_VERSION);
    }

    std::optional<replay::Mode> mode;  // the day's course or a level: kept in a replay
    if (options.daily || (played && played->mode.kind == replay::ModeKind::Daily)) {
        std::optional<daily::Date> day =
            played ? daily::DateOfNumber(played->mode.number)
            : options.dailyDate.empty()
                ? daily::DateOfUnixTime(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count())
                : daily::ParseDate(options.dailyDate);
        if (!day) {
            std::fprintf(stderr, "fairway: cannot play %s: its day is not a day of the calendar\n", options.replay.c_str());
            return 2;
        }
        daily::ChosenCourse() = daily::CourseFor(*day);
        mode = replay::Mode{replay::ModeKind::Daily, day->Number()};
    } else if (options.level > 0) {
        mode = replay::Mode{replay::ModeKind::Level, static_cast<uint32_t>(options.level)};
    }
    uint64_t seed = played ? played->seed
                   : daily::ChosenCourse() ? daily::ChosenCourse()->seed
                   : options.seed ? *options.seed
                                  : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);
    if (played) replay::PrepareToPlay(*played);
    services::Advertisement::SetMode(played ? static_cast<services::AdsMode>(played->videoAnswer) : options.ads);

    engine::Platform platform;
    engine::Platform::Config config;
    config.headless = options.headless;
    // Headless autoplay draws nothing unless a picture is asked for: it runs far faster so.
    if ((options.autoplay || played) && options.screenshot.empty() && !exportShared) config.renderHeadless = false;
    config.dataDir = options.dataDir.empty() ? services::DataFolder() : options.dataDir;
    config.fullscreen = options.fullscreen;
    if (!options.headless) {
        config.iconSize = 64;
        config.icon = scenes::DrawAppIcon(config.iconSize);
    }
    // A replay is played over a save of its own in memory unless one is named: the player's
    // own save would not change it, nor it the save.
    if (played && options.dataDir.empty()) config.dataDir.clear();
    // The world leaderboard's server: --server, or in a browser the page's own origin.
    const std::string server = !options.server.empty() ? options.server : services::PageOrigin();
    services::LeaderboardServer() = server;
    // Recorded and played back a frame at a time, in a window too.
    config.steadyClock = played || !options.record.empty() || !options.server.empty();
    if (!platform.Init(config, error)) {
        std::fprintf(stderr, "fairway: %s\n", error.c_str());
        return 1;
    }

    // The language: the one chosen in the settings, else --language, else the system's.
    ui::LanguageChoice::fromCommandLine = options.language;
    ui::LanguageChoice::fromSystem = engine::Catalogue::Match(engine::SystemLanguages());
    scenes::RegisterScenes();
    platform.GetEngine().LoadScene("Main");
    if (auto* sharer = sharing::ScreenshotSharer::Instance()) sharer->saveFolder = options.shareDir;
    std::optional<autoplay::Autopilot> pilot;
    if (options.autoplay) pilot.emplace(AutopilotConfigFor(options, seed));
    std::optional<replay::ReplayPilot> replayer;
    if (played) replayer.emplace(*played);
    // The world leaderboard: the run's first game, played with ONLINE on, waits in the save's
    // outbox until the server has it; sent beside the frames, never holding one up.
    std::optional<services::ScoreOutbox> outbox;
    if (!server.empty() && !played) {
        services::EnsureOnlinePlayer(platform.GetEngine().Preferences(), options.playerName);
        outbox.emplace(platform.GetEngine().Preferences(), server);
    }
    // The page's own origin records the run for the board only while ONLINE is on: the steady
    // clock a recording needs would otherwise run a player's game at their screen's rate.
    const bool recordForBoard = outbox && (!options.server.empty() || services::OnlineOn(platform.GetEngine().Preferences()));
    if (recordForBoard) platform.UseSteadyClock();
    bool queuedForBoard = false;
    std::optional<replay::Recorder> recorder;
    if (!options.record.empty() || recordForBoard) {
        replay::RecordSettings settings;
        if (mode) settings.mode = *mode;
        settings.seed = seed;
        settings.videoAnswer = static_cast<uint8_t>(options.ads);
        settings.headless = true;  // the steady clock: the frames are the game's own in a window too
        settings.tapsContinue = options.autoplay && options.takeContinue;
        recorder.emplace(settings);
    }
    // A run the built-in player ended after its holes is a finished game too; one stopped in the
    // middle is not.
    auto queueEndedRun = [&] {
        const replay::EndKind end = RecordedEnd(pilot);
        if (!outbox || !recorder || queuedForBoard || end == replay::EndKind::Stopped ||
            !services::OnlineOn(platform.GetEngine().Preferences()))
            return;
        outbox->Enqueue(replay::Encode(recorder->Finish(end, static_cast<uint32_t>(pilot ? pilot->Config().holes : 0), platform.FramesRun())));
        queuedForBoard = true;
    };
    auto wallStart = std::chrono::steady_clock::now();
    auto reportReplay = [&] {
        std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        const replay::Result result = replayer->Outcome(platform.FramesRun());
        const bool same = !replayer->Overran() && replay::SameResult(*played, result);
        PrintReplaySummary(*played, result, same, wall.count());
        return same;
    };
    platform.Run([&] {
        if (pilot) {
            pilot->BeforeFrame(platform.GetEngine());
#ifdef __EMSCRIPTEN__
            // The page never comes back from Run: the game is sent as the run ends.
            if (pilot->Finished() && outbox) {
                queueEndedRun();
                outbox->Pump();
            }
#endif
            if (pilot->Finished()) return false;
        }
        if (replayer) {
            replayer->BeforeFrame(platform.GetEngine(), platform.FramesRun());
#ifdef __EMSCRIPTEN__
            // The page never comes back from Run: the summary is given as the replay ends.
            if (replayer->Finished()) reportReplay();
#endif
            if (replayer->Finished()) return false;
        }
        if (!platform.RunFrame()) return false;
        if (recorder) recorder->AfterFrame(platform.FramesRun());
        if (outbox) {
            // Only while ONLINE is on: a player who turned it off (or never chose a name) sends nothing.
            if (recorder && recorder->GameEnded() && !queuedForBoard &&
                services::OnlineOn(platform.GetEngine().Preferences())) {
                outbox->Enqueue(replay::Encode(recorder->Finish(replay::EndKind::GameOver, 0, platform.FramesRun())));
                queuedForBoard = true;
            }
            outbox->Pump();
        }
        return !(options.frames > 0 && platform.FramesRun() >= static_cast<uint64_t>(options.frames));
    });

    if (outbox) {
        queueEndedRun();
        outbox.reset();  // a send under way finishes; what is not sent stays in the save
    }
    if (recorder && !options.record.empty()) {
        const replay::Replay made = recorder->Finish(RecordedEnd(pilot), static_cast<uint32_t>(pilot ? pilot->Config().holes : 0), platform.FramesRun());
        if (!replay::WriteReplayFile(options.record, made, error)) {
            std::fprintf(stderr, "fairway: the replay was not saved: %s\n", error.c_str());
            return 1;
        }
    }
    bool replayDiffers = false;
    if (replayer) replayDiffers = !reportReplay() && options.headless;

    if (pilot) {
        std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        PrintSummary(pilot->Stats(), platform.FramesRun(), wall.count());
        if (pilot->Stats().end == autoplay::AutopilotStats::End::Stalled)
            std::fprintf(stderr, "fairway: autoplay stopped: the game made no progress for two minutes of game time\n");
    }
    if (!options.screenshot.empty() && !platform.SaveScreenshot(options.screenshot, error)) {
        std::fprintf(stderr, "fairway: the screenshot was not saved: %s\n", error.c_str());
        return 1;
    }
    if (exportShared && !platform.StopSignal() && !ExportShared()) return 1;
    // Stopped by a signal: the save is closed by now; the exit code says which signal it was.
    if (int signal = platform.StopSignal()) return 128 + signal;
    if (pilot && pilot->Stats().end == autoplay::AutopilotStats::End::Locked)
        std::fprintf(stderr, "fairway: level %d is locked; sink a hole in the level before it first\n", options.level);
    const bool failed = pilot && (pilot->Stats().end == autoplay::AutopilotStats::End::Stalled ||
                                  pilot->Stats().end == autoplay::AutopilotStats::End::Locked);
    if (failed) return 1;
    return replayDiffers ? 3 : 0;
}
