#include "rating/rating_requester.h"

#include "engine/store/preferences.h"
#include "engine/store/stored_time.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "game/round.h"
#include "progression/score_manager.h"
#include "services/store_review.h"

namespace rating {

namespace {

using engine::Instant;
using engine::WallClock;

engine::PreferenceStore& Prefs() { return engine::Engine::Get().Preferences(); }

}  // namespace

void RatingRequester::OnEnable() {
    // The copy a reloaded scene brings along is on its way out and listens to nothing.
    if (Instance() != this) return;
    game::Round::PlayBegan.Subscribe(this, [this] { OnPlayBegan(); });
    game::Round::Ended.Subscribe(this, [this](const game::RoundResult& result) { OnRoundEnded(result); });
    // A new scene starts on its start screen, whatever the last one was left in.
    game::GameManager::GameSceneStarted.Subscribe(this, [this](game::GameManager&) { inPlay_ = false; });
}

void RatingRequester::OnDisable() {
    game::Round::PlayBegan.Unsubscribe(this);
    game::Round::Ended.Unsubscribe(this);
    game::GameManager::GameSceneStarted.Unsubscribe(this);
}

void RatingRequester::Start() {
    // The first start of the game is its install time. A stored text that is no time (said in
    // the log) counts as none, so the check is not stuck on it for ever.
    if (engine::GetTime(Prefs(), INSTALL_TIMESTAMP_PPK, engine::kUnixEpoch) == engine::kUnixEpoch)
        engine::StoreTime(Prefs(), INSTALL_TIMESTAMP_PPK, WallClock::Now());
}

void RatingRequester::OnPlayBegan() {
    if (game::Round::watching) return;  // watching a game again is no game played
    inPlay_ = true;
    // Every entry into play counts, the return from a continue included.
    // Added in the store, so a game another copy counts meanwhile is kept (and the count stops at the int range).
    Prefs().AddToInt(GAMES_PLAYED_PPK, 1, 0);
}

void RatingRequester::OnRoundEnded(const game::RoundResult& result) {
    inPlay_ = false;
    // Only a good moment asks: a finished level, or a game that set a new best.
    const auto* best = progression::ScoreManager::Instance();
    const bool good = result.ending == game::RoundResult::Ending::LevelFinished || (best && best->HasNewHighScore());
    if (!good || !CanRequestNow()) return;
    // One request waits at a time: a level finished and then left counts once, from the later.
    StopAllCoroutines();
    StartCoroutine(MakeRatingRequest(kRequestDelay));
}

int RatingRequester::GetGamesPlayed() const { return Prefs().GetInt(GAMES_PLAYED_PPK, 0); }

void RatingRequester::SetGamesPlayed(int games) { Prefs().SetInt(GAMES_PLAYED_PPK, games); }

Instant RatingRequester::GetInstallTime() const {
    return engine::GetTime(Prefs(), INSTALL_TIMESTAMP_PPK, WallClock::Now());
}

long long RatingRequester::WholeLocalDays(Instant from, Instant to) {
    const auto local = [](Instant at) { return at + WallClock::UtcOffsetAt(at); };
    return std::chrono::duration_cast<std::chrono::days>(local(to) - local(from)).count();
}

bool RatingRequester::CanRequestNow() const {
    if (!services::StoreReview::CanRequestRating()) return false;
    const int games = GetGamesPlayed();
    if (games <= kGamesWithoutRequest) return false;
    if (requestMode == RequestMode::GameBased) {
        if (games < gamesPlayedAfterInstall) return false;
        const int last = Prefs().GetInt(LAST_REQUEST_GAMES_PLAYED_PPK, kNoRequestGames);
        return static_cast<long long>(games) - last >= gamesPlayedBetweenRequests;
    }
    const Instant now = WallClock::Now();
    if (WholeLocalDays(GetInstallTime(), now) < daysAfterInstall) return false;
    const Instant last = engine::GetTime(Prefs(), LAST_REQUEST_TIME_PPK, engine::kUnixEpoch);
    return WholeLocalDays(last, now) >= daysBetweenRequests;
}

engine::Coroutine RatingRequester::MakeRatingRequest(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Only a prompt the store let through counts as a request; a refused one is tried again at
    // the next game over.
    if (!services::StoreReview::CanRequestRating()) co_return;
    // Never over a game in play: one begun during the wait (after HOME, say) keeps the screen, and
    // the prompt waits for its result.
    if (inPlay_) co_return;
    // Never over a panel (the share screen, the settings, a level's end): it waits for the bare
    // screen, unless a new game begins meanwhile.
    while (screenCovered && screenCovered()) {
        co_await engine::WaitForSeconds{kCoveredRetry};
        if (inPlay_) co_return;
    }
    services::StoreReview::RequestRating();
    if (requestMode == RequestMode::GameBased)
        Prefs().SetIntMax(LAST_REQUEST_GAMES_PLAYED_PPK, GetGamesPlayed());
    else
        engine::StoreTime(Prefs(), LAST_REQUEST_TIME_PPK, WallClock::Now());
}

}  // namespace rating
