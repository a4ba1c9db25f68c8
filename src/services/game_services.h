#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "services/achievement_info.h"
#include "services/leaderboard_score.h"

namespace services {

// The leaderboard and achievements service, kept on the device: the local player signs in,
// scores go to named leaderboards, achievements are unlocked by name, and both can be shown
// in a full-screen view. Scores and achievements live in the services' own tables beside the
// preferences (ServiceDatabase). Requests before sign-in are refused, as the phone's service
// refuses them; answers to callbacks come on the next frame.
class GameServices {
public:
    static constexpr const char* kDefaultLeaderboard = "Score";
    static constexpr int kShownScores = 10;

    // Raised on the main thread once the local player has signed in.
    static inline engine::Event<> UserAuthenticated;

    static bool IsInitialized();
    // Signs the local player in. onDone(true) after sign-in, or (false) when the records cannot
    // be kept at all; called once, on the next frame, also when already signed in.
    static void Initialize(std::function<void(bool)> onDone = {});

    static void ReportScore(std::int64_t score, std::string_view leaderboardName, std::function<void(bool)> onDone = {});
    // Answers once with the leaderboard's name and the player's best score on it, or none (not
    // signed in, no score yet).
    static void LoadLocalUserScore(std::string_view leaderboardName,
                                   std::function<void(const std::string&, std::optional<LeaderboardScore>)> callback);
    static void UnlockAchievement(std::string_view achievementName, std::function<void(bool)> onDone = {});

    // The views; they need a signed-in player and only log a line otherwise.
    static void ShowLeaderboardUI(std::string_view leaderboardName = kDefaultLeaderboard);
    static void ShowAchievementsUI();

    // The achievements the view lists, locked or not, in this order; unlocked ones missing from
    // the list follow them.
    static void SetAchievementCatalogue(std::vector<AchievementInfo> achievements) { catalogue_ = std::move(achievements); }
    static const std::vector<AchievementInfo>& AchievementCatalogue() { return catalogue_; }

    // What the views show, read at once (empty without an engine).
    static std::vector<LeaderboardScore> TopScores(std::string_view leaderboardName, int limit = kShownScores);
    static bool IsAchievementUnlocked(std::string_view achievementName);

private:
    static inline std::vector<AchievementInfo> catalogue_;
};

}  // namespace services
