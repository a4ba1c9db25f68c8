/*
 * Plays rewarded videos on the engine's clock and checks which result each one reports, when it
 * does so and how often. The fixture's Show appends each result to results_; a test then advances
 * time, taps or presses back, and reads the list. The probe counts the presses, releases and back
 * keys that get past the video to the game. The last test works one layer up, where a module turns
 * results into events for its own videos only.
 */
#include "services/advertisement.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/time/time.h"
#include "services/ad_video_player.h"
#include "services/advertising.h"
#include "services/mobile_services.h"
#include "service_test_support.h"

namespace {

using services::Advertisement;
using services::AdsMode;
using services::ShowResult;

// Each mode must survive the trip to its name and back. Matching is exact, so a capital letter, a
// trailing space or a longer word gives no mode at all.
TEST(AdsModeTest, ParsesTheFourCommandLineNamesAndNothingElse) {
    for (AdsMode mode : {AdsMode::Ready, AdsMode::None, AdsMode::Fail, AdsMode::Skip})
        EXPECT_EQ(services::ParseAdsMode(services::AdsModeName(mode)), mode);
    EXPECT_EQ(services::ParseAdsMode("none"), AdsMode::None);
    for (const char* bad : {"", "READY", "Ready", "yes", "ready ", "skipped"})
        EXPECT_FALSE(services::ParseAdsMode(bad).has_value()) << bad;
}

// Results are kept in order of arrival, so the size of the list reveals a duplicate and the index
// tells which show ended first.
class AdvertisementTest : public services_test::ServicesFixture {
protected:
    // Shows a video and records every result it reports.
    void Show(const char* placement = Advertisement::kRewardedPlacement) {
        services::ShowOptions options;
        options.resultCallback = [this](ShowResult r) { results_.push_back(r); };
        Advertisement::Show(placement, std::move(options));
    }
    // The layout is computed from the current view size, so taps aim at the skip button wherever
    // that size puts it.
    services::AdVideoPlayer::Layout VideoLayout() const { return services::AdVideoPlayer::ComputeLayout(W(), H()); }

    std::vector<ShowResult> results_;
};

TEST_F(AdvertisementTest, EachModeReportsItsOutcomeExactlyOnceAtItsTime) {
    struct Case {
        AdsMode mode;
        // What IsReady answers before the show. It does not promise success: in Fail mode a video
        // is ready and still fails.
        bool ready;
        float seconds;  // when the result arrives; 0: at once, inside Show
        ShowResult result;
    };
    const Case cases[] = {
        {AdsMode::Ready, true, Advertisement::kVideoSeconds, ShowResult::Finished},
        {AdsMode::Skip, true, Advertisement::kSelfSkipSeconds, ShowResult::Skipped},
        {AdsMode::Fail, true, 0, ShowResult::Failed},
        {AdsMode::None, false, 0, ShowResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(services::AdsModeName(c.mode));
        results_.clear();
        Advertisement::SetMode(c.mode);
        EXPECT_EQ(Advertisement::IsReady(), c.ready);
        EXPECT_EQ(Advertisement::IsReady(Advertisement::kRewardedPlacement), c.ready);
        Show();
        // Timed results are bracketed: time stops 0.1 s short of the due moment, when nothing may
        // have arrived, and the 0.2 s that follow carry it 0.1 s past.
        if (c.seconds > 0) {
            EXPECT_TRUE(results_.empty());
            E().RunSeconds(c.seconds - 0.1f);
            EXPECT_TRUE(results_.empty()) << "reported early";
            EXPECT_TRUE(Advertisement::IsShowing());
        }
        E().RunSeconds(0.2f);
        ASSERT_EQ(results_.size(), 1u);
        EXPECT_EQ(results_[0], c.result);
        EXPECT_FALSE(Advertisement::IsShowing());
        // Runs on for longer than a whole video, so that a second report from a video already
        // skipped or failed would show up in the list.
        E().RunSeconds(Advertisement::kVideoSeconds + 1);
        EXPECT_EQ(results_.size(), 1u) << "reported twice";
    }
}

TEST_F(AdvertisementTest, VideoRunsOnRealTimeWhileTheGameIsPaused) {
    // A time scale of 0 halts scaled game time, so the video can finish only if it counts unscaled
    // time.
    engine::Time::timeScale = 0;
    Show();
    E().RunSeconds(Advertisement::kVideoSeconds + 0.2f);
    // Restored before the assertions, because a failing ASSERT leaves the test at once and the
    // static scale would stay at 0 for the tests after it.
    engine::Time::timeScale = 1;
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], ShowResult::Finished);
}

