#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/leaderboard_score.h"

struct sqlite3;

namespace services {

struct StoredAchievement {
    std::string id;
    std::int64_t unlockedAt = 0;  // seconds since 1970 (UTC)
};

// The records of the phone services (local leaderboards, unlocked achievements, rating prompts)
// in tables of their own inside the preference store's database file. It has its own connection
// and never reads or writes the preference table. Main thread only; every write commits at once.
class ServiceDatabase {
public:
    static constexpr const char* kInMemory = ":memory:";
    // Scores kept per leaderboard: the view shows the top ten, the rest is history nobody sees.
    static constexpr int kKeptScoresPerLeaderboard = 100;

    // Never throws. Falls back to memory when the file cannot be used: read-only, damaged, on a full
    // disk, or another program's database (which is left exactly as it is).
    explicit ServiceDatabase(const std::string& path);
    ~ServiceDatabase();
    ServiceDatabase(const ServiceDatabase&) = delete;
    ServiceDatabase& operator=(const ServiceDatabase&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    bool IsPersistent() const { return persistent_; }

    // --- leaderboards
    bool AddScore(std::string_view leaderboard, std::int64_t value, std::int64_t reportedAt);
    std::optional<LeaderboardScore> BestScore(std::string_view leaderboard) const;
    // Best first; equal scores in the order they were reached.
    std::vector<LeaderboardScore> TopScores(std::string_view leaderboard, int limit) const;

    // --- achievements
    // True once the achievement is unlocked (now or before); the first unlock time is kept.
    bool UnlockAchievement(std::string_view id, std::int64_t unlockedAt);
    std::optional<std::int64_t> AchievementUnlockedAt(std::string_view id) const;
    std::vector<StoredAchievement> UnlockedAchievements() const;  // in the order they were unlocked

    // --- rating prompts
    // The prompt's row id, or 0 when it could not be recorded.
    std::int64_t RecordRatingPrompt(std::int64_t shownAt);
    void SetRatingPromptOutcome(std::int64_t promptId, std::string_view outcome);
    int RatingPromptsSince(std::int64_t since) const;
    bool HasRatingOutcome(std::string_view outcome) const;

private:
    bool OpenAt(const std::string& path);
    void Report(const char* operation) const;

    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace services
