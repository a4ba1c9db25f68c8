// The reward screen and the daily gift as the player meets them: the gift box sequence, the
// credit at its end, the gift that stays due until its coins are in the wallet, and the
// earn-coins video that pays through the same screen.
#include "ui/reward_ui_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/store/preferences.h"
#include "engine/store/stored_time.h"
#include "engine/ui/animator.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "progression/coin_manager.h"
#include "progression/daily_reward_controller.h"
#include "scenes/main_scene_fixture.h"
#include "scenes/reward_pictures.h"
#include "services/advertising.h"

namespace {

using namespace std::chrono_literals;
using progression::DailyRewardController;

class RewardScreenTest : public MainSceneTest {
protected:
    const engine::Instant kNow = engine::UtcInstant(2026, 12, 24, 9, 30);

    void SetUp() override {
        engine::WallClock::fixedNow = kNow;
        MainSceneTest::SetUp();
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::WallClock::fixedNow.reset();
    }
    ui::UIManager* Flow() { return E().FindObjectOfType<ui::UIManager>(); }
    ui::RewardUIController* Screen() { return Flow()->RewardScreen(); }
    int Coins() { return progression::CoinManager::Instance()->Coins(); }
    bool GiftStored() { return E().Preferences().HasKey(DailyRewardController::NextRewardTimePPK); }
    bool Due() { return DailyRewardController::Instance()->CanRewardNow(); }
    bool RunUntilIdle() {
        return RunUntil([&] { return !Screen()->IsRewarding(); }, 1200);
    }
};

TEST_F(RewardScreenTest, TheBoxShakesBurstsCountsUpAndOnlyThenCredits) {
    ASSERT_TRUE(Flow()->ShowRewardUI(30));
    ui::RewardUIController* s = Screen();
    EXPECT_TRUE(Flow()->rewardUI->ActiveSelf());
    EXPECT_TRUE(s->animatedGiftBox->gameObject()->ActiveSelf());
    EXPECT_FALSE(s->reward->ActiveSelf());
    E().RunSeconds(1.9f);
    EXPECT_NE(s->animatedGiftBox->localScale, (engine::Vec3{1, 1, 1})) << "shaking";
    E().RunSeconds(0.3f);  // the burst is over after 2.15 s
    EXPECT_FALSE(s->animatedGiftBox->gameObject()->ActiveSelf());
    ASSERT_TRUE(s->reward->ActiveSelf());
    // Counting: the number climbs, the wallet waits.
    ASSERT_TRUE(RunUntil([&] { return s->rewardText->GetText() == "29"; }, 200));
    EXPECT_EQ(Coins(), 0) << "no credit before the count-up is done";
    EXPECT_FALSE(s->congratsText->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Coins() == 30; }, 20));
    EXPECT_EQ(s->rewardText->GetText(), "30");
    ASSERT_TRUE(RunUntil([&] { return s->congratsText->ActiveSelf(); }, 30));
    EXPECT_TRUE(s->sunburst->ActiveSelf());
    EXPECT_EQ(s->reward->GetComponent<engine::ui::Animator>()->TriggerCount("Reward"), 1);
    EXPECT_TRUE(s->IsRewarding()) << "the celebration runs three seconds";
    EXPECT_FALSE(s->closeButton->ActiveSelf());
    E().RunSeconds(3.05f);
    EXPECT_FALSE(s->IsRewarding());
    EXPECT_TRUE(s->closeButton->ActiveSelf());
    EXPECT_EQ(Coins(), 30) << "credited once";
}

// A tap on the screen skips to the end, whenever it comes (shaking, counting, celebrating): the
// whole amount shows and is credited once, the gift's clock moves on, and COLLECT closes it.
TEST_F(RewardScreenTest, ATapSkipsTheSequenceToItsEnd) {
    const engine::Vec2 middle{270, 480};
    for (float wait : {0.5f, 2.4f, 3.5f}) {
        SCOPED_TRACE(wait);
        ASSERT_TRUE(Due());
        const int before = Coins();
        TapWidget(Flow()->start.giftBtn);
        ASSERT_TRUE(Screen()->IsRewarding());
        E().RunSeconds(wait);
        Tap(middle);
        ui::RewardUIController* s = Screen();
        EXPECT_FALSE(s->IsRewarding());
        EXPECT_TRUE(s->closeButton->ActiveSelf());
        EXPECT_FALSE(s->animatedGiftBox->gameObject()->ActiveSelf());
        EXPECT_TRUE(s->congratsText->ActiveSelf());
        const int amount = std::stoi(s->rewardText->GetText());
        EXPECT_GE(amount, 20);
        EXPECT_EQ(Coins(), before + amount);
        EXPECT_FALSE(Due()) << "the next gift waits its interval";
        E().RunSeconds(4);
        EXPECT_EQ(Coins(), before + amount) << "credited once";
        EXPECT_EQ(std::stoi(s->rewardText->GetText()), amount);
        E().RunSeconds(1);
        TapWidget(s->closeButton);
        EXPECT_FALSE(Flow()->rewardUI->ActiveSelf());
        // The next gift is due at once again, for the next case.
        E().Preferences().DeleteKey(DailyRewardController::NextRewardTimePPK);
    }
}

