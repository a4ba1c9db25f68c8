// The unlocker tells when an achievement becomes the player's: once, when the service has it,
// and only for one the player did not have yet.
#include <string>
#include <vector>

#include "progression/achievement_unlocker.h"
#include "scenes/main_scene_fixture.h"
#include "services/game_services.h"

namespace {

using progression::AchievementUnlocker;
using services::GameServices;

class AchievementUnlockedTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        ASSERT_TRUE(RunUntil([] { return GameServices::IsInitialized(); }, 10));
        Frames(3);  // the callbacks come a frame later
        AchievementUnlocker::AchievementUnlocked.Subscribe(this, [this](const std::string& a) { raised.push_back(a); });
    }
    void TearDown() override {
        AchievementUnlocker::AchievementUnlocked.Unsubscribe(this);
        MainSceneTest::TearDown();
    }
    std::vector<std::string> raised;
};

struct UnlockCase {
    const char* achievement;
    bool earnedBefore;  // in an earlier game on this device
    bool disabled;
    std::vector<std::string> raised;
};

TEST_F(AchievementUnlockedTest, RaisedOnlyForAnAchievementNewToThePlayer) {
    for (const UnlockCase& c : {UnlockCase{"new_one", false, false, {"new_one"}},
                                UnlockCase{"earned_before", true, false, {}},
                                UnlockCase{"unlocker_switched_off", false, true, {}}}) {
        SCOPED_TRACE(c.achievement);
        AchievementUnlocker::Instance()->achievements = {{c.achievement, 1}};
        AchievementUnlocker::Instance()->disable = c.disabled;
        if (c.earnedBefore) GameServices::UnlockAchievement(c.achievement);
        Frames(2);
        Score()->Reset();
        raised.clear();
        GameRound()->AddScore(1);
        Frames(2);
        EXPECT_EQ(raised, c.raised);
        GameRound()->AddScore(1);  // a score with no achievement of its own
        Frames(2);
        EXPECT_EQ(raised, c.raised);
    }
}

}  // namespace
