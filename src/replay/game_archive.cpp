/*
 * Turns each game that reaches its game over into a replay, keeps it as the last game, and stores
 * it as text when it beats the best of its mode. The state event drives this: a continue is noted
 * on the way, and GameEnded then gathers the round, the mode and the course from the live scene. A
 * finished daily round also goes into the daily record.
 */
#include "replay/game_archive.h"

#include "daily/daily_course.h"
#include "daily/daily_record.h"
#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "game/round.h"
#include "progression/my_level_manager.h"
#include "replay/replay_text.h"
#include "services/advertisement.h"

namespace replay {

using game::GameState;

namespace {

engine::PreferenceStore& Prefs() { return engine::Engine::Get().Preferences(); }

bool FinishedRound(const Result& r) { return r.holes >= static_cast<std::uint32_t>(daily::DailyCourse::kHoles); }

}  // namespace

std::string GameArchive::BestKey(const Mode& mode) {
    // Each level and each day has a key of its own, such as BEST_REPLAY_LEVEL_3; endless games
    // share the bare one.
    switch (mode.kind) {
        case ModeKind::Level: return "BEST_REPLAY_LEVEL_" + std::to_string(mode.number);
        case ModeKind::Daily: return "BEST_REPLAY_DAILY_" + std::to_string(mode.number);
        case ModeKind::Endless: break;
    }
    return "BEST_REPLAY";
}

std::optional<Replay>& GameArchive::LastGame() {
    // Static, so the last game outlives a scene reload; empty until a first game has ended.
    static std::optional<Replay> last;
    return last;
}

std::optional<Replay> GameArchive::Best(const Mode& mode) {
    std::optional<Replay> best = FromText(Prefs().GetString(BestKey(mode)));
    // A replay kept under another mode's name is none of this one's.
    if (best && (best->mode.kind != mode.kind || best->mode.number != mode.number)) return std::nullopt;
    return best;
}

bool GameArchive::Better(const Mode& mode, const Result& a, const Result& b) {
    // A day's round counts only when finished, and then by strokes alone. Elsewhere holes come
    // first: 5 holes in 20 strokes beat 4 in 9, and 5 in 19 beat both. An equal result is not
    // better, so the earlier replay stays.
    if (mode.kind == ModeKind::Daily) return FinishedRound(a) && (!FinishedRound(b) || a.strokes < b.strokes);
    return a.holes > b.holes || (a.holes == b.holes && a.strokes < b.strokes);
}

Mode GameArchive::CurrentMode() {
    // The day's course goes first, so a level chosen in the scene cannot claim its games.
    if (const std::optional<daily::DailyCourse>& day = daily::ChosenCourse()) return {ModeKind::Daily, day->date.Number()};
    // Choice() is this scene's own choice, not the stored level: with none made here the game
    // counts as endless. IsLevel() keeps the number within 1 to 10, so the cast cannot wrap.
    if (auto* levels = engine::Engine::Get().FindObjectOfType<progression::MyLevelManager>())
        if (const progression::LevelChoice choice = levels->Choice(); choice.IsLevel())
            return {ModeKind::Level, static_cast<std::uint32_t>(choice.level)};
    return {};
}

progression::CourseShape GameArchive::CurrentCourse() {
    // Read from what the scene really uses rather than from the level table, because a course
    // handed over for a replay or the day's course may differ from it. Whatever cannot be found
    // keeps the endless game's default.
    progression::CourseShape course;
    if (const game::GameManager* gm = game::GameManager::Instance()) course.ruggedness = gm->course.levelComplicated;
    if (auto* levels = engine::Engine::Get().FindObjectOfType<progression::MyLevelManager>())
        if (std::optional<progression::Theme> look = levels->AppliedLook()) course.look = *look;
    return course;
}

void GameArchive::OnEnable() {
    game::GameManager::GameStateChanged.Subscribe(this, [this](GameState now, GameState old) {
        // Play resumed from PreGameOver is a continue, and the replay has to say so.
        if (old == GameState::PreGameOver && now == GameState::Playing) continueTaken_ = true;
        if (now == GameState::GameOver && old != GameState::GameOver) GameEnded();
    });
}

void GameArchive::OnDisable() { game::GameManager::GameStateChanged.Unsubscribe(this); }

void GameArchive::Update() { ++frames_; }

void GameArchive::GameEnded() {
    const game::Round* round = game::Round::Current();
    // A watched game is left out, or it would replace the last game and be recorded as a new one.
    if (!round || game::Round::watching) return;
    Replay r;
    r.gameVersion = FAIRWAY_VERSION;
    r.mode = CurrentMode();
    r.seed = round->Seed();
    r.course = CurrentCourse();
    r.end = EndKind::GameOver;
    r.continueTaken = continueTaken_;
    r.videoAnswer = static_cast<std::uint8_t>(services::Advertisement::Mode());
    r.framesComparable = false;  // the frames of a game in a window follow the wall clock
    r.shots = round->Shots();
    r.result.holes = static_cast<std::uint32_t>(round->Score());
    r.result.strokes = static_cast<std::uint32_t>(round->Shots().size());
    r.result.frames = frames_;
    r.result.fingerprint = print_.Value(r.shots);
    // Set before the comparison, so a game too poor to be kept as best is still there as the last
    // one.
    LastGame() = r;
    // Against no game at all: an endless game or a level that sank no hole, or a day's round
    // left part-way, is not kept.
    const std::optional<Replay> best = Best(r.mode);
    if (Better(r.mode, r.result, best ? best->result : Result{})) Prefs().SetString(BestKey(r.mode), ToText(r));
    // Apart from the best replay: a finished round is recorded even when it did not beat the
    // stored one.
    if (r.mode.kind == ModeKind::Daily && FinishedRound(r.result))
        if (const std::optional<daily::Date> day = daily::DateOfNumber(r.mode.number))
            daily::DailyRecord(Prefs()).RoundFinished(*day, static_cast<int>(r.result.strokes), daily::Today());
}

}  // namespace replay
