/*
 * Decides from the recorded prompts whether the player may be asked for a rating, and runs the
 * prompt. RequestRating checks the limits, records the prompt, shows it, and in the button
 * callback stores the outcome that later checks read.
 */
#include "services/store_review.h"

#include <chrono>

#include "engine/system/engine.h"
#include "engine/time/wall_clock.h"
#include "services/application.h"
#include "services/review_prompt.h"
#include "services/service_database.h"
#include "services/service_host.h"
#include "engine/text/catalogue.h"

namespace services {
namespace {

// Stored in the database and looked up by MayPrompt; with another text here, players who already
// rated would be asked again.
constexpr const char* kRated = "rated";
constexpr const char* kLater = "later";

// The calendar clock the game counts days with, so that the limits follow it too.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Now().time_since_epoch()).count();
}

}  // namespace

bool StoreReview::MayPrompt(const ServiceDatabase& database, std::int64_t now) {
    if (database.HasRatingOutcome(kRated)) return false;
    // The + 1 lets a prompt exactly 365 days old drop out: with now = 40000000 the count starts at
    // 8464001, so one shown at 8464000 is not counted.
    return database.RatingPromptsSince(now - kYearSeconds + 1) < kMaxPromptsPerYear;
}

bool StoreReview::CanRequestRating() {
    // Comes first because ServiceHost::Get needs a running engine.
    if (!engine::Engine::Exists()) return false;
    ServiceHost& host = ServiceHost::Get();
    return !host.Review().IsOpen() && MayPrompt(host.Database(), Now());
}

void StoreReview::RequestRating(std::function<void(ReviewOutcome)> onDone) {
    if (!CanRequestRating()) {
        if (engine::Engine::Exists()) engine::Engine::Get().Log("StoreReview: no rating prompt now");
        if (onDone) onDone(ReviewOutcome::NotShown);
        return;
    }
    ServiceHost& host = ServiceHost::Get();
    // Recorded before it is shown, so a prompt that is never answered still counts towards the
    // yearly limit.
    const std::int64_t promptId = host.Database().RecordRatingPrompt(Now());
    host.Review().Show(engine::Tr("Enjoying Endless Fairway?"),
                       engine::Tr("A quick rating in the store helps other golfers find the game."), engine::Tr("Rate"),
                       engine::Tr("Later"),
                       [promptId, onDone = std::move(onDone)](int button) {
                           const bool rated = button == 0;
                           // Find, unlike Get, creates no host when there is none; the outcome is
                           // then not stored, but onDone still runs.
                           if (ServiceHost* h = ServiceHost::Find()) h->Database().SetRatingPromptOutcome(promptId, rated ? kRated : kLater);
                           if (rated && !storeAddress_.empty()) Application::OpenURL(storeAddress_);
                           if (onDone) onDone(rated ? ReviewOutcome::Rated : ReviewOutcome::Later);
                       });
}

}  // namespace services
