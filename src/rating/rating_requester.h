#pragma once
#include <functional>

#include "engine/core/single_instance.h"
#include "engine/time/coroutine.h"
#include "engine/time/wall_clock.h"
#include "game/round.h"

namespace rating {

enum class RequestMode { GameBased = 0, TimeBased = 1 };

// Now and then, after a good moment (a finished level, or a game over with a new best), asks the
// player to rate the game in the store: never in the first three games, once enough games have
// been played (or days have passed) since the first start and since the last request, and never
// while a panel covers the screen. It follows the round's events. What it decides on is read
// from the save afresh each time.
class RatingRequester : public engine::SingleInstance<RatingRequester, engine::CopyRemoval::EndOfFrame> {
public:
    static constexpr const char* GAMES_PLAYED_PPK = "TARVO_GAMES_PLAYED";
    static constexpr const char* INSTALL_TIMESTAMP_PPK = "TARVO_INSTALL_TIMESTAMP";
    static constexpr const char* LAST_REQUEST_GAMES_PLAYED_PPK = "TARVO_LAST_REQUEST_GAMES_PLAYED";
    static constexpr const char* LAST_REQUEST_TIME_PPK = "TARVO_LAST_REQUEST_TIME";
    static constexpr int kNoRequestGames = -9999;  // the games count of a request never made
    static constexpr float kRequestDelay = 3.0f;   // seconds of game time after the result
    static constexpr int kGamesWithoutRequest = 3;  // a new player's first games are never interrupted
    static constexpr float kCoveredRetry = 0.5f;   // seconds between looks while a panel covers the screen

    // Whether a panel covers the screen; the screen flow above answers it. No answer: never.
    static inline std::function<bool()> screenCovered;

    RequestMode requestMode = RequestMode::GameBased;
    int gamesPlayedAfterInstall = 2;      // GameBased: before the first request
    int gamesPlayedBetweenRequests = 10;  // GameBased: since the last request
    int daysAfterInstall = 14;            // TimeBased: whole days before the first request
    int daysBetweenRequests = 14;         // TimeBased: whole days since the last request

    int GetGamesPlayed() const;
    void SetGamesPlayed(int games);
    engine::Instant GetInstallTime() const;
    bool CanRequestNow() const;
    engine::Coroutine MakeRatingRequest(float delay);

    // Whole days from `from` to `to` on the local calendar clock, truncated towards zero.
    static long long WholeLocalDays(engine::Instant from, engine::Instant to);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnPlayBegan();
    void OnRoundEnded(const game::RoundResult& result);

    // A game is being played and has no result yet: the prompt never comes up over it.
    bool inPlay_ = false;
};

}  // namespace rating
