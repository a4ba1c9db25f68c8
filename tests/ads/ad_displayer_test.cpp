// The continue offer: the countdown, a video for five more strokes, one offer per game, and a
// declined or missing video that lets the count run out instead of stalling the game.
#include "ads/ad_displayer.h"
#include "services/advertising.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "scenes/main_scene_fixture.h"

using game::GameState;

namespace {

// Plays a game until its strokes run out, which must leave it in PreGameOver with the offer open,
// then moves engine time on and taps the reward button. From there the tests follow the two ways
// out: a count that reaches its end gives GameOver, and a video watched to its end gives Playing
// again. The advertisement mode decides how a video ends, so tests that need another outcome set
// it before Offer(). The last test leaves the offer aside and follows the start screen's video
// button to its event.
class ContinueTest : public MainSceneTest {
protected:
    // Looked up on each call, not kept, so a test that calls StartEngine again does not hold on to
    // an earlier pointer.
    ads::AdDisplayer* Ad() { return ads::AdDisplayer::Instance(); }
    std::string Count() { return Ad()->countDownText->GetText(); }
    // An ASSERT inside a helper returns from the helper alone; the calling test goes on to its own
    // checks even when the offer did not open.
    void Offer() {
        StartPlaying();
        RunOutOfStrokes();
        ASSERT_EQ(GM()->GetGameState(), GameState::PreGameOver);
    }
};

TEST_F(ContinueTest, TheOfferCountsDownAndThenEndsTheGame) {
    Offer();
    EXPECT_TRUE(E().LogContains("Reward To recover"));
    ASSERT_TRUE(Ad()->rewardBtn->ActiveSelf());
    // The text is read before each second is run, so "5" is seen at 0 s and "1" at 4 s; the fifth
    // second ends the offer.
    for (const char* expected : {"5", "4", "3", "2", "1"}) {
        EXPECT_EQ(Count(), expected);
        EXPECT_EQ(GM()->GetGameState(), GameState::PreGameOver);
        E().RunSeconds(1.0f);
    }
    EXPECT_FALSE(Ad()->rewardBtn->ActiveSelf());
    EXPECT_EQ(GM()->GetGameState(), GameState::GameOver);
}

TEST_F(ContinueTest, AWatchedVideoGivesFiveStrokesOnceAndTheNextEndIsFinal) {
    // Neither 2 nor 9 equals the 5 strokes checked after the video, so that 5 cannot be a start or
    // sunk-hole grant.
    GM()->rules.startStrokes = 2;
    GM()->rules.strokesPerSunkHole = 9;
    Offer();
    E().RunSeconds(2.0f);  // "3"
    TapWidget(Ad()->rewardBtn);
    ASSERT_TRUE(services::Advertisement::IsShowing());
    ASSERT_TRUE(RunUntil([&] { return !services::Advertisement::IsShowing(); }, 400));
    Frames(1);
    EXPECT_TRUE(E().LogContains("Ad Finished. Rewarding player..."));
    EXPECT_EQ(GameRound()->Strokes(), 5);
    EXPECT_EQ(GM()->GetGameState(), GameState::Playing);
    EXPECT_FALSE(Ad()->rewardBtn->ActiveSelf());
    // The offer was taken with 3 on display, yet this must read 5 afterwards.
    EXPECT_EQ(Ad()->countForReward, 5);
    ASSERT_NE(Flow()->hud.pauseBtn, nullptr);
    EXPECT_TRUE(Flow()->hud.pauseBtn->ActiveSelf()) << "the pause button is back for the rest of the game";

    RunOutOfStrokes();
    EXPECT_EQ(GM()->GetGameState(), GameState::GameOver) << "no second offer in one game";
}

// Every game has its one continue, a restarted one as well as one begun from the start screen.
TEST_F(ContinueTest, ARestartedGameGetsItsOwnOffer) {
    Offer();
    E().RunSeconds(5.5f);
    ASSERT_EQ(GM()->GetGameState(), GameState::GameOver);
    GM()->RestartGame(0.2f);
    // 0.35 s runs past the 0.2 passed to RestartGame, and play must have begun by then.
    E().RunSeconds(0.35f);
    ASSERT_EQ(GM()->GetGameState(), GameState::Playing);
    RunOutOfStrokes();
    EXPECT_EQ(GM()->GetGameState(), GameState::PreGameOver);
    EXPECT_TRUE(Ad()->rewardBtn->ActiveSelf());
}

TEST_F(ContinueTest, ASkippedVideoLetsTheCountGoOnFromWhereItStood) {
    services::Advertisement::SetMode(services::AdsMode::Skip);
    Offer();
    E().RunSeconds(2.0f);
    ASSERT_EQ(Count(), "3");
    TapWidget(Ad()->rewardBtn);
    ASSERT_TRUE(RunUntil([&] { return !services::Advertisement::IsShowing(); }, 400));
    Frames(1);
    EXPECT_TRUE(E().LogContains("Ad Skipped"));
    EXPECT_EQ(Count(), "3") << "from where it stood";
    EXPECT_TRUE(Ad()->rewardBtn->ActiveSelf()) << "another try is possible";
    EXPECT_EQ(GM()->GetGameState(), GameState::PreGameOver);
    // The count stood at 3, so three more seconds end it; 0.2 s is to spare.
    E().RunSeconds(3.2f);
    EXPECT_EQ(GM()->GetGameState(), GameState::GameOver) << "the count ran out";
}

// A player who taps again 0.9 s after every video that did not play to its end: the count
// keeps what was left of its second across each tap, so the offer still ends.
TEST_F(ContinueTest, VideosThatDoNotFinishTappedAgainEveryNinthOfASecondStillLetTheOfferEnd) {
    for (services::AdsMode mode : {services::AdsMode::Skip, services::AdsMode::Fail}) {
        SCOPED_TRACE(services::AdsModeName(mode));
        // The first mode's pass ends in GameOver, so each mode gets a newly started engine.
        StartEngine(kSeed);
        services::Advertisement::SetMode(mode);
        Offer();
        int taps = 0;
        double offeredAt = engine::Time::time, videoSeconds = 0;
        // With its part-seconds kept, the count needs six waits of 0.9 s (5.4 s) to pass 5 s. A
        // count that began its second again at each tap would never finish one, and the limit of
        // 40 taps then ends the loop.
        while (GM()->GetGameState() == GameState::PreGameOver && taps < 40) {
            TapWidget(Ad()->rewardBtn);
            ++taps;
            double shownAt = engine::Time::time;
            ASSERT_TRUE(RunUntil([&] { return !services::Advertisement::IsShowing(); }, 400));
            videoSeconds += engine::Time::time - shownAt;
            E().RunSeconds(0.9f);
        }
        EXPECT_EQ(GM()->GetGameState(), GameState::GameOver) << "after " << taps << " taps";
        // Time spent in videos is allowed on top of the five counted seconds, and the extra second
        // covers the overshoot of the last 0.9 s wait.
        EXPECT_LE(engine::Time::time - offeredAt, 5.0 + videoSeconds + 1.0);
        EXPECT_FALSE(Ad()->rewardBtn->ActiveSelf());
    }
}

TEST_F(ContinueTest, WithNoVideoTheTapOnlyLogsAndTheCountGoesOn) {
    services::Advertisement::SetMode(services::AdsMode::None);
    Offer();
    TapWidget(Ad()->rewardBtn);
    EXPECT_TRUE(E().LogContains("False"));
    // No video held the count up, so it ends five seconds after the offer opened.
    E().RunSeconds(5.2f);
    EXPECT_EQ(GM()->GetGameState(), GameState::GameOver);
}

TEST_F(ContinueTest, AFailedVideoResumesTheCount) {
    services::Advertisement::SetMode(services::AdsMode::Fail);
    Offer();
    TapWidget(Ad()->rewardBtn);
    Frames(2);
    EXPECT_TRUE(E().LogContains("Ad failed"));
    E().RunSeconds(5.2f);
    EXPECT_EQ(GM()->GetGameState(), GameState::GameOver);
}

TEST_F(ContinueTest, TheEarnCoinsVideoRaisesItsEventOnce) {
    int completions = 0;
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Subscribe(this, [&] { ++completions; });
    TapWidget(E().FindObjectOfType<ui::UIManager>()->menuButtons->transform.Find("VideoButton")->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !services::Advertisement::IsShowing(); }, 400));
    Frames(2);
    EXPECT_EQ(completions, 1);
    auto* flow = E().FindObjectOfType<ui::UIManager>();
    EXPECT_TRUE(flow->rewardUI->ActiveSelf());
    // A later rewarded video that was not asked for here raises nothing.
    services::Advertising::RewardedAdCompleted.Raise("LocalVideo", "Default");
    EXPECT_EQ(completions, 1);
    // The handler refers to the local completions, which ends with this test.
    ads::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(this);
}

}  // namespace