TEST_F(RewardScreenTest, CloseAndASecondRewardAreRefusedMidSequence) {
    ASSERT_TRUE(Flow()->ShowRewardUI(20));
    for (float wait : {0.5f, 2.0f, 1.5f}) {  // shaking, counting, celebrating
        E().RunSeconds(wait);
        ASSERT_TRUE(Screen()->IsRewarding());
        EXPECT_FALSE(Screen()->MayClose());
        Flow()->HideRewardUI();
        EXPECT_TRUE(Flow()->rewardUI->ActiveSelf()) << "still open mid-sequence";
        EXPECT_FALSE(Flow()->ShowRewardUI(40)) << "a second reward does not start over the first";
    }
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Coins(), 20);
    TapWidget(Screen()->closeButton);
    EXPECT_FALSE(Flow()->rewardUI->ActiveSelf()) << "COLLECT closes it once it is over";
}

TEST_F(RewardScreenTest, AFirstGiftIsCreditedAndOnlyThenTheNextOneWaitsSixHours) {
    EXPECT_EQ(Flow()->start.giftTimeText->GetText(), "READY!");
    TapWidget(Flow()->start.giftBtn);
    ASSERT_TRUE(Screen()->IsRewarding());
    E().RunSeconds(2.5f);
    EXPECT_FALSE(GiftStored()) << "the next gift waits for this one's credit";
    EXPECT_TRUE(Due());
    ASSERT_TRUE(RunUntil([&] { return Coins() > 0; }, 400));
    EXPECT_EQ(Coins() % 5, 0);
    EXPECT_GE(Coins(), 20);
    EXPECT_LE(Coins(), 50);
    EXPECT_EQ(E().Preferences().GetString(DailyRewardController::NextRewardTimePPK),
              std::to_string(engine::EncodeLocalTime(kNow + 6h)));
    EXPECT_FALSE(Due());
    ASSERT_TRUE(RunUntilIdle());
    TapWidget(Screen()->closeButton);
    Frames(65);
    EXPECT_EQ(Flow()->start.giftTimeText->GetText(), "6:00:00");

    const int coins = Coins();
    engine::WallClock::fixedNow = kNow + 6h - 1s;
    TapWidget(Flow()->start.giftBtn);
    EXPECT_FALSE(Flow()->rewardUI->ActiveSelf()) << "a second early: nothing";
    engine::WallClock::fixedNow = kNow + 6h;
    TapWidget(Flow()->start.giftBtn);
    EXPECT_TRUE(Screen()->IsRewarding()) << "on time: the next gift";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_GT(Coins(), coins);
}

// A tap on the gift while the screen is busy with another reward must not move the gift on.
TEST_F(RewardScreenTest, AGiftTappedWhileTheScreenIsBusyDoesNothing) {
    ASSERT_TRUE(Flow()->ShowRewardUI(50));  // the earn-coins reward, say
    E().RunSeconds(0.5f);
    Flow()->GrabDailyReward();
    EXPECT_FALSE(GiftStored());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Coins(), 50) << "only the first reward was paid";
    EXPECT_TRUE(Due()) << "the gift is still there to collect";
}

// The game closed mid-sequence credits nothing and moves nothing: the gift is due at the next start.
TEST_F(RewardScreenTest, AGameClosedMidSequenceFindsTheGiftStillDue) {
    // Shaking; counting up (the smallest gift, 20 coins, is counted from 2.15 s to 2.75 s).
    for (float closeAt : {1.0f, 2.4f}) {
        Flow()->GrabDailyReward();
        ASSERT_TRUE(Screen()->IsRewarding());
        E().RunSeconds(closeAt);
        StartEngine(kSeed, data_.Path());
        EXPECT_TRUE(Due()) << "closed after " << closeAt << " s";
        EXPECT_EQ(Coins(), 0);
        EXPECT_FALSE(Flow()->rewardUI->ActiveSelf());
    }
}

TEST_F(RewardScreenTest, AnUnreadableGiftTimeGivesTheGiftAndIsWrittenOverOnCredit) {
    E().Preferences().SetString(DailyRewardController::NextRewardTimePPK, "tomorrow");
    StartEngine(kSeed, data_.Path());
    TapWidget(Flow()->start.giftBtn);
    ASSERT_TRUE(Screen()->IsRewarding());
    EXPECT_TRUE(E().LogContains("\"tomorrow\""));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_GT(Coins(), 0);
    EXPECT_EQ(E().Preferences().GetString(DailyRewardController::NextRewardTimePPK),
              std::to_string(engine::EncodeLocalTime(kNow + 6h)));
}

