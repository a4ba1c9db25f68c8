/*
 * Answers sign-in, score and achievement requests from the host's database and hands results to
 * callbacks posted on the host. The sign-in state and the waiting callbacks live in ServiceHost,
 * so until Initialize has completed, reports, unlocks, score loading and the two views end in a
 * warning. Database work runs inside the call itself; just the answer is delayed. TopScores and
 * IsAchievementUnlocked need an engine but no sign-in.
 */
#include "services/game_services.h"

#include <ctime>

#include "engine/system/engine.h"
#include "services/game_services_view.h"
#include "services/service_database.h"
#include "services/service_host.h"

namespace services {
namespace {

using SignIn = ServiceHost::SignIn;

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

void Warn(std::string_view message) {
    if (engine::Engine::Exists()) engine::Engine::Get().LogWarning(std::string("GameServices: ") + std::string(message));
}

// Every answer goes through the host on the next frame; without an engine there is nobody to answer.
void Answer(std::function<void()> answer) {
    if (engine::Engine::Exists()) ServiceHost::Get().Post(std::move(answer));
}

// An empty callback posts nothing. The value is captured by copy, so the answer shows the outcome
// at the time of the request.
void AnswerBool(std::function<void(bool)> onDone, bool value) {
    if (onDone) Answer([onDone = std::move(onDone), value] { onDone(value); });
}

// A null host counts as signed out, and so does a sign-in still under way.
bool SignedIn() {
    ServiceHost* host = ServiceHost::Find();
    return host && host->signIn == SignIn::SignedIn;
}

}  // namespace

bool GameServices::IsInitialized() { return SignedIn(); }

// Moves the state from SignedOut through SigningIn to SignedIn, or back to SignedOut on failure,
// after which a later call tries again. Without an engine it returns and onDone is dropped.
void GameServices::Initialize(std::function<void(bool)> onDone) {
    if (!engine::Engine::Exists()) return;
    ServiceHost& host = ServiceHost::Get();
    if (host.signIn == SignIn::SignedIn) return AnswerBool(std::move(onDone), true);
    if (onDone) host.signInCallbacks.push_back(std::move(onDone));
    // The callback is queued before this check, so calls made during a pending sign-in share the
    // one posted task and get its result.
    if (host.signIn == SignIn::SigningIn) return;
    host.signIn = SignIn::SigningIn;
    host.Post([&host] {
        const bool ok = host.Database().IsOpen();
        host.signIn = ok ? SignIn::SignedIn : SignIn::SignedOut;
        engine::Engine::Get().Log(ok ? "GameServices: signed in the local player" : "GameServices: sign-in failed");
        // The list is moved out and the state already set before any callback runs, so a callback
        // may call Initialize again without changing the vector being looped over.
        auto callbacks = std::move(host.signInCallbacks);
        host.signInCallbacks.clear();
        for (auto& callback : callbacks) callback(ok);
        if (ok) UserAuthenticated.Raise();
    });
}

// A refused score still answers, with false, just like one the database did not store.
void GameServices::ReportScore(std::int64_t score, std::string_view leaderboardName, std::function<void(bool)> onDone) {
    bool stored = false;
    if (!SignedIn())
        Warn("not signed in; the score for \"" + std::string(leaderboardName) + "\" was not reported");
    else if (leaderboardName.empty())
        Warn("a score needs a leaderboard name");
    else
        stored = ServiceHost::Get().Database().AddScore(leaderboardName, score, Now());
    AnswerBool(std::move(onDone), stored);
}

void GameServices::LoadLocalUserScore(std::string_view leaderboardName,
                                      std::function<void(const std::string&, std::optional<LeaderboardScore>)> callback) {
    std::optional<LeaderboardScore> best;
    if (!SignedIn()) {
        Warn("not signed in; no score loaded for \"" + std::string(leaderboardName) + "\"");
    } else {
        best = ServiceHost::Get().Database().BestScore(leaderboardName);
    }
    // The name is copied into the task because the string_view may no longer be valid when the
    // answer runs.
    if (callback)
        Answer([callback = std::move(callback), name = std::string(leaderboardName), best] { callback(name, best); });
}

void GameServices::UnlockAchievement(std::string_view achievementName, std::function<void(bool)> onDone) {
    bool unlocked = false;
    if (!SignedIn())
        Warn("not signed in; achievement \"" + std::string(achievementName) + "\" was not unlocked");
    else if (achievementName.empty())
        Warn("an achievement needs a name");
    else
        unlocked = ServiceHost::Get().Database().UnlockAchievement(achievementName, Now());
    AnswerBool(std::move(onDone), unlocked);
}

void GameServices::ShowLeaderboardUI(std::string_view leaderboardName) {
    if (!SignedIn()) return Warn("not signed in; the leaderboard is not shown");
    // TopScores is called without a limit here, so the view gets at most the kShownScores default
    // of 10.
    ServiceHost::Get().GameServicesScreen().ShowLeaderboard(leaderboardName, TopScores(leaderboardName));
}

void GameServices::ShowAchievementsUI() {
    if (!SignedIn()) return Warn("not signed in; the achievements are not shown");
    ServiceHost::Get().GameServicesScreen().ShowAchievements(catalogue_, ServiceHost::Get().Database().UnlockedAchievements());
}

std::vector<LeaderboardScore> GameServices::TopScores(std::string_view leaderboardName, int limit) {
    if (!engine::Engine::Exists()) return {};
    return ServiceHost::Get().Database().TopScores(leaderboardName, limit);
}

bool GameServices::IsAchievementUnlocked(std::string_view achievementName) {
    return engine::Engine::Exists() && ServiceHost::Get().Database().AchievementUnlockedAt(achievementName).has_value();
}

}  // namespace services
