/*
 * Checks when the rating prompt may appear, what it reports, and that choosing to rate opens the
 * store address. The limits are tested on a ServiceDatabase alone, with times passed in, and the
 * prompt itself on a running engine. There a launcher put in by the fixture records each command
 * in launched_ and starts nothing, while outcomes_ collects the answers in order.
 */
#include "services/store_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/alert_dialog.h"
#include "services/application.h"
#include "services/review_prompt.h"
#include "services/service_database.h"
#include "service_test_support.h"

namespace {

using services::ReviewOutcome;
using services::StoreReview;

TEST(StoreReviewLimitsTest, AtMostThreePromptsInAnyYearAndNoneAfterRating) {
    services_test::TempDir dir;
    services::ServiceDatabase db(dir.Path() + "/preferences.db");
    const std::int64_t day = 24 * 60 * 60, start = 1700000000;
    EXPECT_TRUE(StoreReview::MayPrompt(db, start));
    // Prompts thirty days apart; with a limit of three they fall on days 0, 30 and 60. On day 364
    // all of them still count, on day 365 the first does not.
    for (int i = 0; i < StoreReview::kMaxPromptsPerYear; ++i) db.RecordRatingPrompt(start + i * 30 * day);
    EXPECT_FALSE(StoreReview::MayPrompt(db, start + 90 * day));
    EXPECT_FALSE(StoreReview::MayPrompt(db, start + 364 * day));
    EXPECT_TRUE(StoreReview::MayPrompt(db, start + 365 * day));  // the first prompt has left the window

    const std::int64_t rated = db.RecordRatingPrompt(start + 400 * day);
    db.SetRatingPromptOutcome(rated, "rated");
    // Day 2000 is far outside the yearly window, so only the rating can still forbid a prompt.
    EXPECT_FALSE(StoreReview::MayPrompt(db, start + 2000 * day));
}

class StoreReviewTest : public services_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        services::Application::SetLauncher([this](const std::vector<std::string>& argv) {
            // Returning true reports the launch as done.
            launched_.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The launcher refers to this fixture, so it is removed before the fixture goes.
        services::Application::SetLauncher({});
        StoreReview::SetStoreAddress("");
        ServicesFixture::TearDown();
    }
    void Request() {
        StoreReview::RequestRating([this](ReviewOutcome o) { outcomes_.push_back(o); });
    }
    services::ReviewPrompt& Prompt() { return services::ServiceHost::Get().Review(); }

    std::vector<ReviewOutcome> outcomes_;
    std::vector<std::vector<std::string>> launched_;
};

TEST_F(StoreReviewTest, PromptReportsLaterOrRatedOnceAndRatingOpensTheStore) {
    StoreReview::SetStoreAddress("market://details?id=com.endlessfairway.game");
    ASSERT_TRUE(StoreReview::CanRequestRating());
    Request();
    ASSERT_TRUE(Prompt().IsOpen());
    EXPECT_FALSE(StoreReview::CanRequestRating());  // not while one is showing
    Frames(1);
    // Button 1 puts the rating off, button 0 rates.
    TapRect(Prompt().CurrentLayout().buttons[1]);
    EXPECT_EQ(outcomes_, std::vector<ReviewOutcome>{ReviewOutcome::Later});
    EXPECT_TRUE(launched_.empty());

    // An earlier "Later" does not stop the next prompt while the yearly limit has room.
    Request();
    Frames(1);
    TapRect(Prompt().CurrentLayout().buttons[0]);
    EXPECT_EQ(outcomes_, (std::vector<ReviewOutcome>{ReviewOutcome::Later, ReviewOutcome::Rated}));
    ASSERT_EQ(launched_.size(), 1u);
    // The address is the argument right after the program's name.
    EXPECT_EQ(launched_[0][1], "market://details?id=com.endlessfairway.game");
    EXPECT_EQ(probe_->presses, 0);

    StartEngine();  // rated: the next run asks no more
    EXPECT_FALSE(StoreReview::CanRequestRating());
    Request();
    // No frame has run since the request: a refusal is reported before RequestRating returns.
    EXPECT_EQ(outcomes_.back(), ReviewOutcome::NotShown);
    EXPECT_FALSE(Prompt().IsOpen());
}

TEST_F(StoreReviewTest, RefusalIsReportedAtOnceWithoutAPrompt) {
    // Each prompt that was shown uses up one of the year's, even when it is only put off.
    for (int i = 0; i < StoreReview::kMaxPromptsPerYear; ++i) {
        Request();
        Frames(1);
        Back();  // the back key answers "Later"
    }
    EXPECT_EQ(outcomes_, std::vector<ReviewOutcome>(StoreReview::kMaxPromptsPerYear, ReviewOutcome::Later));
    EXPECT_FALSE(StoreReview::CanRequestRating());
    Request();
    EXPECT_EQ(outcomes_.back(), ReviewOutcome::NotShown);
    EXPECT_FALSE(Prompt().IsOpen());
}

}  // namespace