// The start screen's "+50 COINS": a video watched to its end pays once through the reward screen;
// one skipped or failed pays nothing and says so.
TEST_F(RewardScreenTest, TheEarnCoinsVideoPaysOnlyWhenWatchedToItsEnd) {
    struct Case {
        services::AdsMode mode;
        int coins;
        bool note;
    } cases[] = {{services::AdsMode::Ready, 50, false},
                 {services::AdsMode::Skip, 0, true},
                 {services::AdsMode::Fail, 0, true},
                 {services::AdsMode::None, 0, true}};
    for (const Case& c : cases) {
        StartEngine(kSeed, data_.Path());
        services::Advertisement::SetMode(c.mode);
        const int before = Coins();
        TapWidget(Flow()->menuButtons->transform.Find("VideoButton")->gameObject());
        ASSERT_TRUE(RunUntil([&] { return !services::Advertisement::IsShowing(); }, 600));
        Frames(2);
        EXPECT_EQ(Flow()->rewardUI->ActiveSelf(), c.coins > 0) << services::AdsModeName(c.mode);
        E().RunSeconds(8);
        EXPECT_EQ(Coins() - before, c.coins) << services::AdsModeName(c.mode);
        if (c.note) {
            // The note has gone by now; it said so when the video ended.
            EXPECT_TRUE(E().LogContains("no coins")) << services::AdsModeName(c.mode);
            EXPECT_EQ(Flow()->videoNote.text->GetText(), "NO COINS: THE VIDEO DID NOT FINISH");
        }
        // A rewarded video that was not asked for afterwards pays nothing.
        services::Advertising::RewardedAdCompleted.Raise("LocalVideo", "Default");
        E().RunSeconds(8);
        EXPECT_EQ(Coins() - before, c.coins) << services::AdsModeName(c.mode);
    }
}

// A video watched to its end while the reward screen is still busy with the gift pays all the
// same: its coins go straight into the wallet, beside the gift's.
TEST_F(RewardScreenTest, AVideoThatEndsWhileTheGiftIsCountedPaysStraightIntoTheWallet) {
    services::Advertisement::SetMode(services::AdsMode::Ready);
    TapWidget(Flow()->menuButtons->transform.Find("VideoButton")->gameObject());
    ASSERT_TRUE(services::Advertisement::IsShowing());
    E().RunSeconds(3);  // the video is two seconds from its end
    Flow()->GrabDailyReward();
    ASSERT_TRUE(Screen()->IsRewarding());
    ASSERT_TRUE(RunUntil([&] { return !services::Advertisement::IsShowing(); }, 600));
    Frames(2);
    ASSERT_TRUE(Screen()->IsRewarding()) << "the gift is still being counted when the video ends";
    EXPECT_EQ(Coins(), 50) << "the video paid at once, without the screen";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_GE(Coins(), 50 + 20) << "and the gift is credited as well";
    EXPECT_FALSE(Due());
}

// The contrast ratio of two opaque colours, as the web's accessibility guidelines define it.
double Luminance(engine::Color c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
engine::Color Over(engine::Color top, engine::Color below) {
    return {below.r + (top.r - below.r) * top.a, below.g + (top.g - below.g) * top.a, below.b + (top.b - below.b) * top.a, 1};
}

// The amount and its word stand on a plate dark enough to read them against the palest part of
// the rays (orange on the bare rays came to about 1.1 to 1.5).
TEST_F(RewardScreenTest, TheAmountIsReadableOverThePalestRay) {
    ASSERT_TRUE(Flow()->ShowRewardUI(30));
    ASSERT_TRUE(RunUntil([&] { return Screen()->reward->ActiveInHierarchy(); }, 300));
    engine::Color palest{0, 0, 0, 1};
    for (engine::Color c : scenes::GetRewardPictures().sunburst.colors)
        if (Luminance(c) > Luminance(palest)) palest = {c.r, c.g, c.b, 1};
    ASSERT_GT(Luminance(palest), 0.5) << "the rays are pale";
    engine::Transform& reward = Screen()->reward->transform;
    engine::Transform* plate = reward.Find("AmountPlate");
    ASSERT_NE(plate, nullptr) << "nothing between the amount and the rays";
    ASSERT_TRUE(plate->gameObject()->ActiveInHierarchy());
    const engine::Color behind = Over(plate->gameObject()->GetComponent<engine::ui::Panel>()->color, palest);
    for (const char* name : {"Amount", "Coins"}) {
        SCOPED_TRACE(name);
        const engine::Color ink = reward.Find(name)->gameObject()->GetComponent<engine::ui::Text>()->color;
        EXPECT_GE(Contrast(ink, behind), 3.0);
    }
}

}  // namespace