TEST_F(AdvertisementTest, TappingSkipReportsSkippedAndNothingBehindSeesTheTap) {
    Show();
    Frames(10);
    TapRect(VideoLayout().skip);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], ShowResult::Skipped);
    EXPECT_EQ(probe_->presses, 0);
    EXPECT_EQ(probe_->releases, 0);
    // Passes the moment at which the video would have ended by itself; the skipped one must not
    // report Finished as well.
    E().RunSeconds(Advertisement::kVideoSeconds);
    EXPECT_EQ(results_.size(), 1u);
}

// Neither a tap elsewhere nor a press on skip that is lifted elsewhere may end the video, which
// then runs to its normal finish. The probe must not see these touches either.
TEST_F(AdvertisementTest, OnlyAPressAndReleaseOnSkipSkips) {
    Show();
    Frames(2);
    const SDL_FRect skip = VideoLayout().skip;
    Tap(SDL_FPoint{W() * 0.5f, H() * 0.5f});  // the middle of the video
    Press(services::Center(skip));
    E().GetInput().PointerMove(ToPointer({W() * 0.5f, H() * 0.5f}));  // slides off before lifting
    Release({W() * 0.5f, H() * 0.5f});
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(probe_->presses, 0);
    E().RunSeconds(Advertisement::kVideoSeconds);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], ShowResult::Finished);
}

TEST_F(AdvertisementTest, BackKeySkipsWithoutReachingTheGame) {
    Show();
    Frames(2);
    Back();
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], ShowResult::Skipped);
    EXPECT_EQ(probe_->backs, 0);
}

// The refusals arrive inside Show, ahead of the first video's own result. The list therefore reads
// Failed, Failed, Finished, although the video that finishes was the first to be shown.
TEST_F(AdvertisementTest, RefusedShowsFailAtOnceAndLeaveTheRunningVideoAlone) {
    Show();
    Show();  // a second video while one plays
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], ShowResult::Failed);
    EXPECT_FALSE(Advertisement::IsReady("interstitial"));
    Show("interstitial");  // no such placement
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[1], ShowResult::Failed);
    E().RunSeconds(Advertisement::kVideoSeconds + 0.2f);
    ASSERT_EQ(results_.size(), 3u);
    EXPECT_EQ(results_[2], ShowResult::Finished);
}

TEST_F(AdvertisementTest, ResultCallbackMayShowTheNextVideo) {
    services::ShowOptions options;
    options.resultCallback = [this](ShowResult first) {
        results_.push_back(first);
        services::ShowOptions next;
        next.resultCallback = [this](ShowResult second) { results_.push_back(second); };
        // This runs inside the first video's callback, so the service must already count that
        // video as over. Otherwise the second show would be refused and report Failed, as any show
        // during a running video is.
        Advertisement::Show(std::move(next));
    };
    Advertisement::Show(Advertisement::kRewardedPlacement, std::move(options));
    E().RunSeconds(2 * Advertisement::kVideoSeconds + 0.5f);
    EXPECT_EQ(results_, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Finished}));
}

TEST_F(AdvertisementTest, ShuttingDownMidVideoReportsNothing) {
    Show();
    Frames(5);
    // Destroying the engine takes the service host with it, and the pending callback has to be
    // dropped rather than called with some result.
    engine_.reset();
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(services::ServiceHost::Find(), nullptr);
}

TEST_F(AdvertisementTest, RewardedModuleNotifiesOnlyForItsOwnCompletedVideos) {
    services::MobileServices::Initialize();
    int completed = 0, skipped = 0;
    // The handlers are registered under this fixture's address and hold references to the local
    // counters.
    services::Advertising::RewardedAdCompleted.Subscribe(this, [&](const std::string& network, const std::string& location) {
        EXPECT_EQ(network, services::Advertising::kAdNetwork);
        EXPECT_EQ(location, services::Advertising::kDefaultLocation);
        ++completed;
    });
    services::Advertising::RewardedAdSkipped.Subscribe(this, [&](const std::string&, const std::string&) { ++skipped; });

    EXPECT_TRUE(services::Advertising::IsRewardedAdReady());
    services::Advertising::ShowRewardedAd();
    E().RunSeconds(Advertisement::kVideoSeconds + 0.2f);
    EXPECT_EQ(completed, 1);

    services::Advertising::ShowRewardedAd();
    Frames(3);
    TapRect(VideoLayout().skip);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(completed, 1);

    // This video finishes too, but it was not started by the module, so the completed count has to
    // stay at 1.
    Show();  // straight through the placement service: not the module's video
    E().RunSeconds(Advertisement::kVideoSeconds + 0.2f);
    EXPECT_EQ(completed, 1);

    Advertisement::SetMode(AdsMode::None);
    EXPECT_FALSE(services::Advertising::IsRewardedAdReady());
    // The events outlive the test while the counters do not, so both handlers must be removed
    // before it returns.
    services::Advertising::RewardedAdCompleted.Unsubscribe(this);
    services::Advertising::RewardedAdSkipped.Unsubscribe(this);
}

}  // namespace
