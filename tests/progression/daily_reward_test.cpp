// The daily gift's clock and its size: due once the stored time has passed, drawn in fives, and
// never blocked by a stored time that cannot be read.
#include "progression/daily_reward_controller.h"

#include <map>
#include <string>

#include "engine/math/random.h"
#include "engine/store/preferences.h"
#include "engine/store/stored_time.h"
#include "scenes/main_scene_fixture.h"
#include "ui/time_left.h"

namespace {

using namespace std::chrono_literals;
using progression::DailyRewardController;

class DailyRewardTest : public MainSceneTest {
protected:
    const engine::Instant kNow = engine::UtcInstant(2026, 12, 24, 9, 30);

    void SetUp() override {
        engine::WallClock::fixedNow = kNow;
        engine::WallClock::fixedUtcOffset = 1h;
        MainSceneTest::SetUp();
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::WallClock::fixedNow.reset();
        engine::WallClock::fixedUtcOffset.reset();
    }
    DailyRewardController* Daily() { return DailyRewardController::Instance(); }
    void StoreText(const std::string& text) { E().Preferences().SetString(DailyRewardController::NextRewardTimePPK, text); }
};

TEST_F(DailyRewardTest, AGiftIsDueFromItsStoredTimeOnAndNotASecondBefore) {
    struct Case {
        std::chrono::seconds storedFromNow;
        bool due;
    } cases[] = {{1s, false}, {0s, true}, {-1s, true}, {6h, false}};
    for (const Case& c : cases) {
        Daily()->StoreNextRewardTime(kNow + c.storedFromNow);
        EXPECT_EQ(Daily()->CanRewardNow(), c.due) << "stored " << c.storedFromNow.count() << " s from now";
    }
    E().Preferences().DeleteKey(DailyRewardController::NextRewardTimePPK);
    EXPECT_TRUE(Daily()->CanRewardNow()) << "a device that never collected a gift gets one at once";
}

TEST_F(DailyRewardTest, ResettingStoresNowPlusTheIntervalInTheSharedTimeEncoding) {
    Daily()->rewardIntervalHours = 1;
    Daily()->rewardIntervalMinutes = 2;
    Daily()->rewardIntervalSeconds = 3;
    Daily()->ResetNextRewardTime();
    std::string stored = E().Preferences().GetString(DailyRewardController::NextRewardTimePPK);
    EXPECT_EQ(stored, std::to_string(engine::EncodeLocalTime(kNow + 1h + 2min + 3s)));
    EXPECT_EQ(Daily()->TimeUntilReward(), 1h + 2min + 3s);

    Daily()->rewardIntervalHours = 0;
    Daily()->rewardIntervalMinutes = 0;
    Daily()->rewardIntervalSeconds = 0;
    Daily()->ResetNextRewardTime();
    EXPECT_TRUE(Daily()->CanRewardNow()) << "no interval: a gift at every tap";
}

// Over a seeded stream, each of 20 to 45 comes from five draws of 31, and 50 only from a draw of 50.
TEST_F(DailyRewardTest, GiftsComeInFivesWithFiftyOnlyFromADrawOfFifty) {
    engine::Random::Seed(42);
    constexpr int kDraws = 31'000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[Daily()->DrawGift()];
    ASSERT_EQ(counts.size(), 7u);
    for (auto [gift, n] : counts) {
        ASSERT_EQ(gift % 5, 0);
        const double expected = kDraws * (gift == 50 ? 1.0 : 5.0) / 31.0;
        EXPECT_NEAR(n, expected, expected * 0.08) << gift << " coins";
    }
    struct Case {
        int draw, gift;
    } rounding[] = {{20, 20}, {24, 20}, {25, 25}, {49, 45}, {50, 50}};
    for (const Case& c : rounding) {
        Daily()->minRewardValue = Daily()->maxRewardValue = c.draw;
        EXPECT_EQ(Daily()->DrawGift(), c.gift) << "a draw of " << c.draw;
    }
}

// A stored gift time that is no number must not block the gift: it is logged, the gift is due,
// and the next credit writes a proper time over it.
TEST_F(DailyRewardTest, AnUnreadableStoredTimeIsLoggedAndTheGiftIsDue) {
    for (const char* garbage : {"soon", "12:00", "-", "99999999999999999999999", " 5"}) {
        StoreText(garbage);
        EXPECT_TRUE(Daily()->CanRewardNow()) << garbage;
        EXPECT_TRUE(E().LogContains(std::string("\"") + garbage + "\"")) << garbage;
        Daily()->ResetNextRewardTime();
        EXPECT_EQ(Daily()->GetNextRewardTime(), kNow + 6h) << garbage;
    }
}

// No gift is ever stored more than one interval ahead: one further out (a damaged save, a clock
// that was once set ahead) is due now, and said in the log.
TEST_F(DailyRewardTest, AGiftTimeMoreThanOneIntervalAheadIsDue) {
    const struct {
        std::chrono::seconds storedFromNow;
        bool due;
    } cases[] = {{6h, false}, {6h + 1s, true}, {24h * 365 * 12600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedFromNow.count());
        Daily()->StoreNextRewardTime(kNow + c.storedFromNow);
        EXPECT_EQ(Daily()->CanRewardNow(), c.due);
        EXPECT_EQ(Daily()->TimeUntilReward() <= 0s, c.due);
        EXPECT_EQ(E().LogContains("more than one gift interval ahead"), c.due);
    }
    StoreText("-1");  // the largest time the encoding holds
    EXPECT_TRUE(Daily()->CanRewardNow());
    EXPECT_EQ(ui::FormatTimeLeft(Daily()->TimeUntilReward()), "READY!");
}

// The wait on the gift's button: hours, minutes and seconds under a day, then days and hours,
// never longer than the button holds.
TEST(GiftTimeText, LongWaitsReadAsDaysAndHours) {
    const struct {
        std::chrono::seconds left;
        const char* text;
    } cases[] = {{0s, "READY!"},         {-5s, "READY!"},       {1s, "0:00:01"},         {6h, "6:00:00"},
                 {24h - 1s, "23:59:59"}, {24h, "1d 00h"},       {49h + 59min, "2d 01h"}, {24h * 99 + 23h, "99d 23h"},
                 {24h * 100, "99d+"},    {24h * 4600000, "99d+"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::FormatTimeLeft(c.left), c.text) << c.left.count();
        EXPECT_LE(std::string(c.text).size(), 8u);
    }
}

}  // namespace
