// The coin pickups: the bob and the spin, the flight up into the wallet, and a coin taken by
// the ball on the course.
#include "environment/coin_controller.h"

#include <algorithm>

#include "environment/coin_collider.h"
#include "environment/course_coins.h"
#include "progression/coin_manager.h"
#include "scenes/main_scene_fixture.h"

using engine::Vec3;
using environment::CoinCollider;
using environment::CoinController;

namespace {

// Puts hand-made coins into the running scene and steps frames to check the bob, the spin and the
// flight, then lets the ball take coins that CourseCoins placed. MakeCoin leaves its object in
// coinObject, which Height() and the tests read afterwards, so it has to be called before either.
// The flight tests call GoUp() directly, while the last test goes the whole way from the ball's
// touch to the wallet's balance and its CoinsUpdated event.
class CoinTest : public MainSceneTest {
protected:
    // A coin at height `y`, started in the next frame.
    CoinController* MakeCoin(float y) {
        coinObject = E().CreateObject("TestCoin");
        coinObject->transform.localPosition = {4, y, 5};
        coinObject->AddComponent<CoinCollider>();
        return coinObject->AddComponent<CoinController>();
    }
    float Height() { return coinObject->transform.Position().y; }
    progression::CoinManager* Wallet() { return progression::CoinManager::Instance(); }

    engine::GameObject* coinObject = nullptr;
};

TEST_F(CoinTest, BobsBetweenItsHeightAndHalfAUnitAboveAndSpinsTwoDegreesAFrame) {
    MakeCoin(2);
    const float dt = engine::Time::FrameInterval();
    // Each half is done in the first frame whose summed time reaches half a second.
    for (float from : {2.0f, 2.5f, 2.0f, 2.5f}) {
        float to = from == 2 ? 2.5f : 2.0f;
        float sum = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            // Summed frame by frame, since repeated float addition can reach 0.5 on another frame
            // than a multiplication would.
            sum += dt;
            // Leaves before the range checks: the frame that ends the half is judged by the exact
            // comparison after the loop.
            if (sum >= 0.5f) break;
            ASSERT_GT(std::fabs(Height() - to), 1e-6f) << "early at frame " << frame;
            ASSERT_GE(Height(), 2.0f);
            ASSERT_LE(Height(), 2.5f);
        }
        EXPECT_EQ(Height(), to) << "exactly at the end of the half from " << from;
    }
    float yaw = coinObject->transform.localYaw;
    Frames(10);
    // Ten frames at two degrees add 20; fmod wraps the sum, so a yaw of 350 expects 10.
    EXPECT_NEAR(coinObject->transform.localYaw, std::fmod(yaw + 20, 360.0f), 1e-3f) << "per frame, not per second";
    EXPECT_EQ(coinObject->transform.localPosition.x, 4);
}

TEST_F(CoinTest, ALongFrameEndsAHalfOrTheFlightAtItsEndHeight) {
    MakeCoin(2);
    E().Frame(0.7f);  // the start-up: the first rise step is this long frame
    // The 0.2 s beyond the half is dropped. Spent on the way down, it would leave the coin at 2.3.
    EXPECT_EQ(Height(), 2.5f);
    E().Frame(0.7f);
    EXPECT_EQ(Height(), 2.0f);
    coinObject->GetComponent<CoinController>()->GoUp();
    E().Frame(0.7f);
    EXPECT_FALSE(coinObject->ActiveSelf()) << "the flight done in one step";
}

TEST_F(CoinTest, CollectedItFliesTenUpThenWaitsHiddenUnderTheWallet) {
    CoinController* coin = MakeCoin(2);
    // Up to 2.3 on its first rise.
    ASSERT_TRUE(RunUntil([&] { return Height() >= 2.3f; }, 60));
    float from = Height();
    // Switched off by hand so that the Enabled() check below proves that the end of the flight
    // switches it on again.
    coinObject->GetComponent<CoinCollider>()->SetEnabled(false);
    coin->GoUp();
    EXPECT_TRUE(coin->stop);
    float top = from;
    // Heights are read only while the coin is active, so the exact match below needs it to be seen
    // at full height, 12.3 from a start of 2.3, before it is hidden.
    for (int i = 0; i < 40 && coinObject->ActiveSelf(); ++i) {
        top = std::max(top, Height());
        Frames(1);
    }
    EXPECT_EQ(top, from + 10);
    EXPECT_FALSE(coinObject->ActiveSelf());
    EXPECT_EQ(coinObject->transform.Position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(coinObject->transform.Parent(), &Wallet()->transform());
    EXPECT_TRUE(coinObject->GetComponent<CoinCollider>()->Enabled());
    EXPECT_EQ(coin->RunningCoroutines(), 0) << "hidden: the spin ends too";
}

TEST_F(CoinTest, TheBallTakesACoinOnceIntoTheWallet) {
    StartPlaying();
    auto* coins = E().FindObjectOfType<environment::CourseCoins>();
    ASSERT_NE(coins, nullptr);
    int balance = Wallet()->Coins();
    int raised = 0;
    // The event is static and the handler writes to a local, so it must be unsubscribed before the
    // test returns. No fatal assertion stands in between that could leave early.
    progression::CoinManager::CoinsUpdated.Subscribe(this, [&](int) { ++raised; });
    engine::GameObject* coin = coins->PlaceCoin();
    // Close enough for the ball to take it in the next frame; the 3 units used further down are
    // out of reach.
    coin->transform.SetPosition(BallPos() + Vec3{0, 0.6f, 0});
    Frames(1);
    EXPECT_EQ(Wallet()->Coins(), balance + coins->value);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(coin->GetComponent<CoinCollider>()->Enabled()) << "off while it flies";
    EXPECT_TRUE(coin->GetComponent<CoinController>()->stop);
    Frames(60);
    EXPECT_EQ(Wallet()->Coins(), balance + coins->value) << "credited once";
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(coins->CoinsTaken(), 1);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(coin->transform.Parent(), &Wallet()->transform());
    progression::CoinManager::CoinsUpdated.Unsubscribe(this);

    // A coin out of the ball's reach stays.
    engine::GameObject* far = coins->PlaceCoin();
    far->transform.SetPosition(BallPos() + Vec3{0, 3, 0});
    Frames(5);
    EXPECT_EQ(Wallet()->Coins(), balance + coins->value);
    EXPECT_TRUE(far->ActiveSelf());
}

}  // namespace
