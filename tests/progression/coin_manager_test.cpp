// The coin wallet: its balance under "TARVO_COINS" and the event every change raises.
#include "progression/coin_manager.h"

#include <climits>
#include <vector>

#include "engine/store/preferences.h"

#include "scenes/main_scene_fixture.h"

namespace {

// Changes the wallet's balance and compares the number in memory, the one in the preferences and
// the ones CoinsUpdated hands out. The subscription follows the scene's start, so `raised` holds
// only what a test causes. Reset() takes the balance from the store or, failing that, from
// initialCoins, which therefore has to be set before it.
class CoinManagerTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        progression::CoinManager::CoinsUpdated.Subscribe(this, [this](int coins) { raised.push_back(coins); });
    }
    void TearDown() override {
        progression::CoinManager::CoinsUpdated.Unsubscribe(this);
        MainSceneTest::TearDown();
    }
    progression::CoinManager* Wallet() { return progression::CoinManager::Instance(); }
    // The default is a balance that no test here reaches, so a missing key cannot pass for a
    // stored one.
    int Stored() { return E().Preferences().GetInt(progression::CoinManager::PPK_COINS, -999); }

    std::vector<int> raised;
};

TEST_F(CoinManagerTest, CreditsAndDebitsAreStoredAndAnnounced) {
    Wallet()->initialCoins = 100;
    Wallet()->Reset();
    EXPECT_EQ(Wallet()->Coins(), 100);
    EXPECT_FALSE(E().Preferences().HasKey("TARVO_COINS")) << "nothing is written before the first change";
    EXPECT_TRUE(raised.empty()) << "a reset raises nothing";

    Wallet()->AddCoins(25);
    EXPECT_EQ(Stored(), 125);
    Wallet()->RemoveCoins(130);
    EXPECT_EQ(Wallet()->Coins(), -5) << "the wallet itself has no floor";
    EXPECT_EQ(Stored(), -5);
    EXPECT_EQ(raised, (std::vector<int>{125, -5}));
}

TEST_F(CoinManagerTest, TheBalanceOutlivesSceneLoadsAndRestarts) {
    // Kept only to compare identities: the same object must still be the wallet after the reload.
    progression::CoinManager* first = Wallet();
    Wallet()->AddCoins(40);
    GM()->RestartGame(0.2f);
    E().RunSeconds(0.35f);
    EXPECT_EQ(Wallet(), first) << "the copy the reloaded scene brought removed itself";
    EXPECT_EQ(Wallet()->Coins(), 40);

    // A new engine on the same data folder, so the 40 can only come from what was saved there.
    StartEngine(kSeed, data_.Path());
    EXPECT_EQ(Wallet()->Coins(), 40) << "read back from the save at the next start";
}

TEST_F(CoinManagerTest, AStoredBalanceThatIsNoNumberReadsAsTheStartingBalance) {
    // Text under a key that is read as an integer: the read falls back to the 7 set below.
    E().Preferences().SetString("TARVO_COINS", "lots");
    Wallet()->initialCoins = 7;
    Wallet()->Reset();
    EXPECT_EQ(Wallet()->Coins(), 7);
}

// Another copy of the game on the same save (a second connection to the file): its coins are
// never written over, the balance shown is the stored one after every change, and a purchase
// the stored balance no longer covers is refused.
TEST_F(CoinManagerTest, AnotherCopysCoinsAreKeptAndItsSpendingIsSeen) {
    Wallet()->AddCoins(250);
    engine::PreferenceStore otherCopy(data_.Path());
    ASSERT_TRUE(otherCopy.IsPersistent());
    otherCopy.AddToInt(progression::CoinManager::PPK_COINS, 100);
    Wallet()->AddCoins(1);
    EXPECT_EQ(Wallet()->Coins(), 351) << "the other copy's coins were lost";
    EXPECT_EQ(Stored(), 351);

    ASSERT_TRUE(otherCopy.SpendForItem(progression::CoinManager::PPK_COINS, 300, 0, "MELON"));
    EXPECT_EQ(Wallet()->Coins(), 351) << "not seen before this copy's next look";
    EXPECT_FALSE(Wallet()->Buy(200, "HEART")) << "the same coins spent twice";
    EXPECT_FALSE(E().Preferences().HasKey("HEART"));
    EXPECT_EQ(Wallet()->Coins(), 51);
    EXPECT_EQ(raised.back(), 51);
    EXPECT_TRUE(Wallet()->Buy(50, "HEART"));
    EXPECT_EQ(Wallet()->Coins(), 1);
    EXPECT_EQ(otherCopy.GetInt("HEART"), 1);
}

// A balance at the end of the int range stays there.
TEST_F(CoinManagerTest, TheBalanceStopsAtTheIntRange) {
    E().Preferences().SetInt(progression::CoinManager::PPK_COINS, INT_MAX - 1);
    Wallet()->Reset();
    for (int coin = 0; coin < 40; ++coin) Wallet()->AddCoins(1);
    EXPECT_EQ(Wallet()->Coins(), INT_MAX);
    EXPECT_EQ(Stored(), INT_MAX);
}

}  // namespace
