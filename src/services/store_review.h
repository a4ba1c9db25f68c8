#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace services {

class ServiceDatabase;

enum class ReviewOutcome { Rated, Later, NotShown };

// The store's review service: whether a rating prompt may be shown now, and the prompt itself.
// Like the phone's, it limits itself: no prompt while one is open, none once the player has
// rated, and at most kMaxPromptsPerYear in any 365 days. Shown prompts are recorded in the
// services' own tables, so the limits hold across runs.
class StoreReview {
public:
    static constexpr int kMaxPromptsPerYear = 3;
    static constexpr std::int64_t kYearSeconds = 365LL * 24 * 60 * 60;

    static bool CanRequestRating();
    // Shows the prompt when allowed; onDone gets Rated or Later once the player answers, or
    // NotShown at once when the prompt may not be shown.
    static void RequestRating(std::function<void(ReviewOutcome)> onDone = {});

    // Where "Rate" takes the player; empty (the default on a desktop) opens nothing.
    static void SetStoreAddress(std::string address) { storeAddress_ = std::move(address); }

    // The limits, at the time `now` (seconds since 1970).
    static bool MayPrompt(const ServiceDatabase& database, std::int64_t now);

private:
    static inline std::string storeAddress_;
};

}  // namespace services
